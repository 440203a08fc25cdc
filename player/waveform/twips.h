// Layout distances of the player windows are designed in twips at 15 twips per
// logical pixel; these helpers turn design distances into pixels and back.
#pragma once

#include "player/core/waveform_window.h"

namespace player {

inline constexpr int kTwipsPerPixel = 15;

// A design distance in twips as logical pixels (nearest, halves to even).
inline int twipsToPixels(double twips) {
    return roundHalfEven(twips / kTwipsPerPixel);
}
inline constexpr int pixelsToTwips(int pixels) {
    return pixels * kTwipsPerPixel;
}

}  // namespace player
