// Ten minutes of 44.1 kHz stereo onto a tape: the tape equals the input from
// its first sample, with no overrun, however far the capture runs ahead.
#include <gtest/gtest.h>

#include <fstream>

#include "capture_feed.h"
#include "platform/audio/capture.h"
#include "qt_core_app.h"
#include "tape_api.h"
#include "test_env.h"

using namespace cvn::recording::test;
using cvn::test::CaptureFeed;

TEST(LongTape, TenMinutesEqualTheInput) {
    CaptureFeed::instance();
    cvn::test::coreApp();
    cvn::test::TempHome home;
    TapeApi api;
    RecorderWindows windows;
    // The input runs five seconds past the ten minutes, so every buffer
    // counted lies inside it.
    constexpr std::uint64_t kFrames = 44100ull * 605;
    constexpr int kBuffers = 44100 * 4 * 600 / 1256;  // 84267 buffers of the ten minutes
    CaptureFeed::instance().setCountingInput(kFrames, 2);
    const std::uint64_t overrunsBefore = platform::audio::totalCaptureOverruns();

    api.setWndProc(0, windows.hiddenWindow);
    api.setMainWnd(windows.mainWindow);
    api.setLevelBar(windows.levelBar);
    ASSERT_EQ(api.openInput(44100, 16, 2), 1);
    // The tape is armed before the first buffer comes back.
    ASSERT_EQ(api.newTape(44100, 16, 2, "long.wav"), 0);
    windows.onF4 = [&](int n) {
        if (n == kBuffers) api.stopRecord();
    };
    ASSERT_EQ(api.record(), 1);
    ASSERT_TRUE(cvn::test::waitFor([&] { return windows.f4 >= kBuffers; }, 600000));
    EXPECT_EQ(api.closeInput(), 0);
    EXPECT_EQ(api.closeTape(3), 0);
    EXPECT_EQ(windows.f4, kBuffers);
    EXPECT_EQ(platform::audio::totalCaptureOverruns(), overrunsBefore);

    // Compare piece by piece against the pattern.
    std::ifstream tape(home.path("long.wav"), std::ios::binary);
    tape.seekg(46);
    const std::uint64_t bytes = static_cast<std::uint64_t>(kBuffers) * 1256;
    constexpr std::uint64_t kPieceFrames = 1 << 16;
    std::string piece;
    for (std::uint64_t frame = 0; frame * 4 < bytes; frame += kPieceFrames) {
        const std::uint64_t n = std::min(kPieceFrames * 4, bytes - frame * 4);
        piece.assign(n, '\0');
        ASSERT_TRUE(tape.read(piece.data(), static_cast<std::streamsize>(n)))
            << "tape ends at frame " << frame;
        const std::string expected = cvn::test::countingPcm16(kPieceFrames, 2, frame).substr(0, n);
        ASSERT_TRUE(piece == expected) << "first difference in the piece from frame " << frame;
    }
    EXPECT_FALSE(tape.read(piece.data(), 1)) << "nothing after the counted buffers";
}
