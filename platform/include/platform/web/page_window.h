// A web view is drawn as a texture that its window composes with the window's
// other widgets. A window that gets its first web view once it is on the screen
// turns to that composition there and then, which the window system shows as a
// black frame of the whole window; a window composed so from its first show never
// turns.
#pragma once

#include "platform/export.h"

class QWidget;

namespace platform::web {

// The window that holds widget (the one it is put in later, for a widget without
// a parent yet) is composed as web views need from its first show on; a window
// holds one mark however many panes ask. A web pane does this for its own window;
// a widget whose panes are made after its window shows calls it when it is made.
// Without effect where windows show on no screen (the offscreen platform).
PLATFORM_API void composeForPages(QWidget& widget);

}  // namespace platform::web
