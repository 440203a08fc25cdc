// Exports of tape recording: the windows, the recording device, the tape file
// and its positions, the figures of the recorder's display, the recorded-buffer
// window procedure, and the wave-out calls whose playback path is never fed.
#include "qbsupervtr_exports.h"

#include <filesystem>
#include <system_error>

#include "platform/codepage.h"
#include "platform/export.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "tape/tape_deck.h"
#include "tape/tape_messages.h"

namespace fs = std::filesystem;
namespace ui = platform::ui;
using cvn::recording::tape::DeviceKind;
using cvn::recording::tape::kBufferBytes;
using cvn::recording::tape::tapeDeck;
using cvn::recording::tape::TapeError;
using platform::codepage::fromC;

namespace {

constexpr int kNoDevice = 5;  // the close result for a device that is not open

std::uint32_t dataOffset() {
    auto& tape = tapeDeck().tape();
    return tape.isOpen() ? tape.dataOffset() : 0;
}

// The file offset of a time on the tape: whole sample frames from the first sample.
int offsetOfTime(int ms) {
    return static_cast<int>(dataOffset() + cvn::wave::timeLenToByteLen(tapeDeck().format(), std::max(ms, 0)));
}

// Moves the work file to the destination; when a rename cannot do it, copies
// it beside the destination, renames the copy over it and only then deletes
// the work file.
int saveTape(const fs::path& work, const fs::path& destination) {
    std::error_code ec;
    fs::rename(work, destination, ec);
    if (!ec) return 0;
    const fs::path copy = platform::files::temporaryBeside(destination);
    if (copy.empty()) return -1;
    fs::copy_file(work, copy, fs::copy_options::overwrite_existing, ec);
    if (ec || !platform::files::replace(copy, destination)) {
        fs::remove(copy, ec);
        return -1;
    }
    fs::remove(work, ec);
    return 0;
}

}  // namespace

CVN_EXPORT int CVN_STDCALL vcSetWaveInAndOutWndProc(int, int window) {
    return window != 0 && tapeDeck().setCallbackWindow(window) ? 1 : 0;
}

CVN_EXPORT int CVN_STDCALL vcSetMainWnd(int window) {
    tapeDeck().setMainWindow(window);
    return window;
}

CVN_EXPORT int CVN_STDCALL vcSetRecordingVolumeBarHandle(int levelBar) {
    tapeDeck().setLevelBar(levelBar);
    return levelBar;
}

CVN_EXPORT void CVN_STDCALL vcSetTapeFileFormat(int rate, int bits, int channels) {
    tapeDeck().setFormat(rate, bits, channels);
}

CVN_EXPORT void CVN_STDCALL vcGetFileFormat(int* rate, int* bits, int* channels) {
    const cvn::wave::WaveFormat& f = tapeDeck().format();
    if (rate) *rate = static_cast<int>(f.samplesPerSec);
    if (bits) *bits = f.bitsPerSample;
    if (channels) *channels = f.channels;
}

CVN_EXPORT int CVN_STDCALL vcWaveInOpenForTape(int rate, int bits, int channels) {
    return tapeDeck().openInput(rate, bits, channels) ? 1 : 0;
}

CVN_EXPORT int CVN_STDCALL vcPauseRecording() {
    return tapeDeck().pause() ? 0 : kNoDevice;
}

CVN_EXPORT int CVN_STDCALL vcRestartRecording() {
    return tapeDeck().restart() ? 0 : kNoDevice;
}

CVN_EXPORT int CVN_STDCALL vcWaveInCloseForTape() {
    return tapeDeck().closeInput() == 0 ? 0 : kNoDevice;
}

CVN_EXPORT int CVN_STDCALL vcNewTapeFile(int rate, int bits, int channels, const char* path) {
    auto& deck = tapeDeck();
    deck.setFormat(rate, bits, channels);
    const TapeError error = deck.tape().create(fromC(path), deck.format());
    if (error != TapeError::None) {
        cvn::recording::tape::showTapeError(error);
        return -1;
    }
    deck.setTapePosition(deck.tape().dataOffset());
    return 0;
}

CVN_EXPORT int CVN_STDCALL vcAppendTapeFile(const char* path) {
    auto& deck = tapeDeck();
    const TapeError error = deck.tape().openForAppend(fromC(path));
    if (error != TapeError::None) {
        cvn::recording::tape::showTapeError(error);
        return -1;
    }
    const cvn::wave::WaveFormat& f = deck.tape().format();
    deck.setFormat(static_cast<int>(f.samplesPerSec), f.bitsPerSample, f.channels);
    deck.setTapePosition(deck.tape().dataOffset());
    return deck.dataLengthMs();
}

CVN_EXPORT int CVN_STDCALL vcGotoFileEnd() {
    auto& deck = tapeDeck();
    deck.setTapePosition(dataOffset() + (deck.tape().isOpen() ? deck.tape().dataLength() : 0));
    deck.tape().seek(deck.tapePosition());
    return static_cast<int>(deck.tapePosition());
}

