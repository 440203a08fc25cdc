// The alignment editor's view of the sound, without widgets: how much of the sound
// the waveform box shows at a zoom, the ruler's ticks, times to pixels and back,
// the window following the tape head, zooming with the head kept in place.
#pragma once

#include <vector>

#include "libs/common/wave/digest_scale.h"
#include "ui/core/rounding.h"

namespace userlesson {

// The ruler has 22 labels: ticks 0 .. kMaxTick.
inline constexpr int kRulerLabels = 22;
inline constexpr int kMaxTick = kRulerLabels - 1;
// Each pixel of the waveform box covers zoom × 20 ms.
inline constexpr int kMsPerPixelAtZoom1 = cvn::wave::kStripMsPerPixel;
// The widest zoom: about 80 s a pixel, hours of sound in the box, and far from
// the window length's integer range whatever the setting holds.
inline constexpr int kMaxZoom = 4096;

struct RulerTick {
    int time = 0;  // ms
    int x = 0;     // centre, pixels from the box's left edge
    bool visible = false;
};

class EditView {
public:
    void setBoxWidth(int pixels) { boxWidth_ = pixels < 1 ? 1 : pixels; }
    void setFileLength(int ms) { fileLength_ = ms; }
    void setZoom(int zoom) { zoom_ = zoom < 1 ? 1 : zoom > kMaxZoom ? kMaxZoom : zoom; }

    int boxWidth() const { return boxWidth_; }
    int fileLength() const { return fileLength_; }
    int zoom() const { return zoom_; }
    int windowStart() const { return windowStart_; }
    int windowLength() const { return windowLen_; }
    int tickStep() const { return tickStep_; }    // seconds, at least 1
    int tickCount() const { return tickCount_; }  // index of the last tick, at most kMaxTick
    int firstTick() const { return firstTick_; }

    // The window's length at this zoom and the ruler's ticks for it: 10 ticks, or
    // 15 when the rest over ten whole steps holds five steps more (with the
    // 761-pixel box zoom 1 gives 15 ticks 1 s apart, zoom 2..16 10 ticks 3..24 s apart).
    void countWindowWidth();
    // The scroll bar's maximum, in whole seconds.
    int scrollMaximum() const;
    // The window starts at pos; the first tick is the next whole second.
    void setWindowStart(int pos);
    // A short sound opens zoomed in until twice its length covers the window or the zoom is 1.
    void fitShortSound();

    int xOf(int ms) const;
    int timeAt(int x) const;
    std::vector<RulerTick> ticks() const;
    // Whether the sound's end lies inside the window (a red line is drawn there).
    bool endInWindow() const { return fileLength_ < windowStart_ + windowLen_; }

    // The window follows a head that left it: past its end the window is centred
    // on the head (or shows the sound's last stretch), before its start the head
    // stands a third in. True when the window moved.
    bool followHead(int ms);
    // Zoom in (halving the zoom) keeping the head at its place; false at zoom 1.
    bool zoomIn(int curPos);
    // Zoom out (doubling); false when the window covers the sound already or at kMaxZoom.
    // headMoved: the window had to stop at the sound's start or end.
    bool zoomOut(int curPos, bool* headMoved = nullptr);

private:
    int boxWidth_ = 761;
    int fileLength_ = 0;
    int zoom_ = 2;
    int windowStart_ = 0;
    int windowLen_ = 0;
    int tickStep_ = 1;
    int tickCount_ = 10;
    int firstTick_ = 0;
};

}  // namespace userlesson
