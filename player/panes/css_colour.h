// A colour of the display settings (blue, green, red, as the settings keep it)
// as the lesson pages' style sheets write it ("#RRGGBB").
#pragma once

#include <QString>

#include "ui/core/comfunctions.h"

namespace panes {

inline QString cssColour(int bgr) {
    return "#" + comFunctions::ColorToHtmlHex(bgr);
}

}  // namespace panes
