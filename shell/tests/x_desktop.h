// Another process's windows on the test's X display, met as the learner meets
// them: the moment a window of that size is mapped (watched from before the
// process starts) and a click of the mouse at a place of the screen (XTEST).
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

struct _XDisplay;

namespace cvn::test {

class XDesktop {
public:
    XDesktop();  // on $DISPLAY
    ~XDesktop();
    XDesktop(const XDesktop&) = delete;
    XDesktop& operator=(const XDesktop&) = delete;

    // False when the display or its XTEST extension could not be reached.
    bool ready() const { return display_ != nullptr && fakeButton_ != nullptr; }
    // The screen place of the next top-level window mapped from now on that is at
    // least min in size, within timeoutMs; nullopt when none is.
    std::optional<QRect> nextWindow(QSize min, int timeoutMs);
    // Moves the pointer to point and clicks the left button there.
    void click(QPoint point);

private:
    _XDisplay* display_ = nullptr;
    void* xtest_ = nullptr;
    int (*fakeMotion_)(_XDisplay*, int, int, int, unsigned long) = nullptr;
    int (*fakeButton_)(_XDisplay*, unsigned, int, unsigned long) = nullptr;
};

}  // namespace cvn::test
