// Capture over ALSA: the device is opened non-blocking (a busy device fails at
// once) with exactly the asked format; a thread waits on it, reads a period at
// a time and fills the ring, and tells the UI thread when whole buffers wait.
#include "platform/audio/capture.h"

#include <alsa/asoundlib.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <string>
#include <thread>
#include <vector>

#include "byte_ring.h"
#include "platform/registry.h"

namespace platform::audio {

bool PcmFormat::valid() const {
    return (bits == 8 || bits == 16) && (channels == 1 || channels == 2) && rate >= 1000 && rate <= 384000;
}

std::size_t PcmFormat::frameBytes() const {
    // An invalid format gives 0, so callers must check valid() before dividing by this. 16-bit
    // stereo gives 4.
    return valid() ? static_cast<std::size_t>(channels) * static_cast<std::size_t>(bits / 8) : 0;
}

std::size_t PcmFormat::bytesPerSecond() const {
    return frameBytes() * static_cast<std::size_t>(valid() ? rate : 0);
}

std::string captureDeviceName() {
    std::string name =
        registry::read(registry::kCurrentUser, kAudioSettingsKey, kCaptureDeviceValue, kDefaultCaptureDevice);
    // The default passed above covers a missing value; this covers one that is stored empty.
    return name.empty() ? std::string(kDefaultCaptureDevice) : name;
}

CaptureStream::~CaptureStream() = default;

namespace {

std::atomic<std::uint64_t> processOverruns{0};

constexpr int kWaitMs = 50;            // how often the thread looks at its stop flag
constexpr unsigned kPeriodUs = 20000;  // device period
constexpr unsigned kDeviceBufferUs = 500000;

// One device, one reading thread and one ring. The thread in run() is the ring's writer, while
// takeBuffer reads from it on the caller's side. start, stop and destruction belong to the owner
// and are not guarded against each other.
class AlsaCapture final : public CaptureStream {
public:
    AlsaCapture(snd_pcm_t* pcm, const PcmFormat& format, std::size_t bufferBytes, snd_pcm_uframes_t period)
        : pcm_(pcm),
          format_(format),
          bufferBytes_(bufferBytes),
          period_(period),
          ring_(ringSize(format, bufferBytes)) {
        // The context object lives on the application's thread, so calls queued to it run there.
        // Without an application there is none and no ready calls are made, but takeBuffer can
        // still be polled.
        if (QCoreApplication* app = QCoreApplication::instance()) {
            context_ = std::make_unique<QObject>();
            if (context_->thread() != app->thread()) context_->moveToThread(app->thread());
        }
    }

    ~AlsaCapture() override {
        // The order matters: the thread uses both the context and the device, so it has to be
        // joined before either goes away.
        stop();
        context_.reset();  // queued ready calls go with it
        snd_pcm_close(pcm_);
    }

    bool start() override {
        if (running_) return true;
        if (snd_pcm_prepare(pcm_) < 0 || snd_pcm_start(pcm_) < 0) return false;
        // Cleared before the thread starts, or run() would leave at once after an earlier stop.
        // The ring is not emptied, so bytes left from before are delivered first.
        quit_ = false;
        running_ = true;
        thread_ = std::thread([this] { run(); });
        return true;
    }

    void stop() override {
        if (!running_) return;
        // The flag is set before the wake, because a writer waiting on a full ring looks at it
        // when woken. The device is dropped after the join, when the thread no longer reads from
        // it.
        quit_ = true;
        ring_.wake();
        thread_.join();
        snd_pcm_drop(pcm_);
        running_ = false;
    }

    bool running() const override { return running_; }

    void setReadyHandler(std::function<void()> handler) override { handler_ = std::move(handler); }

    // All or nothing: out needs room for bufferBytes_ bytes and is left untouched when fewer are
    // waiting.
    bool takeBuffer(void* out) override { return ring_.read(static_cast<unsigned char*>(out), bufferBytes_); }

    std::size_t buffersReady() const override { return ring_.size() / bufferBytes_; }
    const PcmFormat& format() const override { return format_; }
    std::size_t bufferBytes() const override { return bufferBytes_; }
    std::size_t ringBytes() const override { return ring_.capacity(); }
    std::uint64_t overruns() const override { return overruns_; }

private:
    // Two seconds of sound rounded up to whole buffers, and at least four. For 16-bit stereo at
    // 44100 that is 352800 bytes: buffers of 10000 give 36, or 360000 bytes, while buffers of
    // 200000 give 2, raised to 4.
    static std::size_t ringSize(const PcmFormat& format, std::size_t bufferBytes) {
        const std::size_t twoSeconds = 2 * format.bytesPerSecond();
        const std::size_t buffers = (twoSeconds + bufferBytes - 1) / bufferBytes;
        return std::max<std::size_t>(buffers, 4) * bufferBytes;
    }

    // The device ran over (or was suspended): count it and go on reading.
    void recover(int error) {
        ++overruns_;
        ++processOverruns;
        // A successful recovery may leave the device only prepared, and capture then needs a start
        // before data flows again.
        if (snd_pcm_recover(pcm_, error, 1) == 0) snd_pcm_start(pcm_);
    }

