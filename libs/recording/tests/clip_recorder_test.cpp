// The clip recorder over capture fed by ALSA's file plugin: a WAV in the format
// of a template, holding the fed samples from the first; no device, no file.
#include "clip/clip_recorder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>

#include "capture_feed.h"
#include "media_fixtures.h"
#include "platform/audio/capture.h"
#include "platform/registry.h"
#include "qt_core_app.h"
#include "test_env.h"
#include "wave_fixtures.h"

namespace fs = std::filesystem;
using cvn::recording::ClipRecorder;
using cvn::test::CaptureFeed;
using cvn::test::readFile;
using cvn::test::writeFile;

namespace {

class ClipRecorderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        CaptureFeed::instance();
        cvn::test::coreApp();
    }
    cvn::test::TempHome home;
};

TEST_F(ClipRecorderTest, RecordsInTheTemplatesFormatFromTheFirstSample) {
    // Ten seconds of tone: more than the capture reads ahead of the recorder.
    cvn::test::Pcm tone;
    tone.tone(10000);
    CaptureFeed::instance().setInput(tone);
    const std::string input = readFile(CaptureFeed::instance().input());
    // The template: 22050 Hz, 16-bit, mono, about a second of silence.
    writeFile(home.path("tmpwav/tmpmic.wav"),
              cvn::wave::test::pcmWav(1, 22050, 16, std::string(44100, '\0')));
    ClipRecorder recorder;
    ASSERT_EQ(recorder.startInFormatOf("tmpwav\\tmpmic.wav"), ClipRecorder::StartResult::Started);
    EXPECT_TRUE(recorder.recording());
    ASSERT_TRUE(cvn::test::waitFor([&] { return recorder.bytesWritten() >= 22050; }));
    const std::int64_t bytes = recorder.stop();
    EXPECT_FALSE(recorder.recording());
    ASSERT_GE(bytes, 22050);
    // The fed capture is not paced: how much is recorded depends on when the stop
    // comes, and past the end of its input the device gives what it gives. What
    // the clip must hold: the template's format, then the fed samples from the
    // first, unbroken, for as long as they last.
    const std::string clip = readFile(home.path("tmpwav/tmpmic.wav"));
    const std::size_t kHeader = 44;
    ASSERT_EQ(clip.size(), kHeader + static_cast<std::size_t>(bytes));
    const std::size_t fed = std::min(static_cast<std::size_t>(bytes), input.size());
    EXPECT_TRUE(clip == cvn::wave::test::pcmWav(1, 22050, 16, input.substr(0, fed) + clip.substr(kHeader + fed)))
        << "the clip holds the fed samples from the first, unbroken";
    EXPECT_EQ(recorder.overruns(), 0u);
    EXPECT_EQ(recorder.stop(), -1) << "nothing is recording";
}

TEST_F(ClipRecorderTest, NoDeviceMeansNoRecording) {
    platform::registry::write(platform::registry::kCurrentUser, platform::audio::kAudioSettingsKey,
                              platform::audio::kCaptureDeviceValue, "cvn_no_such_device");
    writeFile(home.path("t.wav"), cvn::wave::test::pcmWav(1, 22050, 16, std::string(100, '\0')));
    ClipRecorder recorder;
    EXPECT_EQ(recorder.startInFormatOf("t.wav"), ClipRecorder::StartResult::NoDevice);
    EXPECT_FALSE(recorder.recording());
    EXPECT_EQ(readFile(home.path("t.wav")).size(), 144u) << "the file is left as it was";
    EXPECT_EQ(recorder.startInFormatOf("missing.wav"), ClipRecorder::StartResult::BadFormat);
}

}  // namespace
