/*
 * Watches the X server for windows that other programs map, and sends mouse clicks to the screen.
 * The constructor asks for the root window's events, nextWindow takes them from the queue in
 * order, and click uses two XTEST functions looked up at run time. Maps queue up from construction
 * on, so the object must exist before the watched program starts.
 */
#include "x_desktop.h"

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <poll.h>

#include <chrono>

namespace cvn::test {

namespace {

// A window that goes between its mapping and our question about it is no fault.
int ignoreErrors(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

XDesktop::XDesktop() {
    XSetErrorHandler(ignoreErrors);
    display_ = XOpenDisplay(nullptr);
    if (!display_) return;
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    // Waits until the server has handled the request above; a window mapped right after
    // construction could otherwise go unnoticed.
    XSync(display_, False);
    // The extension's library is there at run time only; its two calls are looked up.
    xtest_ = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!xtest_) return;
    fakeMotion_ = reinterpret_cast<decltype(fakeMotion_)>(dlsym(xtest_, "XTestFakeMotionEvent"));
    fakeButton_ = reinterpret_cast<decltype(fakeButton_)>(dlsym(xtest_, "XTestFakeButtonEvent"));
    // ready() tests only the button function, so it is cleared when the motion function is
    // missing, which keeps click from calling a null pointer.
    if (!fakeMotion_) fakeButton_ = nullptr;
}

XDesktop::~XDesktop() {
    // The display closes first, since libXtst may have hung a close hook on it that must still be
    // loaded.
    if (display_) XCloseDisplay(display_);
    if (xtest_) dlclose(xtest_);
}

std::optional<QRect> XDesktop::nextWindow(QSize min, int timeoutMs) {
    if (!display_) return std::nullopt;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Clock::now() < end) {
        // XNextEvent would block on an empty queue, past any timeout. Polling for 20 ms at most
        // lets the loop check its deadline again.
        if (XPending(display_) == 0) {
            pollfd fd{ConnectionNumber(display_), POLLIN, 0};
            poll(&fd, 1, 20);
            continue;
        }
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type != MapNotify || event.xmap.override_redirect) continue;
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display_, event.xmap.window, &attributes)) continue;
        if (attributes.width < min.width() || attributes.height < min.height()) continue;
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(display_, event.xmap.window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
        return QRect(x, y, attributes.width, attributes.height);
    }
    return std::nullopt;
}

void XDesktop::click(QPoint point) {
    if (!ready()) return;
    fakeMotion_(display_, -1, point.x(), point.y(), CurrentTime);
    fakeButton_(display_, Button1, True, CurrentTime);
    fakeButton_(display_, Button1, False, CurrentTime);
    XFlush(display_);
}

}  // namespace cvn::test
