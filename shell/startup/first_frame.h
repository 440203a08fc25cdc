// A step that waits for a window's first frame on screen: the window shows at
// once, and work that holds the window's thread starts only once it is drawn.
#pragma once

#include <QWidget>

#include <functional>

namespace vtrmain {

// Runs step from the event loop once the shown window has been exposed and
// drawn, or after timeoutMs when no exposure comes; never once the window is
// closed or gone.
void afterFirstFrame(QWidget* window, std::function<void()> step, int timeoutMs = 1000);

}  // namespace vtrmain
