// The suite's rounding of figures to whole numbers: the nearest, halves to the
// even neighbour, as every layout, time, zoom and offset of the windows rounds.
#pragma once

#include <cmath>

namespace cvn {

// Under the default rounding mode (to nearest) nearbyint takes halves to even.
inline int roundHalfEven(double value) {
    return static_cast<int>(std::nearbyint(value));
}

}  // namespace cvn
