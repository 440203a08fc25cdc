/*
 * Maps between sound time and waveform pixels and works out which stretch of the sound is shown,
 * with ruler ticks to match. Zoom and box width determine the window length, but their setters do
 * not recompute it; countWindowWidth must run after either changes. The conversions, the ticks and
 * the follow and zoom steps rely on that length, and a new window start goes through
 * setWindowStart so that the first tick stays in step.
 */
#include "userlesson/edit_view.h"

#include <algorithm>
#include <cmath>

namespace userlesson {

void EditView::countWindowWidth() {
    windowLen_ = cvn::roundHalfEven(static_cast<double>(boxWidth_) * zoom_ * kMsPerPixelAtZoom1);
    const int c = windowLen_ / 10000;
    if (c == 0) {
        // A window under 10 s: a tick a second.
        tickStep_ = 1;
        tickCount_ = windowLen_ / 1000;
    } else if (static_cast<double>(windowLen_ - c * 10000) / (c * 1000) >= 5) {
        // Reached for windows of 15,000 to 19,999 ms, where c is 1: 761 pixels at zoom 1 make
        // 15,220 ms, so 15 ticks 1 s apart.
        const int g = windowLen_ / 15000;
        tickStep_ = g;
        tickCount_ = 15 + (windowLen_ - g * 15000) / (g * 1000);
    } else {
        tickStep_ = c;
        tickCount_ = 10 + (windowLen_ - c * 10000) / (c * 1000);
    }
    // Wider boxes would have more ticks than labels: the step grows instead.
    while (tickCount_ > kMaxTick) {
        ++tickStep_;
        tickCount_ = windowLen_ / (tickStep_ * 1000);
    }
}

int EditView::scrollMaximum() const {
    return windowLen_ < fileLength_ ? cvn::roundHalfEven((fileLength_ - windowLen_) / 1000.0) : 0;
}

void EditView::setWindowStart(int pos) {
    windowStart_ = pos;
    firstTick_ = pos % 1000 == 0 ? pos : (pos / 1000 + 1) * 1000;
}

void EditView::fitShortSound() {
    countWindowWidth();
    // With 761 pixels at zoom 8, a 20 s sound goes through windows of 121,760 and 60,880 ms and
    // stops at 30,440 (zoom 2), since 40,000 is no longer below it.
    while (2 * fileLength_ < windowLen_ && zoom_ >= 2) {
        zoom_ = cvn::roundHalfEven(zoom_ / 2.0);
        countWindowWidth();
    }
}

int EditView::xOf(int ms) const {
    if (windowLen_ <= 0) return 0;
    return cvn::roundHalfEven(static_cast<double>(ms - windowStart_) / windowLen_ * boxWidth_);
}

int EditView::timeAt(int x) const {
    return cvn::roundHalfEven(static_cast<double>(windowLen_) * x / boxWidth_ + windowStart_);
}

std::vector<RulerTick> EditView::ticks() const {
    std::vector<RulerTick> out;
    for (int i = 0; i <= tickCount_; ++i) {
        RulerTick tick;
        tick.time = firstTick_ + i * tickStep_ * 1000;
        tick.x =
            windowLen_ > 0
                ? cvn::roundHalfEven(static_cast<double>(tick.time - windowStart_) / windowLen_ * boxWidth_)
                : 0;
        // The first tick moves up to a whole second, so the last can fall off the box: at zoom 2 a
        // window from 2500 ms has its last tick at 33000, pixel 762 of 761.
        tick.visible = tick.x <= boxWidth_;
        out.push_back(tick);
    }
    return out;
}

bool EditView::followHead(int ms) {
    int start = windowStart_;
    if (ms > windowStart_ + windowLen_) {
        start =
            ms + windowLen_ / 2 >= fileLength_ ? std::max(0, fileLength_ - windowLen_) : ms - windowLen_ / 2;
    } else if (ms < windowStart_) {
        start = ms - cvn::roundHalfEven(windowLen_ / 3.0);
        if (start <= 0) start = 0;
    } else {
        return false;
    }
    setWindowStart(start);
    return true;
}

bool EditView::zoomIn(int curPos) {
    if (zoom_ <= 1) return false;
    // Halfway from the window's start to the head, which keeps the head's pixel when the zoom
    // halves exactly: start 10000, head 20000 and zoom 4 give start 15000, and the head stays at
    // pixel 125.
    int start = cvn::roundHalfEven((curPos - windowStart_) / 2.0 + windowStart_);
    zoom_ = cvn::roundHalfEven(zoom_ / 2.0);
    countWindowWidth();
    if (start + windowLen_ >= fileLength_) start = std::max(0, fileLength_ - windowLen_);
    setWindowStart(start);
    return true;
}

bool EditView::zoomOut(int curPos, bool* headMoved) {
    if (headMoved) *headMoved = false;
    if (windowLen_ >= fileLength_ || zoom_ >= kMaxZoom) return false;
    zoom_ = std::min(2 * zoom_, kMaxZoom);
    countWindowWidth();
    // Doubles the head's distance from the start to match the doubled zoom: start 10000 with the
    // head at 15000 gives 5000. The length is recounted before this because the end check below
    // needs the new one.
    int start = 2 * windowStart_ - curPos;
    bool moved = false;
    if (start < 0) {
        start = 0;
        moved = true;
    }
    if (start + windowLen_ >= fileLength_) {
        start = std::max(0, fileLength_ - windowLen_);
        moved = true;
    }
    if (headMoved) *headMoved = moved;
    setWindowStart(start);
    return true;
}

}  // namespace userlesson
