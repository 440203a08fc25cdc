// Progress reports to a caller's progress bar window: range 0 to 100 once, then positions.
#pragma once

#include "platform/ui/messages.h"

namespace cvn::sound {

inline constexpr unsigned kPbmSetRange = 0x401;
inline constexpr unsigned kPbmSetPos = 0x402;

// A window of 0 means no progress bar.
inline void progressRange(int window) {
    if (window) platform::ui::sendMessage(window, kPbmSetRange, 0, 100 << 16);
}
inline void progressPosition(int window, int percent) {
    if (window) platform::ui::sendMessage(window, kPbmSetPos, percent, 0);
}

}  // namespace cvn::sound
