/*
 * Runs openbox as a child process and judges by a property on the X root window whether the screen
 * is managed. The constructor only launches it, so a test calls running() before relying on it.
 * That method and the destructor poll managed() through waitFor(), which keeps Qt's events
 * flowing. Resizing goes over a separate, short-lived connection.
 */
#include "window_manager.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

#include "qt_core_app.h"

namespace cvn::test {

namespace {

// True when a window manager has put its mark on the root window of $DISPLAY.
bool managed() {
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    // xcb_connect returns an object even on failure, and that object must be released too.
    if (xcb_connection_has_error(x)) {
        xcb_disconnect(x);
        return false;
    }
    const char* name = "_NET_SUPPORTING_WM_CHECK";
    // The 1 asks for the atom only if it already exists; otherwise the answer is XCB_ATOM_NONE and
    // no manager has set the property.
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        x, xcb_intern_atom(x, 1, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    bool found = false;
    if (atom && atom->atom != XCB_ATOM_NONE) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
        xcb_get_property_reply_t* property = xcb_get_property_reply(
            x, xcb_get_property(x, 0, screen->root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
        // One window id is 32 bits, so a set property has exactly 4 bytes.
        found = property && xcb_get_property_value_length(property) == 4;
        std::free(property);
    }
    std::free(atom);
    xcb_disconnect(x);
    return found;
}

}  // namespace

WindowManager::WindowManager() {
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.start("openbox", {"--sm-disable"});
}

WindowManager::~WindowManager() {
    // Also covers a process that never started or ended by itself.
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
    // The windows it let go of are the display's own again.
    waitFor([] { return !managed(); }, 5000);
}

::testing::AssertionResult WindowManager::running(int timeoutMs) {
    if (!process_.waitForStarted(timeoutMs))
        return ::testing::AssertionFailure()
               << "the window manager openbox did not start (" << process_.errorString().toStdString()
               << "); scripts/install-deps.sh installs it";
    // The wait also stops when openbox exits early, so managed() is asked again to tell the two
    // outcomes apart. Each of the two waits gets the full timeoutMs.
    if (!waitFor([this] { return managed() || process_.state() == QProcess::NotRunning; }, timeoutMs) ||
        !managed())
        return ::testing::AssertionFailure()
               << "the window manager openbox did not take the screen within " << timeoutMs << " ms";
    return ::testing::AssertionSuccess();
}

void resizeFromOutside(quintptr window, QSize size) {
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (!xcb_connection_has_error(x)) {
        // The values must follow the order of the mask bits, width before height.
        const uint32_t values[] = {static_cast<uint32_t>(size.width()), static_cast<uint32_t>(size.height())};
        xcb_configure_window(x, static_cast<xcb_window_t>(window),
                             XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
        // A round trip: the server has taken the request before the connection closes.
        std::free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));
    }
    xcb_disconnect(x);
}

}  // namespace cvn::test
