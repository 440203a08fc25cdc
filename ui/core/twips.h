// Window layouts are designed in twips, 15 to a logical pixel on the design grid:
// design distances as pixels and back, and a design distance for a screen with
// another number of twips a pixel.
#pragma once

#include "ui/core/rounding.h"

namespace cvn {

inline constexpr int kTwipsPerPixel = 15;

// A design distance in twips as logical pixels (nearest, halves to even).
inline int twipsToPixels(double twips) {
    return roundHalfEven(twips / kTwipsPerPixel);
}
inline constexpr int pixelsToTwips(int pixels) {
    return pixels * kTwipsPerPixel;
}

// A design distance (twips on the 15-a-pixel grid) in the twips of a screen with
// twipsPerPixel twips a pixel (nearest, halves to even).
inline int scaleTwips(double designTwips, double twipsPerPixel) {
    return roundHalfEven(designTwips / kTwipsPerPixel * twipsPerPixel);
}

}  // namespace cvn
