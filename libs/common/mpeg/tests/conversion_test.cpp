// The exported MP3-to-WAV conversions, the duration and the conversion thread.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "mpeg_fixtures.h"
#include "platform/files.h"
#include "test_env.h"

namespace fs = std::filesystem;
using namespace cvn::mpegtest;

TEST(Mp3ToWav, WholeFileKeepsFormatAndFileTimes) {
    cvn::test::TempHome home;
    const fs::path mp3 = makeMp3(home.path("a.mp3"), {.seconds = 3});
    const fs::path wav = home.path("a.wav");
    // Starts at a value no conversion reports, so a call that never writes the elapsed time fails
    // the check below.
    int elapsed = -1;
    ASSERT_EQ(vcMp3ToWav(mp3.c_str(), wav.c_str(), &elapsed), 0);
    EXPECT_GE(elapsed, 0);
    const auto bytes = readBytes(wav);
    // Must stop the test on failure: the fixed header offsets read below, up to 34, would run past
    // the end of a shorter file.
    ASSERT_GE(bytes.size(), 44u);
    const Wav w = readWav(wav);
    EXPECT_EQ(w.channels, 2);
    EXPECT_EQ(w.rate, 44100);
    // 44100 frames x 2 channels x 2 bytes = 176400 = 0x02B110, stored low byte first. It fits in
    // three bytes, so byte 31 is not looked at.
    EXPECT_EQ(bytes[28] | bytes[29] << 8 | bytes[30] << 16, 176400);  // bytes per second
    EXPECT_EQ(bytes[32], 4);                                          // block alignment
    EXPECT_EQ(bytes[34], 16);
    EXPECT_NEAR(static_cast<double>(w.frames()) / 44100.0, 3.0, 0.1);
    EXPECT_TRUE(platform::files::sameModificationTime(mp3, wav));
}

TEST(Mp3ToWav, FailuresLeaveNoWav) {
    cvn::test::TempHome home;
    cvn::test::writeFile(home.path("text.mp3"), std::string(5000, 'x'));
    const fs::path wav = home.path("out.wav");
    EXPECT_EQ(vcMp3ToWav(home.path("missing.mp3").c_str(), wav.c_str(), nullptr), -1);
    EXPECT_FALSE(fs::exists(wav));
    // A file without one decodable frame is a failure, not an empty success.
    EXPECT_EQ(vcMp3ToWav(home.path("text.mp3").c_str(), wav.c_str(), nullptr), -1);
    EXPECT_EQ(vcExtractMp3ToWav(home.path("text.mp3").c_str(), wav.c_str(), 0, -1, 0), -1);
    EXPECT_FALSE(fs::exists(wav));
    EXPECT_EQ(vcGetMp3FileLengthInTime(home.path("text.mp3").c_str()), 0);
    // A conversion that fails keeps the WAV that was there.
    cvn::test::writeFile(wav, "old");
    // The target exists this time, so a failing conversion may neither truncate nor delete it
    // before the source has proved decodable.
    EXPECT_EQ(vcMp3ToWav(home.path("text.mp3").c_str(), wav.c_str(), nullptr), -1);
    EXPECT_EQ(cvn::test::readFile(wav), "old");
    const fs::path mp3 = makeMp3(home.path("a.mp3"), {.seconds = 1});
    // The source is good here, so the failure can only come from the target's folders, which do
    // not exist.
    EXPECT_EQ(vcMp3ToWav(mp3.c_str(), home.path("no/such/folder/a.wav").c_str(), nullptr), -1);
}

TEST(Mp3ToWavThread, PercentageRisesEvery1024FramesThenEnds) {
    cvn::test::TempHome home;
    // 60 s of 44.1 kHz layer III: about 2297 frames, so two published values before 1000.
    const fs::path mp3 = makeMp3(home.path("a.mp3"), {.seconds = 60, .quality = "-b:a 64k"});
    const fs::path wav = home.path("a.wav");
    ASSERT_NE(vcMp3ToWavByThread(mp3.c_str(), wav.c_str()), 0);
    std::vector<int> seen;
    ASSERT_TRUE(waitForEnd(vcGetMp3ToWavPercentage, seen));
    EXPECT_EQ(seen.back(), 1000);
    // The strict rise holds only if waitForEnd records changes and not every poll. The last value
    // is left out of the range check because 1000 is the end mark, not a percentage.
    for (size_t i = 0; i + 1 < seen.size(); ++i) {
        EXPECT_LT(seen[i], seen[i + 1]);
        const int v = seen[i];
        // 1024 of 2297 frames is 44.6 percent and 2048 is 89.2, each with about two points of
        // slack; 0 is what a poll sees before the first published value.
        EXPECT_TRUE(v == 0 || (v >= 42 && v <= 46) || (v >= 87 && v <= 91)) << v;
    }
    // Read straight after the end value, so the worker must have finished the WAV and set its file
    // time before publishing 1000.
    EXPECT_NEAR(static_cast<double>(readWav(wav).frames()) / 44100.0, 60.0, 0.1);
    EXPECT_TRUE(platform::files::sameModificationTime(mp3, wav));
}

