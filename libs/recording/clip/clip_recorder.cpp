/*
 * Carries sound from a capture stream to a WAV file through one reusable buffer. The stream's
 * ready handler drains waiting buffers into the file, and stop drains once more before it closes
 * the file. A non-null capture_ is what marks a recording as running, so it is set last in start
 * and cleared in stop only after the final drain.
 */
#include "clip/clip_recorder.h"

#include <algorithm>

namespace cvn::recording {
namespace {

// About 50 ms of sound per buffer, in whole frames.
std::size_t bufferBytesFor(const platform::audio::PcmFormat& format) {
    // At a rate of 16000 this gives 800 frames; the lower bound of 1 keeps the buffer from being
    // empty at rates under 20.
    const std::size_t frames = std::max<std::size_t>(1, static_cast<std::size_t>(format.rate) / 20);
    return frames * format.frameBytes();
}

}  // namespace

ClipRecorder::~ClipRecorder() {
    stop();
}

std::optional<wave::WaveFormat> ClipRecorder::formatOf(std::string_view ansiPath) {
    wave::CWaveFile source;
    source.SetFormatBlock({}, ansiPath);
    if (source.OpenToRead() != 1) return std::nullopt;
    const wave::WaveFormat format = source.format();
    const platform::audio::PcmFormat pcm{static_cast<int>(format.samplesPerSec), format.bitsPerSample,
                                         format.channels};
    if (!pcm.valid()) return std::nullopt;
    return format;
}

ClipRecorder::StartResult ClipRecorder::start(std::string_view ansiPath, const wave::WaveFormat& format) {
    // A running recording is completed first, because the file object and the buffer serve one
    // recording at a time.
    stop();
    const platform::audio::PcmFormat pcm{static_cast<int>(format.samplesPerSec), format.bitsPerSample,
                                         format.channels};
    if (!pcm.valid()) return StartResult::BadFormat;
    auto capture = platform::audio::CaptureStream::open(pcm, bufferBytesFor(pcm));
    if (!capture) return StartResult::NoDevice;
    file_.SetFormat(pcm.rate, pcm.bits, pcm.channels, ansiPath);
    if (file_.Create() != 1) return StartResult::CannotCreate;
    written_ = 0;
    writeFailed_ = false;
    // takeBuffer is given only a pointer, so the buffer must have exactly the size the stream
    // reports.
    buffer_.assign(capture->bufferBytes(), '\0');
    // The handler holds this object's address, one reason why the class cannot be copied.
    capture->setReadyHandler([this] { takeWaiting(); });
    if (!capture->start()) {
        file_.Close();
        return StartResult::NoDevice;
    }
    capture_ = std::move(capture);
    return StartResult::Started;
}

ClipRecorder::StartResult ClipRecorder::startInFormatOf(std::string_view ansiPath) {
    // The format has to be read before start, which replaces that same file.
    const std::optional<wave::WaveFormat> format = formatOf(ansiPath);
    if (!format) return StartResult::BadFormat;
    return start(ansiPath, *format);
}

void ClipRecorder::takeWaiting() {
    while (capture_ && !writeFailed_ && capture_->takeBuffer(buffer_.data())) {
        const int put = file_.Write(buffer_.data(), static_cast<std::uint32_t>(buffer_.size()));
        written_ += static_cast<std::uint64_t>(std::max(put, 0));
        // One short or failed write ends the taking of buffers for the rest of this recording, so
        // no later sound is joined on after a gap.
        if (static_cast<std::size_t>(put) != buffer_.size()) writeFailed_ = true;
    }
}

std::int64_t ClipRecorder::stop() {
    if (!capture_) return -1;
    capture_->stop();
    // capture_ must still be set here, or the loop in takeWaiting would take nothing.
    takeWaiting();
    capture_.reset();
    // Close stands first in the condition so that it runs even after a failed write.
    const bool complete = file_.Close() == 0 && !writeFailed_;
    return complete ? static_cast<std::int64_t>(written_) : -1;
}

}  // namespace cvn::recording
