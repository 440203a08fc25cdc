/*
 * Moves captured sound into a fixed set of buffers and reports each filled one to a window by a
 * posted message. Both the capture's ready handler and queue lead to fill, which works only
 * between start and stop; a reported buffer is out of use until queue is called for it again.
 */
#include "tape/wave_in.h"

#include "platform/ui/messagefilters.h"

namespace cvn::recording::tape {

bool WaveIn::open(const platform::audio::PcmFormat& format, platform::ui::WindowHandle callback) {
    close();
    capture_ = platform::audio::CaptureStream::open(format, kBufferBytes);
    if (!capture_) return false;
    callback_ = callback;
    format_ = format;
    ++deviceId_;
    capture_->setReadyHandler([this] { fill(); });
    return true;
}

bool WaveIn::start() {
    if (!capture_ || !capture_->start()) return false;
    started_ = true;
    // Buffers queued before the start have been waiting, since fill does nothing until started_ is
    // set.
    fill();
    return true;
}

void WaveIn::stop() {
    if (capture_) capture_->stop();
    started_ = false;
}

bool WaveIn::queue(int index) {
    if (!capture_ || index < 0 || index >= kBufferCount || isQueued_[index]) return false;
    isQueued_[index] = true;
    queued_.push_back(index);
    fill();
    return true;
}

const unsigned char* WaveIn::buffer(int index) const {
    return index >= 0 && index < kBufferCount ? buffers_[index].data() : nullptr;
}

void WaveIn::fill() {
    // The index leaves the queue only after takeBuffer succeeds, so an unfilled buffer keeps its
    // place.
    while (started_ && capture_ && !queued_.empty() &&
           capture_->takeBuffer(buffers_[queued_.front()].data())) {
        const int index = queued_.front();
        queued_.pop_front();
        isQueued_[index] = false;
        platform::ui::postMessage(callback_, kMmWimData, deviceId_, index);
    }
}

int WaveIn::close() {
    if (!capture_) return -1;
    capture_.reset();
    started_ = false;
    queued_.clear();
    isQueued_.fill(false);
    // Needs callback_, so it is cleared only afterwards.
    if (callback_ != 0) platform::ui::removeQueuedMessages(callback_, kMmWimData);
    callback_ = 0;
    return 0;
}

}  // namespace cvn::recording::tape
