// A progress bar that the libraries move by window handle: the bar gets a handle
// in the platform's window table and takes PBM_SETRANGE (lParam: low word
// minimum, high word maximum) and PBM_SETPOS (wParam: position).
#pragma once

#include "platform/ui/messages.h"

class QProgressBar;

namespace recorder {

inline constexpr unsigned kPbmSetRange = 0x0401;
inline constexpr unsigned kPbmSetPos = 0x0402;

// Registers the bar (removed with it) and returns its handle.
platform::ui::WindowHandle attachProgressBarWindow(QProgressBar* bar);

}  // namespace recorder
