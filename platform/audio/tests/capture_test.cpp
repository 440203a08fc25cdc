// Capture over ALSA fed from a file: exact formats, buffers in order on the UI
// thread, a ring that waits instead of dropping, stop and start, and nothing
// after close.
#include "platform/audio/capture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "capture_feed.h"
#include "platform/registry.h"
#include "qt_core_app.h"
#include "test_env.h"

namespace {

using cvn::test::CaptureFeed;
using platform::audio::CaptureStream;
using platform::audio::PcmFormat;

// Runs CaptureStream against known sound: a test hands bytes to CaptureFeed, opens and starts a
// stream, and compares the buffers it takes with the beginning of that input. The suite creates
// the feed and the application object once, while each test gets its own TempHome. Conditions that
// depend on the capture thread are awaited for up to 30 seconds.
class CaptureTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        CaptureFeed::instance();
        cvn::test::coreApp();
    }
    static bool waitFor(const std::function<bool()>& done) { return cvn::test::waitFor(done, 30000); }
    cvn::test::TempHome home;
};

TEST_F(CaptureTest, FormatsAreExactAndBadOnesAreRefused) {
    EXPECT_TRUE((PcmFormat{22050, 16, 1}.valid()));
    EXPECT_TRUE((PcmFormat{11025, 8, 2}.valid()));
    // One fault each: 24 bits, three channels, a rate of 0, and a default format with all fields
    // 0.
    for (PcmFormat bad :
         {PcmFormat{22050, 24, 1}, PcmFormat{22050, 16, 3}, PcmFormat{0, 16, 1}, PcmFormat{}}) {
        EXPECT_FALSE(bad.valid());
        EXPECT_EQ(CaptureStream::open(bad, 1256), nullptr);
    }
    // 44100 frames of 2 channels with 2 bytes each make 176400 bytes.
    EXPECT_EQ((PcmFormat{44100, 16, 2}.bytesPerSecond()), 176400u);
    // A buffer must hold whole frames.
    EXPECT_EQ(CaptureStream::open({44100, 16, 2}, 1255), nullptr);
    // Format and size are good here (1256 bytes are 628 frames), so the refusal must come from the
    // device name.
    EXPECT_EQ(CaptureStream::open({22050, 16, 1}, 1256, "cvn_no_such_device"), nullptr);
}

TEST_F(CaptureTest, AvailabilityTellsAMissingDeviceFromAFreeOne) {
    using platform::audio::CaptureAvailability;
    EXPECT_EQ(platform::audio::captureAvailability("cvn_no_such_device"), CaptureAvailability::Missing);
    // A well-formed hardware name is still Missing when no such card exists.
    EXPECT_EQ(platform::audio::captureAvailability("hw:97,0"), CaptureAvailability::Missing);
    EXPECT_EQ(platform::audio::captureAvailability("cvnfeed"), CaptureAvailability::Free);
}

TEST_F(CaptureTest, TheDeviceNameIsASetting) {
    EXPECT_EQ(platform::audio::captureDeviceName(), "default");
    platform::registry::write(platform::registry::kCurrentUser, platform::audio::kAudioSettingsKey,
                              platform::audio::kCaptureDeviceValue, "cvnfeed");
    EXPECT_EQ(platform::audio::captureDeviceName(), "cvnfeed");
    CaptureFeed::instance().setInput(cvn::test::countingPcm16(4000, 1));
    // No device is passed, so the stream opens the one just written to the settings.
    auto stream = CaptureStream::open({8000, 16, 1}, 1000);
    ASSERT_NE(stream, nullptr);
    ASSERT_TRUE(stream->start());
    std::string first(1000, '\0');
    ASSERT_TRUE(waitFor([&] { return stream->takeBuffer(first.data()); }));
    // 1000 bytes of 16-bit mono are 500 frames, the beginning of the 4000 fed in.
    EXPECT_EQ(first, cvn::test::countingPcm16(500, 1));
}

