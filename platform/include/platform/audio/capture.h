// Sound capture from an ALSA device chosen by name: a capture thread reads the
// device into a ring of at least two seconds, and the UI thread takes the sound
// as fixed-size buffers, in order. Nothing is dropped inside the process: when
// the ring is full the thread waits, and a device that overflows meanwhile is
// counted as an overrun.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/export.h"

namespace platform::audio {

// The PCM formats we capture: 8-bit unsigned or 16-bit signed little-endian,
// one or two channels, interleaved.
struct PLATFORM_API PcmFormat {
    int rate = 0;
    int bits = 0;
    int channels = 0;

    bool valid() const;
    // Bytes of one frame (all channels); 0 for an invalid format.
    std::size_t frameBytes() const;
    std::size_t bytesPerSecond() const;
};

// Where the capture device's name is kept (a per-user setting), and its default.
inline constexpr std::string_view kAudioSettingsKey = "Software\\Corvanesoft\\cvnvtr3\\Audio";
inline constexpr std::string_view kCaptureDeviceValue = "CaptureDevice";
inline constexpr std::string_view kDefaultCaptureDevice = "default";
// The device name from the settings ("default" when none is set).
PLATFORM_API std::string captureDeviceName();

class PLATFORM_API CaptureStream {
public:
    // Opens the device for exactly this format (no other rate, width or channel
    // count is taken) and delivers buffers of bufferBytes. nullptr when the
    // format is invalid, the device is missing or busy, or it refuses the format.
    static std::unique_ptr<CaptureStream> open(const PcmFormat& format, std::size_t bufferBytes,
                                               std::string_view device);
    static std::unique_ptr<CaptureStream> open(const PcmFormat& format, std::size_t bufferBytes);

    // Closing stops the thread and the device and drops what was not taken; no
    // ready handler runs after it.
    virtual ~CaptureStream();
    CaptureStream(const CaptureStream&) = delete;
    CaptureStream& operator=(const CaptureStream&) = delete;

    // Runs or halts the device. What was read before a stop can still be taken.
    virtual bool start() = 0;
    virtual void stop() = 0;
    virtual bool running() const = 0;

    // Called on the UI thread (the application object's thread) when whole
    // buffers are waiting; calls that find nothing new are coalesced. Without
    // an application object the caller polls takeBuffer instead.
    virtual void setReadyHandler(std::function<void()> handler) = 0;
    // Copies the next whole buffer (bufferBytes) into out; false when none is ready.
    virtual bool takeBuffer(void* out) = 0;
    virtual std::size_t buffersReady() const = 0;

    virtual const PcmFormat& format() const = 0;
    virtual std::size_t bufferBytes() const = 0;
    // The ring's size in bytes: at least two seconds of sound and four buffers.
    virtual std::size_t ringBytes() const = 0;
    // Times the device overflowed because the ring stayed full (or the system lagged).
    virtual std::uint64_t overruns() const = 0;

protected:
    CaptureStream() = default;
};

// Why a capture device that would not open did not: another program holds it
// (Busy), or there is no such device, or no card behind it (Missing).
enum class CaptureAvailability { Free, Busy, Missing };
PLATFORM_API CaptureAvailability captureAvailability(std::string_view device);

// Overruns of every capture stream of the process so far.
PLATFORM_API std::uint64_t totalCaptureOverruns();

}  // namespace platform::audio