CVN_EXPORT int CVN_STDCALL vcSetFilePosByTime(int ms) {
    tapeDeck().setTapePosition(static_cast<std::uint32_t>(offsetOfTime(ms)));
    return static_cast<int>(tapeDeck().tapePosition());
}

CVN_EXPORT int CVN_STDCALL vcGotoRecordStartPos(int ms) {
    return vcSetFilePosByTime(ms);
}

CVN_EXPORT int CVN_STDCALL vcSetFilePosByOffset(int offset) {
    tapeDeck().setTapePosition(
        static_cast<std::uint32_t>(std::max<int>(offset, static_cast<int>(dataOffset()))));
    return static_cast<int>(tapeDeck().tapePosition());
}

CVN_EXPORT int CVN_STDCALL vcRecordTape() {
    return tapeDeck().record() ? 1 : 0;
}

CVN_EXPORT int CVN_STDCALL vcStopRecordTape() {
    return tapeDeck().stopRecording();
}

CVN_EXPORT int CVN_STDCALL vcCloseWaveFile(int mode) {
    tapeDeck().stopRecording();
    return tapeDeck().tape().close(mode);
}

CVN_EXPORT int CVN_STDCALL vcSaveTapeFile(const char* workPath, const char* destination) {
    if (!workPath || !destination) return -1;
    return saveTape(platform::paths::fromAnsi(workPath), platform::paths::fromAnsi(destination));
}

CVN_EXPORT int CVN_STDCALL vcDeleteTmpRecordFile(const char* path) {
    std::error_code ec;
    return path && fs::remove(platform::paths::fromAnsi(path), ec) ? 0 : -1;
}

CVN_EXPORT int CVN_STDCALL vcDeleteFile(const char* path) {
    return vcDeleteTmpRecordFile(path);
}

// Milliseconds of one buffer: (1256 / channels) / rate / (bytes per sample) x 1000.
CVN_EXPORT double CVN_STDCALL vcGetRecordBufLenInTime() {
    const cvn::wave::WaveFormat& f = tapeDeck().format();
    const int bytesPerSample = f.bitsPerSample / 8;
    if (f.channels == 0 || f.samplesPerSec == 0 || bytesPerSample == 0) return 0.0;
    const int perChannel = static_cast<int>(kBufferBytes) / f.channels;
    return static_cast<double>(perChannel) / f.samplesPerSec / bytesPerSample * 1000.0;
}

// Kilobytes (of 1000 bytes) that a recording of that length takes in the tape format.
CVN_EXPORT int CVN_STDCALL vcCountDiskSpace(double ms) {
    const cvn::wave::WaveFormat& f = tapeDeck().format();
    return static_cast<int>(f.channels * ms * f.samplesPerSec * (f.bitsPerSample / 8) / 1000000.0);
}

CVN_EXPORT int CVN_STDCALL vcTimeToOffset(int ms) {
    return offsetOfTime(ms);
}

// The recorded-buffer window procedure, for a call made directly: the buffer
// is handled as the installed filter handles it, and the message goes on to
// what lies behind the filter.
CVN_EXPORT ui::MessageResult CVN_STDCALL HidedWndProcIn(int window, unsigned message, ui::MessageParam wParam,
                                                        ui::MessageParam lParam) {
    auto& deck = tapeDeck();
    if (window == 0 || window != deck.callbackWindow()) return 0;
    deck.onMessage(message, wParam, lParam);
    return ui::passOn(window, deck.callbackFilter(), message, wParam, lParam);
}

// No playback device is opened; the device kind becomes playback, so recorded
// buffers are ignored from now on.
CVN_EXPORT int CVN_STDCALL vcWaveOutOpenPlayFile() {
    tapeDeck().markPlayback();
    return cvn::wave::bytesPerSecond(tapeDeck().format()) > 0 ? 0 : -1;
}

CVN_EXPORT int CVN_STDCALL vcWaveOutClose(int kind) {
    switch (kind) {
        case 1:
        case 2:
        case 3:
        case 6:
        case 7:
        case 11:
        case 12:
        case 13:
            return 0;
        case 4:
        case 8:
        case 9:
        case 10:
            return 0;
        case 5:
            if (tapeDeck().kind() != DeviceKind::RecordingInput) return 0;
            return vcWaveInCloseForTape();
        default:
            return kind - 1;
    }
}

// The playback position from the data start; with no playback device it is the tape position.
CVN_EXPORT int CVN_STDCALL vcGetWfOutTimePos() {
    const std::uint32_t start = dataOffset();
    const std::uint32_t position = tapeDeck().tapePosition();
    return static_cast<int>(
        cvn::wave::byteLenToTimeLen(tapeDeck().format(), position > start ? position - start : 0));
}

CVN_EXPORT int CVN_STDCALL vcCloseReadOnlyFile() {
    auto& tape = tapeDeck().tape();
    return tape.close(tape.isNew() ? 3 : 0);
}