TEST_F(CaptureTest, BuffersArriveInOrderOnTheUiThreadAndTheRingWaits) {
    // Five seconds of 44.1 kHz stereo: more than the ring holds, so the thread
    // must wait for the UI thread rather than drop anything.
    const PcmFormat format{44100, 16, 2};
    const std::uint64_t frames = 44100 * 5;
    // One second more than is taken, so the input does not run out before the last wanted buffer.
    const std::string input = cvn::test::countingPcm16(frames + 44100, 2);
    CaptureFeed::instance().setInput(input);
    auto stream = CaptureStream::open(format, 1256);
    ASSERT_NE(stream, nullptr);
    // Two seconds are 352800 bytes. Together with the whole-buffer check below, the smallest ring
    // that passes is 281 buffers, or 352936 bytes.
    EXPECT_GE(stream->ringBytes(), 2 * format.bytesPerSecond());
    EXPECT_EQ(stream->ringBytes() % 1256, 0u);

    std::string got;
    // Rounded down to whole buffers: 882000 bytes hold 702 buffers, or 881712 bytes.
    const std::size_t wanted = frames * 4 / 1256 * 1256;
    std::vector<std::thread::id> threads;
    // The handler drains in a loop because calls are coalesced: one call may stand for many
    // waiting buffers.
    stream->setReadyHandler([&] {
        threads.push_back(std::this_thread::get_id());
        std::string buffer(1256, '\0');
        while (got.size() < wanted && stream->takeBuffer(buffer.data())) got += buffer;
    });
    ASSERT_TRUE(stream->start());
    // Let the ring fill up before the UI thread takes anything.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Sleeping without processing events keeps the ready handler from running, so nothing empties
    // the ring meanwhile.
    while (stream->buffersReady() * 1256 < stream->ringBytes() && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(stream->buffersReady() * 1256, stream->ringBytes());
    ASSERT_TRUE(waitFor([&] { return got.size() >= wanted; }));
    // Comparing inside EXPECT_TRUE keeps a failure from printing both long strings.
    EXPECT_TRUE(got == input.substr(0, wanted)) << "the captured bytes must equal the input, unbroken";
    EXPECT_EQ(stream->overruns(), 0u);
    for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(CaptureTest, StopKeepsWhatWasReadAndCloseEndsEverything) {
    CaptureFeed::instance().setInput(cvn::test::countingPcm16(22050 * 4, 1));
    auto stream = CaptureStream::open({22050, 16, 1}, 1256);
    ASSERT_NE(stream, nullptr);
    int calls = 0;
    stream->setReadyHandler([&] { ++calls; });
    ASSERT_TRUE(stream->start());
    ASSERT_TRUE(waitFor([&] { return stream->buffersReady() >= 3; }));
    stream->stop();
    EXPECT_FALSE(stream->running());
    const std::size_t kept = stream->buffersReady();
    // At this format's rate 100 ms is 4410 bytes, over three buffers, so a reader still at work
    // would raise the count.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(stream->buffersReady(), kept) << "nothing is read while stopped";
    std::string buffer(1256, '\0');
    ASSERT_TRUE(stream->takeBuffer(buffer.data()));
    // The oldest buffer comes out first, so after the stop it still holds the first 628 frames.
    EXPECT_EQ(buffer, cvn::test::countingPcm16(628, 1));
    ASSERT_TRUE(stream->start());
    EXPECT_TRUE(stream->running());
    // Close while notifications may still be queued: none may run afterwards.
    stream.reset();
    // The count is taken after the close; a notification that outlived the stream would raise it
    // while events are processed.
    const int before = calls;
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(calls, before);
}

TEST_F(CaptureTest, EightBitFormatDeliversTheBytesAsTheyAre) {
    std::string input;
    // Steps of 7 wrap round at 256 and pass through all byte values, for example 252 is followed
    // by 3, so a sign change or conversion would show.
    for (int i = 0; i < 11025 * 2; ++i) input.push_back(static_cast<char>(i * 7));
    CaptureFeed::instance().setInput(input);
    auto stream = CaptureStream::open({11025, 8, 2}, 1256);
    ASSERT_NE(stream, nullptr);
    ASSERT_TRUE(stream->start());
    std::string buffer(1256, '\0');
    ASSERT_TRUE(waitFor([&] { return stream->takeBuffer(buffer.data()); }));
    EXPECT_EQ(buffer, input.substr(0, 1256));
}

}  // namespace
