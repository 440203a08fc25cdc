/*
 * Works out the video window's geometry as plain values, without touching a widget.
 * arrangeScriptWindow gives the starting ScriptLayout, and dragSplitter then changes that same
 * layout in place, so each move builds on the last accepted one. toPixels returns a separate
 * rounded copy, which keeps rounding errors out of the twips.
 */
#include "video_layout.h"

#include <algorithm>
#include <cmath>

#include "ui/core/rounding.h"

namespace lesson::video {

PixelRect toPixels(const TwipRect& rect, int twipsPerPixel) {
    // A zero or negative scale falls back to 15, which also rules out a division by zero.
    const double tpp = twipsPerPixel > 0 ? twipsPerPixel : 15;
    return {cvn::roundHalfEven(rect.left / tpp), cvn::roundHalfEven(rect.top / tpp),
            std::max(0, cvn::roundHalfEven(rect.width / tpp)),
            std::max(0, cvn::roundHalfEven(rect.height / tpp))};
}

ScriptLayout arrangeScriptWindow(const ScriptLayoutInput& in, bool bottom) {
    auto s = [&](int n) { return static_cast<float>(scaleTwips(n, in.twipsPerPixel)); };
    ScriptLayout l;
    TwipRect& p = l.player;
    p.left = in.playerLeft;
    p.top = in.wholeHeight + in.wholeTop + in.positionLabelHeight + s(15);
    if (bottom) {
        // With the default input p.top is 195 + 1800 + 255 + 15 = 2265, so the picture gets (9135
        // - 2265) * 2 / 3 = 4580 and the pane, from 6905, gets 2200.
        p.height = (in.windowHeight - p.top) * 2 / 3;
        p.width = in.windowWidth - s(90);
        l.splitter = {p.left, p.top + p.height, p.width, s(60)};
        l.pane.top = l.splitter.bottom();
        l.pane.height = in.windowHeight - l.pane.top - s(30);
        l.pane.left = p.left;
        l.pane.width = p.width;
    } else {
        p.height = in.windowHeight - p.top - s(45);
        // By default (12015 - 90) * 2 / 3 = 7950, which puts the splitter at 8010 and leaves the
        // pane 3885 from 8070.
        p.width = (in.windowWidth - s(90)) * 2 / 3;
        l.splitter = {p.right(), p.top, s(60), p.height};
        l.pane.left = l.splitter.right();
        l.pane.width = in.windowWidth - l.pane.left - s(60);
        l.pane.height = p.height;
        l.pane.top = p.top;
    }
    l.cover = l.pane;
    return l;
}

bool dragSplitter(ScriptLayout& l, bool bottom, float pointer) {
    // Along the drag: the splitter's thickness, the picture's size and the pane's.
    float& splitterStart = bottom ? l.splitter.top : l.splitter.left;
    const float thickness = bottom ? l.splitter.height : l.splitter.width;
    float& pictureSize = bottom ? l.player.height : l.player.width;
    float& paneStart = bottom ? l.pane.top : l.pane.left;
    float& paneSize = bottom ? l.pane.height : l.pane.width;
    const float minPane = bottom ? kMinPaneHeight : kMinPaneWidth;

    float d = 0;
    if (pointer >= 0) {
        if (pointer <= thickness) return false;  // still on the splitter
        // The splitter's far edge moves to the pointer: at thickness 60, pointer 100 moves
        // everything by 40. A negative pointer moves the near edge instead.
        d = pointer - thickness;
        if (paneSize <= minPane) return false;
    } else {
        d = pointer;
        if (pictureSize <= kMinPictureSize) return false;
    }
    pictureSize += d;
    splitterStart += d;
    paneStart += d;
    paneSize -= d;
    l.cover = l.pane;
    return true;
}

StripPlaces placeStrip(float windowWidth, int twipsPerPixel) {
    StripPlaces p;
    // The left inset comes off too: 12015 - 205 - 180 = 11630 at 15 twips a pixel.
    p.waveWidth = windowWidth - static_cast<float>(scaleTwips(205, twipsPerPixel)) - p.waveLeft;
    p.statusTop = p.wholeTop + p.wholeHeight + static_cast<float>(scaleTwips(30, twipsPerPixel));
    p.hiddenInfoTop = p.statusTop + 600;
    return p;
}

}  // namespace lesson::video
