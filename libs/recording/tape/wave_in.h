// The recording device as the tape code drives it: four buffers of 1256 bytes
// are queued to it; each one the capture fills comes back, in queue order, as
// a recorded-buffer message (MM_WIM_DATA) posted to the callback window, and is
// queued again once the window has handled it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>

#include "platform/audio/capture.h"
#include "platform/ui/messages.h"

namespace cvn::recording::tape {

inline constexpr std::size_t kBufferBytes = 1256;
inline constexpr int kBufferCount = 4;
inline constexpr unsigned kMmWimData = 0x3C0;  // wParam: device id, lParam: buffer index

class WaveIn {
public:
    WaveIn() = default;
    ~WaveIn() { close(); }
    WaveIn(const WaveIn&) = delete;
    WaveIn& operator=(const WaveIn&) = delete;

    // Opens the capture device in this format, reporting to the window. False
    // when the device cannot be opened (missing, busy or refusing the format).
    bool open(const platform::audio::PcmFormat& format, platform::ui::WindowHandle callback);
    // Starts or stops input; no buffer comes back while stopped.
    bool start();
    void stop();
    // Queues a buffer (again); false when it is unknown or already queued.
    bool queue(int index);
    // Stops, drops what was captured and the recorded-buffer messages still
    // waiting in the callback window's queue, and closes the device. 0, or -1
    // when nothing was open.
    int close();

    bool isOpen() const { return capture_ != nullptr; }
    // Changes with every open, so messages of an earlier device can be told apart.
    int deviceId() const { return deviceId_; }
    const platform::audio::PcmFormat& format() const { return format_; }
    const unsigned char* buffer(int index) const;
    std::uint64_t overruns() const { return capture_ ? capture_->overruns() : 0; }

private:
    // Fills the queued buffers from the capture, oldest first, and reports each.
    void fill();

    std::unique_ptr<platform::audio::CaptureStream> capture_;
    platform::ui::WindowHandle callback_ = 0;
    bool started_ = false;
    std::deque<int> queued_;
    std::array<std::array<unsigned char, kBufferBytes>, kBufferCount> buffers_{};
    std::array<bool, kBufferCount> isQueued_{};
    int deviceId_ = 0;
    platform::audio::PcmFormat format_{};
};

}  // namespace cvn::recording::tape
