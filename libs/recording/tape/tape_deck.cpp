/*
 * Runs sound input through a ring of buffers whose completion arrives as window messages. The
 * filter set by setCallbackWindow passes them to onMessage, which drops those that do not belong
 * to the open device, and onBuffer writes the data to the tape while recording, shows the level
 * and queues the buffer again. The callback window therefore has to be set before openInput.
 * Recording is a flag on top of the running input, so starting or stopping it leaves the device
 * alone.
 */
#include "tape/tape_deck.h"

#include "dict/list_controls.h"
#include "tape/buffer_level.h"
#include "tape/tape_messages.h"

namespace cvn::recording::tape {

namespace ui = platform::ui;

TapeDeck& tapeDeck() {
    static TapeDeck deck;
    return deck;
}

void TapeDeck::setFormat(int rate, int bits, int channels) {
    format_ = wave::pcmFormat(rate, bits, channels);
}

bool TapeDeck::setCallbackWindow(ui::WindowHandle window) {
    if (window == 0 || !ui::isWindow(window)) return false;
    // The old filter goes first, while callback_ still names the window it was installed on; left
    // in place, it would handle messages a second time.
    if (filter_ != 0) ui::removeMessageFilter(callback_, filter_);
    callback_ = window;
    filter_ = ui::installMessageFilter(window, [this](unsigned m, ui::MessageParam w, ui::MessageParam l) {
        onMessage(m, w, l);
        return std::optional<ui::MessageResult>();
    });
    return filter_ != 0;
}

void TapeDeck::setLevelBar(ui::WindowHandle bar) {
    levelBar_ = bar;
    cvn::dict::setProgressRange(bar, 0, kLevelMax);
}

bool TapeDeck::openInput(int rate, int bits, int channels) {
    setFormat(rate, bits, channels);
    kind_ = DeviceKind::RecordingInput;
    closeInput();
    if (!waveIn_.open({rate, bits, channels}, callback_)) return false;
    closed_ = false;
    paused_ = false;
    if (!waveIn_.start()) {
        closeInput();
        return false;
    }
    // A buffer that cannot be queued fails the whole opening, and the device is closed again.
    for (int i = 0; i < kBufferCount; ++i) {
        if (!waveIn_.queue(i)) {
            closeInput();
            return false;
        }
    }
    return true;
}

bool TapeDeck::pause() {
    paused_ = true;
    if (!waveIn_.isOpen()) return false;
    waveIn_.stop();
    return true;
}

bool TapeDeck::restart() {
    paused_ = false;
    return waveIn_.isOpen() && waveIn_.start();
}

int TapeDeck::closeInput() {
    // Set before the device closes, so that buffer messages arriving from then on are ignored by
    // onMessage.
    closed_ = true;
    return waveIn_.close();
}

bool TapeDeck::record() {
    if (!tape_.isOpen() || !tape_.beginWritingAt(position_)) return false;
    // Recording continues from the end of the tape's data; onBuffer advances this by the bytes
    // written.
    position_ = tape_.dataOffset() + tape_.dataLength();
    recording_ = true;
    return true;
}

int TapeDeck::stopRecording() {
    recording_ = false;
    return dataLengthMs();
}

int TapeDeck::dataLengthMs() const {
    return static_cast<int>(wave::byteLenToTimeLen(format_, tape_.isOpen() ? tape_.dataLength() : 0));
}

void TapeDeck::onMessage(unsigned message, ui::MessageParam wParam, ui::MessageParam lParam) {
    if (message != kMmWimData || closed_ || kind_ != DeviceKind::RecordingInput) return;
    if (wParam != waveIn_.deviceId() || lParam < 0 || lParam >= kBufferCount) return;
    onBuffer(static_cast<int>(lParam));
}

void TapeDeck::onBuffer(int index) {
    const unsigned char* data = waveIn_.buffer(index);
    bool writeFailed = false;
    if (recording_) {
        const std::size_t written = tape_.write(data, kBufferBytes);
        position_ += static_cast<std::uint32_t>(written);
        if (written < kBufferBytes) {
            // Only what reached the file counts; recording ends here.
            recording_ = false;
            writeFailed = true;
        }
    }
    // The level is taken before the buffer is queued again, since the device may then overwrite
    // it. It is shown even when nothing is being recorded.
    const int level = bufferLevel(data, kBufferBytes, waveIn_.format().bits);
    if (recording_) ui::sendMessage(main_, ui::kWmKeyUp, ui::kVkF4, 0);
    if (levelBar_ != 0) ui::postMessage(levelBar_, cvn::dict::kPbmSetPos, level, 0);
    if (writeFailed) showWriteError();
    // The main window may have closed the device while it handled the key.
    if (closed_) return;
    if (!waveIn_.queue(index)) showWriteError();
}

}  // namespace cvn::recording::tape