    void run() {
        const std::size_t frameBytes = format_.frameBytes();
        std::vector<unsigned char> chunk(period_ * frameBytes);
        while (!quit_) {
            // The timeout bounds how long a stop can go unnoticed on a silent device; a timeout
            // returns 0 and the loop goes round again.
            const int ready = snd_pcm_wait(pcm_, kWaitMs);
            if (quit_) break;
            if (ready < 0) {
                recover(ready);
                continue;
            }
            if (ready == 0) continue;
            const snd_pcm_sframes_t n = snd_pcm_readi(pcm_, chunk.data(), period_);
            // The device is non-blocking, so a wake-up without data is normal and not counted as
            // an overrun.
            if (n == -EAGAIN || n == 0) continue;
            if (n < 0) {
                recover(static_cast<int>(n));
                continue;
            }
            // n counts frames, hence the multiplication. With a full ring this waits for the
            // reader; if that lasts too long, the device buffer runs over and recover counts it.
            if (!ring_.write(chunk.data(), static_cast<std::size_t>(n) * frameBytes, quit_)) break;
            if (ring_.size() >= bufferBytes_) notifyUiThread();
        }
    }

    void notifyUiThread() {
        // At most one call is queued at a time however many periods arrive. One call can therefore
        // stand for several buffers, and a handler should take buffers until none is left.
        if (!context_ || notifyPending_.exchange(true)) return;
        QMetaObject::invokeMethod(
            context_.get(),
            [this] {
                // Cleared before the handler runs, so data arriving meanwhile can queue another
                // call.
                notifyPending_ = false;
                if (handler_) handler_();
            },
            Qt::QueuedConnection);
    }

    snd_pcm_t* pcm_;
    PcmFormat format_;
    std::size_t bufferBytes_;
    snd_pcm_uframes_t period_;
    ByteRing ring_;
    std::unique_ptr<QObject> context_;
    std::function<void()> handler_;
    std::thread thread_;
    std::atomic<bool> running_{false};
    std::atomic<bool> quit_{false};
    std::atomic<bool> notifyPending_{false};
    std::atomic<std::uint64_t> overruns_{0};
};

// Exactly the asked format: interleaved access, the width, the channel count
// and the rate, none of them replaced by a near value.
bool configure(snd_pcm_t* pcm, const PcmFormat& format, snd_pcm_uframes_t& period) {
    snd_pcm_hw_params_t* hw = nullptr;
    snd_pcm_hw_params_alloca(&hw);
    unsigned periodUs = kPeriodUs, bufferUs = kDeviceBufferUs;
    int dir = 0;
    if (snd_pcm_hw_params_any(pcm, hw) < 0 ||
        snd_pcm_hw_params_set_access(pcm, hw, SND_PCM_ACCESS_RW_INTERLEAVED) < 0 ||
        snd_pcm_hw_params_set_format(pcm, hw, format.bits == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE) <
            0 ||
        snd_pcm_hw_params_set_channels(pcm, hw, static_cast<unsigned>(format.channels)) < 0 ||
        snd_pcm_hw_params_set_rate(pcm, hw, static_cast<unsigned>(format.rate), 0) < 0)
        return false;
    // Buffer and period times are only wishes, so their results are not checked. The period really
    // chosen is read back below: 20 ms at 44100 would be 882 frames.
    snd_pcm_hw_params_set_buffer_time_near(pcm, hw, &bufferUs, &dir);
    snd_pcm_hw_params_set_period_time_near(pcm, hw, &periodUs, &dir);
    if (snd_pcm_hw_params(pcm, hw) < 0) return false;
    if (snd_pcm_hw_params_get_period_size(hw, &period, &dir) < 0 || period == 0) return false;
    return true;
}

}  // namespace

std::unique_ptr<CaptureStream> CaptureStream::open(const PcmFormat& format, std::size_t bufferBytes,
                                                   std::string_view device) {
    // valid() comes first because the remainder would otherwise divide by zero. Whole frames per
    // buffer keep a sample from being split between two buffers.
    if (!format.valid() || bufferBytes == 0 || bufferBytes % format.frameBytes() != 0) return nullptr;
    const std::string name(device.empty() ? kDefaultCaptureDevice : device);
    snd_pcm_t* pcm = nullptr;
    if (snd_pcm_open(&pcm, name.c_str(), SND_PCM_STREAM_CAPTURE, SND_PCM_NONBLOCK) < 0) return nullptr;
    snd_pcm_uframes_t period = 0;
    if (!configure(pcm, format, period)) {
        snd_pcm_close(pcm);
        return nullptr;
    }
    // From here the stream owns the handle and closes it in its destructor; until then each
    // failure path must close it.
    return std::make_unique<AlsaCapture>(pcm, format, bufferBytes, period);
}

// Opens the device and closes it at once, so the answer holds only for that moment and says
// nothing about which formats it takes.
CaptureAvailability captureAvailability(std::string_view device) {
    const std::string name(device.empty() ? kDefaultCaptureDevice : device);
    snd_pcm_t* pcm = nullptr;
    const int opened = snd_pcm_open(&pcm, name.c_str(), SND_PCM_STREAM_CAPTURE, SND_PCM_NONBLOCK);
    if (opened == 0) {
        snd_pcm_close(pcm);
        return CaptureAvailability::Free;
    }
    return opened == -EBUSY || opened == -EAGAIN ? CaptureAvailability::Busy : CaptureAvailability::Missing;
}

// Counts over all streams of the process, including those already destroyed.
std::uint64_t totalCaptureOverruns() {
    return processOverruns;
}

std::unique_ptr<CaptureStream> CaptureStream::open(const PcmFormat& format, std::size_t bufferBytes) {
    return open(format, bufferBytes, captureDeviceName());
}

}  // namespace platform::audio
