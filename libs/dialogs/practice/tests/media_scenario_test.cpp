// The practice cores on the real layers: sentences of a book pointing into a
// WAV, an MP3 and an MP4 read by libmpv (null output), and follow-reading
// recording through capture fed from a file.
#include <gtest/gtest.h>

#include <filesystem>

#include "capture_feed.h"
#include "follow_reading_devices.h"
#include "library_state.h"
#include "media_fixtures.h"
#include "media_sentence_player.h"
#include "practice_fixtures.h"
#include "qt_core_app.h"
#include "reading_loop.h"
#include "sentence_sound_source.h"
#include "speak_exercise.h"
#include "test_env.h"
#include "wave/digest_file.h"

namespace fs = std::filesystem;

namespace {

using namespace lexpad;
using cvn::test::waitFor;

class PracticeMedia : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        cvn::test::CaptureFeed::instance();
        cvn::test::coreApp();
    }
    void SetUp() override { libraryState().soundCentre = 0; }
    cvn::test::TempHome home;
};

// Reads a sentence `readings` times on the real player; the number of ends seen.
int readAll(const SentenceSound& sound, int readings, int* lastPosition = nullptr) {
    MediaSentencePlayer player;
    player.setSound(sound);
    ReadingLoop loop(player);
    loop.setReadings(readings);
    loop.setIntervalMs(0);
    int ends = 0;
    player.setOnEnded([&](bool ok) {
        if (!ok) return loop.reset();
        ++ends;
        if (lastPosition) *lastPosition = player.positionMs();
        loop.readingEnded();
    });
    if (!loop.start()) return 0;
    waitFor([&] { return loop.state() == ReadingLoop::kIdle; }, 15000);
    return ends;
}

TEST_F(PracticeMedia, ClipsCutFromWavAndMp3PlayWholeAndAVideoPlaysOnlyItsSpan) {
    const cvn::test::SpokenText spoken = cvn::test::speakSentences({"Good morning.", "How are you?"});
    cvn::test::writeWav(home.path("lesson.wav"), spoken.pcm);
    ASSERT_TRUE(cvn::test::writeMp3(home.path("lesson.mp3"), spoken.pcm, 128));
    cvn::test::writeVideo(home.path("lesson.mp4"), 2);
    const auto [start, end] = spoken.spansMs[1];

    for (const char* source : {"lesson.wav", "lesson.mp3"}) {
        const CSentence record = practice_test::makeRecord(
            practice_test::withSound(practice_test::sentence("How are you?"), source, start, end));
        const SentenceSound sound = sentenceSoundOf(record, {});
        ASSERT_FALSE(sound.path.isEmpty()) << source;
        EXPECT_TRUE(sound.path.endsWith("tmpsnd-m-pellowdll.wav")) << "a clip is cut for the sentence";
        EXPECT_EQ(sound.endMs, -1) << "and plays whole";
        EXPECT_EQ(readAll(sound, 2), 2) << source;
    }

    const CSentence video = practice_test::makeRecord(
        practice_test::withSound(practice_test::sentence("A picture."), "lesson.mp4", 500, 1100));
    const SentenceSound span = sentenceSoundOf(video, {});
    EXPECT_TRUE(span.path.endsWith("lesson.mp4"));
    EXPECT_EQ(span.startMs, 500);
    EXPECT_EQ(span.endMs, 1100);
    int endedAt = -1;
    EXPECT_EQ(readAll(span, 1, &endedAt), 1);
    EXPECT_NEAR(endedAt, 1100, 80) << "the video's sentence ends at its span's end, not the medium's";

    // A missing medium counts as missing at once: the reading ends without waiting.
    EXPECT_EQ(readAll(SentenceSound{QString::fromStdString(home.path("gone.mp3").string()), 0, -1}, 1), 0);
}

TEST_F(PracticeMedia, FollowReadingRecordsTheFedSamplesAndRunsTheLoopComparison) {
    // Longer than the capture can run ahead of the recorder on a loaded machine.
    cvn::test::Pcm fed = cvn::test::speech("I read after you.");
    fed.tone(30000);
    cvn::test::CaptureFeed::instance().setInput(fed);
    const std::string input = cvn::test::readFile(cvn::test::CaptureFeed::instance().input());

    cvn::test::Pcm standardPcm;
    standardPcm.tone(400);
    fs::create_directories(home.path("alltmpfile"));
    // The installation's recording template: 22,050 Hz, 16-bit, mono, no sound.
    cvn::test::writeWav(home.path("md22k16bit.wav"), cvn::test::Pcm{});
    cvn::test::writeWav(home.path("standard.wav"), standardPcm);

    FollowReadingDevices devices;
    SpeakExercise speak(devices);
    devices.onStandardEnded = [&] { speak.standardEnded(); };
    devices.onRecordingEnded = [&] { speak.recordingPlaybackEnded(); };
    std::vector<int> states;
    const int length =
        devices.setStandard(SentenceSound{QString::fromStdString(home.path("standard.wav").string()), 0, -1});
    EXPECT_EQ(length, 400) << "the standard's digest gives its length";
    EXPECT_TRUE(fs::exists(home.path("alltmpfile/tmptmp.tmp")));
    speak.newSentence(true, length);
    EXPECT_EQ(speak.autoStopMs(), 1200);
    ASSERT_TRUE(waitFor([&] { return speak.state() == kSpeakIdle; }, 10000))
        << "the standard plays by itself";

    ASSERT_TRUE(speak.record());
    states.push_back(speak.state());
    ASSERT_TRUE(waitFor([&] {
        return devices.recordingRunning() && fs::file_size(home.path("alltmpfile/tmpuser.wav")) > 22050;
    }));
    speak.stop();
    states.push_back(speak.state());
    const std::int64_t bytes = devices.lastRecordingBytes();
    ASSERT_GE(bytes, 22050);
    ASSERT_LE(bytes, static_cast<std::int64_t>(input.size()));
    const std::string file = cvn::test::readFile(home.path("alltmpfile/tmpuser.wav"));
    ASSERT_EQ(file.size(), 44 + static_cast<std::size_t>(bytes));
    EXPECT_TRUE(file.compare(44, std::string::npos, input, 0, static_cast<std::size_t>(bytes)) == 0)
        << "the recording holds the fed samples";
    EXPECT_EQ(fs::file_size(home.path("alltmpfile/tmptmpuser.tmp")),
              static_cast<std::uintmax_t>((bytes / 2 + 881) / 882))
        << "one digest byte per 40 ms";
    // The capture delivers as fast as the feed is read, so the recording may hold
    // many seconds by the time the stop arrives; the loop plays all of it first.
    const int recordedMs = static_cast<int>(bytes * 1000 / (22050 * 2));
    ASSERT_TRUE(waitFor([&] { return speak.state() == kSpeakLoopStandard; }, recordedMs + 15000))
        << "the recording of " << recordedMs << " ms did not give way to the standard";
    states.push_back(speak.state());
    ASSERT_TRUE(waitFor([&] { return speak.state() == kSpeakLoopUser; }, 10000));
    states.push_back(speak.state());
    speak.stop();
    EXPECT_EQ(states,
              (std::vector<int>{kSpeakRecording, kSpeakLoopUser, kSpeakLoopStandard, kSpeakLoopUser}));
    EXPECT_EQ(speak.state(), kSpeakIdle);
}

}  // namespace
