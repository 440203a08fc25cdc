// The library's one recording device and one tape: the tape format, the
// recording device with its callback window, the tape file with its position
// and recording flag, and what happens to every recorded buffer (written while
// recording, its level shown, the main window told). Used on the UI thread.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/ui/messagefilters.h"
#include "tape/tape_file.h"
#include "tape/wave_in.h"
#include "wave/wave_format.h"

namespace cvn::recording::tape {

enum class DeviceKind { None = 0, Playback = 1, RecordingInput = 2 };

class TapeDeck {
public:
    // Format: the PCM block derived from rate, bits and channels.
    void setFormat(int rate, int bits, int channels);
    const wave::WaveFormat& format() const { return format_; }
    // Bytes per second of the format, 0 when none is set.
    std::uint64_t bytesPerSecond() const { return wave::bytesPerSecond(format_); }

    // Windows.
    bool setCallbackWindow(platform::ui::WindowHandle window);
    platform::ui::WindowHandle callbackWindow() const { return callback_; }
    platform::ui::FilterId callbackFilter() const { return filter_; }
    void setMainWindow(platform::ui::WindowHandle window) { main_ = window; }
    void setLevelBar(platform::ui::WindowHandle bar);

    // Device.
    bool openInput(int rate, int bits, int channels);
    bool pause();
    bool restart();
    int closeInput();
    void markPlayback() { kind_ = DeviceKind::Playback; }
    DeviceKind kind() const { return kind_; }
    bool paused() const { return paused_; }
    std::uint64_t overruns() const { return waveIn_.overruns(); }

    // Tape.
    TapeFile& tape() { return tape_; }
    std::uint32_t tapePosition() const { return position_; }
    void setTapePosition(std::uint32_t offset) { position_ = offset; }
    bool record();
    // Ends recording; the tape's data length in ms.
    int stopRecording();
    bool recording() const { return recording_; }
    int dataLengthMs() const;

    // A message of the callback window, before the window's own handling.
    void onMessage(unsigned message, platform::ui::MessageParam wParam, platform::ui::MessageParam lParam);

private:
    void onBuffer(int index);

    wave::WaveFormat format_{};
    WaveIn waveIn_;
    DeviceKind kind_ = DeviceKind::None;
    bool closed_ = true;
    bool paused_ = false;

    TapeFile tape_;
    std::uint32_t position_ = 0;
    bool recording_ = false;

    platform::ui::WindowHandle callback_ = 0;
    platform::ui::FilterId filter_ = 0;
    platform::ui::WindowHandle main_ = 0;
    platform::ui::WindowHandle levelBar_ = 0;
};

// The process-wide deck.
TapeDeck& tapeDeck();

}  // namespace cvn::recording::tape
