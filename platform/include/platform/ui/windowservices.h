// Window services addressed by integer window handle, for the libraries'
// exports that receive handles: drag strips, window shapes, finding a window
// by title, the close box, the mouse position and whether a user interface
// exists at all.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/export.h"
#include "platform/ui/messages.h"

namespace platform::ui {

// True when the process has a widget application (windows can be shown).
PLATFORM_API bool hasGui();

// The drag rule of a window by handle; false for an unknown handle or one that is no widget.
PLATFORM_API bool registerDragWindow(WindowHandle window, bool wheelKeys);
PLATFORM_API bool unregisterDragWindow(WindowHandle window);
// A rule with its own strip: presses with x <= maxX or y < maxY drag the window.
PLATFORM_API bool registerDragWindowWithEdge(WindowHandle window, int maxX, int maxY);

// Window shapes (client coordinates). False for an unknown handle.
PLATFORM_API bool restoreWindowShape(WindowHandle window);
PLATFORM_API bool addRectToShape(WindowHandle window, int left, int top, int right, int bottom);
PLATFORM_API bool subtractRectFromShape(WindowHandle window, int left, int top, int right, int bottom);
// Shapes the window after its painted client area, leaving out the pixels of
// one colour (0x00BBGGRR) at the left and right edges of each row.
PLATFORM_API bool traceWindowShape(WindowHandle window, std::uint32_t transparentBgr);

// The registered window whose title is exactly this UTF-8 text; 0 when none.
PLATFORM_API WindowHandle findWindowByTitle(std::string_view utf8Title);
// Switches a window's close box: while it is off the window has no close button
// and refuses the window manager's close requests (the program can still close
// it). Returns the previous setting; nullopt for an unknown handle or one that
// is no widget.
PLATFORM_API std::optional<bool> setCloseBox(WindowHandle window, bool enabled);
// The mouse position in screen coordinates; false without a screen.
PLATFORM_API bool cursorPosition(int& x, int& y);

}  // namespace platform::ui