TEST(Mp3ToWavThread, FailureAndCancelStillEnd) {
    cvn::test::TempHome home;
    const fs::path wav = home.path("a.wav");
    std::vector<int> seen;
    // A source that does not open: the worker ends with the failure value.
    ASSERT_NE(vcMp3ToWavByThread(home.path("missing.mp3").c_str(), wav.c_str()), 0);
    ASSERT_TRUE(waitForEnd(vcGetMp3ToWavPercentage, seen));
    EXPECT_EQ(seen.back(), 1001);
    EXPECT_FALSE(fs::exists(wav));
    // A path too long for the job is refused without starting.
    EXPECT_EQ(vcMp3ToWavByThread(std::string(250, 'a').c_str(), wav.c_str()), 0);

    // Cancelled at the first check (the 1024th frame): the target is deleted, the worker ends.
    const fs::path mp3 = makeMp3(home.path("long.mp3"), {.seconds = 90, .quality = "-b:a 32k"});
    // 90 s at 44.1 kHz is about 3445 frames, so more than two thirds of the work is still ahead
    // when the 1024th frame is reached.
    ASSERT_NE(vcMp3ToWavByThread(mp3.c_str(), wav.c_str()), 0);
    vcCancelConvert();
    // Drops the 1001 of the failed run, so the value checked next belongs to this run alone.
    seen.clear();
    ASSERT_TRUE(waitForEnd(vcGetMp3ToWavPercentage, seen));
    // A cancelled run ends with the same 1000 as a successful one; only the missing WAV tells them
    // apart.
    EXPECT_EQ(seen.back(), 1000);
    EXPECT_FALSE(fs::exists(wav));
    // Counting the folder's entries also catches a partial file left behind under another name.
    EXPECT_EQ(std::distance(fs::directory_iterator(home.home()), fs::directory_iterator()),
              1);  // only long.mp3
}

TEST(ExtractMp3ToWav, SpansAreCountedInSampleFrames) {
    cvn::test::TempHome home;
    const fs::path mp3 = makeMp3(home.path("a.mp3"), {.seconds = 45, .quality = "-b:a 64k"});
    const fs::path wav = home.path("span.wav");
    // Start and end are in milliseconds. A layer III frame lasts 1152 / 44100 = 26.1 ms, so 333 to
    // 334 lies inside the 13th frame and still has to give samples.
    struct Case {
        int start, end;
        double seconds;
    } cases[] = {{1000, 31000, 30.0}, {10007, 12013, 2.006}, {333, 334, 0.001}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + ".." + std::to_string(c.end));
        ASSERT_EQ(vcExtractMp3ToWav(mp3.c_str(), wav.c_str(), c.start, c.end, 0), 0);
        const Wav w = readWav(wav);
        EXPECT_EQ(w.rate, 44100);
        // At least the span, and less than one frame more.
        EXPECT_GE(static_cast<double>(w.frames()), c.seconds * 44100 - 1);
        // For the 1 ms span, 44.1 sample frames, this accepts 44 to 1196.
        EXPECT_LT(static_cast<double>(w.frames()), c.seconds * 44100 + 1152);
    }
    // An end of -1 runs to the end of the stream: 45 s less the first 40 leaves 5.
    ASSERT_EQ(vcExtractMp3ToWav(mp3.c_str(), wav.c_str(), 40000, -1, 0), 0);
    EXPECT_NEAR(static_cast<double>(readWav(wav).frames()) / 44100.0, 5.0, 0.1);
}

TEST(ExtractMp3ToWav, ReduceFlagDecimatesMonoStreams) {
    cvn::test::TempHome home;
    struct Case {
        int rate;
        int reducedRate;
        int step;
    } cases[] = {{44100, 11025, 4}, {48000, 6000, 8}, {22050, 11025, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        const fs::path mp3 =
            makeMp3(home.path("m.mp3"), {.seconds = 3, .rate = c.rate, .channels = 1, .quality = "-b:a 64k"});
        ASSERT_EQ(vcExtractMp3ToWav(mp3.c_str(), home.path("full.wav").c_str(), 1000, 2000, 0), 0);
        ASSERT_EQ(vcExtractMp3ToWav(mp3.c_str(), home.path("small.wav").c_str(), 1000, 2000, 1), 0);
        const Wav full = readWav(home.path("full.wav"));
        const Wav small = readWav(home.path("small.wav"));
        EXPECT_EQ(small.rate, c.reducedRate);
        // Integer division, as a last incomplete group of step samples gives no output. A mismatch
        // must stop the test, because the loop indexes the full WAV by i * step and relies on this
        // ratio to stay in range.
        ASSERT_EQ(small.frames(), full.frames() / static_cast<size_t>(c.step));
        // Exact equality holds because reduction keeps every step-th sample unfiltered: at step 4,
        // sample 97 is full sample 388. Averaging would break it. Sample and frame indices
        // coincide only because the streams are mono.
        for (size_t i = 0; i < small.frames(); i += 97)
            EXPECT_EQ(small.samples[i], full.samples[i * static_cast<size_t>(c.step)]);
    }
}
