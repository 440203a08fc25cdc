// Where the video player puts its picture, splitter, subtitle pane and cover,
// and how a splitter drag moves them: pure geometry in twips, worked out from
// design distances at 15 twips a pixel and given to the widgets in pixels.
#pragma once

#include "ui/core/twips.h"

namespace lesson::video {

// A control's place in twips (left, top, width, height).
struct TwipRect {
    float left = 0, top = 0, width = 0, height = 0;
    float right() const { return left + width; }
    float bottom() const { return top + height; }
};

// A place in whole pixels; sizes never below 0.
struct PixelRect {
    int left = 0, top = 0, width = 0, height = 0;
};
// Twips to pixels once, nearest with halves to even; negative sizes become 0.
PixelRect toPixels(const TwipRect& rect, int twipsPerPixel);

// A design distance for a screen of twipsPerPixel (15 on the design screen):
// n / 15 × twipsPerPixel, whole twips, halves to even.
using cvn::scaleTwips;

// What the arrangement reads from the window and the controls above it.
struct ScriptLayoutInput {
    float windowWidth = 12015, windowHeight = 9135;  // the window's outer size
    float playerLeft = 60;                           // the picture's left edge stays where designed
    float wholeTop = 1800, wholeHeight = 195;        // the whole-file bar
    float positionLabelHeight = 255;                 // the position label under it
    int twipsPerPixel = 15;
};

struct ScriptLayout {
    TwipRect player, splitter, pane, cover;
};

// The picture takes two thirds of the free height (subtitles below) or width
// (subtitles right); the pane the rest less the splitter and a margin; the cover
// lies exactly over the pane.
ScriptLayout arrangeScriptWindow(const ScriptLayoutInput& in, bool bottom);

// Limits of a splitter drag, plain twips: the shrinking side must be above them
// before a step (one step may take it below; the next is then refused).
inline constexpr float kMinPaneHeight = 450;
inline constexpr float kMinPaneWidth = 1200;
inline constexpr float kMinPictureSize = 1500;

// One mouse move while the splitter is dragged; pointer is the mouse's Y
// (subtitles below) or X (right) relative to the splitter's top-left corner,
// in twips. Picture and pane share the moved distance; the pane keeps its far
// edge and the cover follows the pane. False when the step was refused.
bool dragSplitter(ScriptLayout& layout, bool bottom, float pointer);

// The sound strip and status row of the video window for a window width (twips).
struct StripPlaces {
    float waveLeft = 180, waveWidth = 0;  // waveform, marks bar and whole-file bar share these
    float waveTop = 1410, waveHeight = 285;
    float marksTop = 1680, marksHeight = 135;
    float wholeTop = 1800, wholeHeight = 195;
    float statusTop = 0;      // the current-sentence, position and total labels
    float hiddenInfoTop = 0;  // the hidden second info label
};
StripPlaces placeStrip(float windowWidth, int twipsPerPixel);

}  // namespace lesson::video
