// Borderless windows are moved by a drag rule per window, registered and removed
// in any order (the platform keeps one rule per window), so unregistering one
// window never hands another window's state to it.
#include "window/window_exports.h"

#include <string>

#include "platform/canvas.h"
#include "platform/codepage.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/windowservices.h"

namespace {

// The sample that covers ASCII ascenders, descenders and Chinese characters.
const std::string& heightSample() {
    // The ANSI conversion runs once, on the first call. The string is static, so the string_view
    // vcGetStringHeight makes from it stays valid while the canvas measures.
    static const std::string sample = platform::codepage::utf8ToAnsi("ABClp我们");
    return sample;
}

// Flag 0 removes the window's rule and any other value registers one. Window 0 is refused before
// the platform is asked, and the result is 1 only when the platform reports success.
int setMoveRule(int window, int flag, int wheelFlag) {
    if (window == 0) return 0;
    if (flag == 0) return platform::ui::unregisterDragWindow(window) ? 1 : 0;
    return platform::ui::registerDragWindow(window, wheelFlag != 0) ? 1 : 0;
}

}  // namespace

CVN_EXPORT int CVN_STDCALL vcSetMoveWindowProc(int window, int flag) {
    return setMoveRule(window, flag, 0);
}

CVN_EXPORT int CVN_STDCALL vcSetMoveWindowProcEx(int window, int flag, int wheelFlag) {
    return setMoveRule(window, flag, wheelFlag);
}

// Removal uses the same platform call as setMoveRule, so flag 0 here also ends a rule set through
// vcSetMoveWindowProc, and the other way round.
CVN_EXPORT int CVN_STDCALL vcSetMoveWindowProcForLomvet(int window, int flag) {
    if (window == 0) return 0;
    if (flag == 0) return platform::ui::unregisterDragWindow(window) ? 1 : 0;
    return platform::ui::registerDragWindowWithEdge(window, 64, 8) ? 1 : 0;
}

CVN_EXPORT int CVN_STDCALL vcSetWebCtrlWndProc(int window, int flag) {
    // Our web panes cancel their context menu and key commands in the page
    // itself; the call only checks the handle.
    return platform::ui::isWindow(window) ? 1 : 0;
}

CVN_EXPORT int CVN_STDCALL vcRestoreWinRgn(int window) {
    return platform::ui::restoreWindowShape(window) ? 1 : 0;
}

CVN_EXPORT int CVN_STDCALL vcAddRectRgn(int window, int left, int top, int right, int bottom) {
    return platform::ui::addRectToShape(window, left, top, right, bottom) ? 1 : 0;
}

CVN_EXPORT int CVN_STDCALL vcSubstractRectRgn(int window, int left, int top, int right, int bottom) {
    return platform::ui::subtractRectFromShape(window, left, top, right, bottom) ? 1 : 0;
}

// Failure is -1 here, not the 0 of the other shape calls, so a plain truth test would take it for
// success. The first argument is ignored.
CVN_EXPORT int CVN_STDCALL vcMakeNoRegularWin(int, int window, int transparentColour) {
    return platform::ui::traceWindowShape(window, static_cast<std::uint32_t>(transparentColour)) ? 1 : -1;
}

// An unknown device context and null text both give 0, which a caller can't tell from the width of
// empty text.
CVN_EXPORT int CVN_STDCALL vcGetTextWidth(std::intptr_t dc, const char* text) {
    platform::canvas::Canvas* canvas = platform::canvas::canvasFor(dc);
    return canvas && text ? canvas->textWidth(text) : 0;
}

CVN_EXPORT int CVN_STDCALL vcGetStringWidth(std::intptr_t dc, const char* text) {
    return vcGetTextWidth(dc, text);
}

// Null text measures the sample line, giving a general line height for the current font; an empty
// string is not replaced and is measured as it is.
CVN_EXPORT int CVN_STDCALL vcGetStringHeight(std::intptr_t dc, const char* text) {
    platform::canvas::Canvas* canvas = platform::canvas::canvasFor(dc);
    if (!canvas) return 0;
    return canvas->textHeight(text ? std::string_view(text) : std::string_view(heightSample()));
}

CVN_EXPORT int CVN_STDCALL vcIfAltPressed() {
    return platform::ui::isAltPressed() ? 1 : 0;
}

CVN_EXPORT int CVN_STDCALL vcIfCtrlPressed() {
    return platform::ui::isCtrlPressed() ? 1 : 0;
}

CVN_EXPORT int CVN_STDCALL vcFindWindow(const char* title) {
    if (!title) return 0;
    return platform::ui::findWindowByTitle(platform::codepage::ansiToUtf8(title));
}

// Either pointer may be null. The outputs are written even when the call fails, so the result has
// to be checked before the position is used.
CVN_EXPORT int CVN_STDCALL vcGetMousePosition(int* x, int* y) {
    int px = 0, py = 0;
    const bool ok = platform::ui::cursorPosition(px, py);
    if (x) *x = px;
    if (y) *y = py;
    return ok ? 1 : 0;
}

// Draws rules at each multiple of step up to and including height: with step 20 and height 40 they
// lie at y 20 and 40, none at 0. A step of 0 or less is refused because the loop would never move
// down to its end.
CVN_EXPORT int CVN_STDCALL vcDrawLineBackground(std::intptr_t dc, int width, int height, int step,
                                                int colour) {
    platform::canvas::Canvas* canvas = platform::canvas::canvasFor(dc);
    if (!canvas || step <= 0) return 0;
    const auto oldColour = canvas->penColour();
    const int oldWidth = canvas->penWidth();
    canvas->setPen(static_cast<platform::canvas::Bgr>(colour), 1);
    for (int y = step; y <= height; y += step) canvas->drawLine(0, y, width, y);
    // The canvas belongs to the caller, whose later drawing relies on its own pen.
    canvas->setPen(oldColour, oldWidth);
    return 1;
}
