// A real window manager on the test's display, for the tests of the sizes that a
// window manager or a tiling desktop gives a window: started by the test and ended
// (its own process) when the test is done; and a new size asked for from outside
// the program, as such a manager or a desktop tool asks for it.
#pragma once

#include <QProcess>
#include <QSize>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace cvn::test {

class WindowManager {
public:
    // Starts openbox on $DISPLAY.
    WindowManager();
    // Ends it and waits for it; the windows stay on the screen, unmanaged.
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // Waits (bounded) until it manages the screen; the failure says why not.
    ::testing::AssertionResult running(int timeoutMs = 10000);

private:
    QProcess process_;
};

// Asks the window system for this size of the window (a widget's winId()) from a
// display connection of its own: a window manager that runs decides what the
// window gets; without one the size is imposed.
void resizeFromOutside(quintptr window, QSize size);

}  // namespace cvn::test
