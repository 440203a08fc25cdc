// An hour of recording in the window without a dropped sample, counted, not
// timed: capture fed from a file delivers an hour (and a margin for what the
// level bar takes before Record) of a counting pattern at 22050 Hz 16-bit mono
// as fast as it is read; the tape must be one unbroken run of that pattern,
// 1256 bytes for every VK_F4 the window got, with no overrun.
#include <gtest/gtest.h>

#include <QTimer>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "capture_feed.h"
#include "module1.h"
#include "platform/audio/capture.h"
#include "platform/ui/messagefilters.h"
#include "playfileform.h"
#include "qt_app.h"
#include "recorder_state.h"
#include "test_env.h"
#include "ui/bindings/qbsupervtr2013.h"

namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
using namespace recorder;

constexpr std::uint64_t kRate = 22050;
constexpr std::uint64_t kBufferBytes = 1256;

// The offset and size of the "data" chunk of a RIFF WAVE file.
bool dataChunk(std::ifstream& in, std::uint64_t& offset, std::uint32_t& size) {
    char header[12];
    if (!in.read(header, 12) || std::memcmp(header, "RIFF", 4) != 0) return false;
    char chunk[8];
    while (in.read(chunk, 8)) {
        std::uint32_t length;
        std::memcpy(&length, chunk + 4, 4);
        if (std::memcmp(chunk, "data", 4) == 0) {
            offset = static_cast<std::uint64_t>(in.tellg());
            size = length;
            return true;
        }
        in.seekg(length + (length & 1), std::ios::cur);
    }
    return false;
}

TEST(RecorderHour, AnHourWithoutADroppedSample) {
    cvn::test::CaptureFeed& feed = cvn::test::CaptureFeed::instance();
    cvn::test::guiApp();
    std::setlocale(LC_NUMERIC, "C");
    cvn::test::TempHome home;
    fs::create_directories(home.path("tmpwav"));
    const std::uint64_t hourBuffers = kRate * 3600 * 2 / kBufferBytes;
    feed.setCountingInput(kRate * 3600 + kRate * 120, 1);
    const std::uint64_t overrunsBefore = platform::audio::totalCaptureOverruns();

    HiddenWindows hidden;
    bindings::qbsupervtr::vcSetWaveInAndOutWndProc(hidden.hided, hidden.hidedIn);
    PlayFileForm window;
    window.Form_Load();
    std::uint64_t keys = 0;
    bool stopping = false;
    ui::installMessageFilter(
        window.handle(), [&](unsigned message, ui::MessageParam wParam, ui::MessageParam) {
            if (message == ui::kWmKeyUp && wParam == ui::kVkF4 && ++keys == hourBuffers && !stopping) {
                stopping = true;
                QTimer::singleShot(0, &window, [&] { window.tbMain_ButtonClick("btStop"); });
            }
            return std::optional<ui::MessageResult>();
        });
    window.tbMain_ButtonClick("btRecordTape");
    ASSERT_TRUE(cvn::test::waitFor([&] { return window.session().m_nStatus == kFileOnTape; }, 1800000));
    bindings::qbsupervtr::vcWaveInCloseForTape();
    bindings::qbsupervtr::vcCloseWaveFile(3);
    EXPECT_GE(keys, hourBuffers);
    EXPECT_EQ(platform::audio::totalCaptureOverruns(), overrunsBefore);

    std::ifstream tape(home.path("tmpwav") / "临时录音文件.wav", std::ios::binary);
    std::uint64_t offset = 0;
    std::uint32_t size = 0;
    ASSERT_TRUE(dataChunk(tape, offset, size));
    EXPECT_EQ(size, keys * kBufferBytes);
    tape.seekg(static_cast<std::streamoff>(offset));
    std::vector<char> block(1 << 20);
    std::uint64_t samples = 0, breaks = 0;
    std::uint16_t expected = 0;
    std::uint64_t left = size;
    while (left > 0 && tape.read(block.data(),
                                 static_cast<std::streamsize>(std::min<std::uint64_t>(left, block.size())))) {
        const std::size_t got = static_cast<std::size_t>(tape.gcount());
        for (std::size_t i = 0; i + 1 < got; i += 2, ++samples) {
            const auto v = static_cast<std::uint16_t>(static_cast<unsigned char>(block[i]) |
                                                      static_cast<unsigned char>(block[i + 1]) << 8);
            if (samples > 0 && v != expected) ++breaks;
            expected = static_cast<std::uint16_t>(v + 1);
        }
        left -= got;
    }
    EXPECT_EQ(samples * 2, std::uint64_t{size});
    EXPECT_EQ(breaks, 0u) << "no sample lost, repeated or reordered";
    window.Form_Unload();
}

}  // namespace
