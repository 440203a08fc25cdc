// The drag rule is an event filter on the window itself, so rules never depend on
// each other and a destroyed window simply takes its rule with it.
#include "platform/ui/dragstrip.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <array>

namespace platform::ui {
namespace {

// A strip starts at the client area's top left corner. The flag widthFromClient, not the sign of
// width, decides whether width is added to the client width or taken as it is.
struct StripRule {
    const char* titlePart;
    int height;  // -1: the full client height
    int width;   // negative: client width plus this value
    bool widthFromClient;
};

// Tested in order; the first title part that the title contains decides.
constexpr std::array kStrips = {
    StripRule{"Dialog", 30, -35, true},
    StripRule{"CorvaneDalmere", 21, 507, false},
    StripRule{"Tamrik", 60, 715, false},
    StripRule{"Lomvet", -1, 68, false},
    StripRule{"Garnick", 40, 400, false},
    StripRule{"Corvane英语Pendrow", 40, 465, false},
    StripRule{"Corvane英语Mirelle", 40, 900, false},
    StripRule{"Tarquel", 40, 850, false},
    StripRule{"Tovasco-目录", 70, 740, false},
    StripRule{"Tovasco", 30, 686, false},
    StripRule{"Corvane超级Vantor", 30, 686, false},
    StripRule{"Corvane软件复读机", 30, 686, false},
    StripRule{"CorvaneBrellin", 30, 686, false},
    StripRule{"Ondrel", 30, 686, false},
    StripRule{"CorvaneSorvel", 30, 222, false},
    StripRule{"《Ostrel》", 30, 686, false},
    StripRule{"Quillet", 30, 686, false},
    StripRule{"英语Dravel", 30, 686, false},
};

// Child of the window it filters, so Qt deletes it along with the window and window_ stays valid
// for the filter's life.
class DragFilter : public QObject {
public:
    static constexpr const char* kName = "cvn-drag-strip";
    DragFilter(QWidget* window, bool wheelKeys, std::function<bool(QPoint, QSize)> inStrip)
        : QObject(window), window_(window), wheelKeys_(wheelKeys), inStrip_(std::move(inStrip)) {
        setObjectName(kName);
    }

    // Returning true keeps the event from the window. A release only ends the drag and is passed
    // on, so the window still sees it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_) return false;
        switch (event->type()) {
            case QEvent::MouseButtonPress:
                return press(static_cast<QMouseEvent*>(event));
            case QEvent::MouseMove:
                return move(static_cast<QMouseEvent*>(event));
            case QEvent::MouseButtonRelease:
                dragging_ = false;
                return false;
            case QEvent::Wheel:
                return wheel(static_cast<QWheelEvent*>(event));
            default:
                return false;
        }
    }

private:
    bool press(QMouseEvent* event) {
        if (event->button() != Qt::LeftButton) return false;
        const QPoint at = event->position().toPoint();
        // A caller's own test replaces the table entirely. Title and size are read at each press,
        // so a renamed or resized window follows its new strip at once.
        const bool inside =
            inStrip_ ? inStrip_(at, window_->size())
                     : captionStrip(window_->windowTitle(), window_->width(), window_->height()).contains(at);
        if (!inside) return false;
        // The window manager moves the window when it can; otherwise we follow the mouse.
        QWindow* handle = window_->window()->windowHandle();
        // After a successful start the window manager owns the drag and dragging_ stays false. The
        // handle is null while the window has no native counterpart.
        if (handle && handle->startSystemMove()) return true;
        dragging_ = true;
        // The offset keeps the grabbed point under the mouse. A press at (500, 300) on a window at
        // (420, 280) stores (80, 20); moving the mouse to (510, 305) then puts the window at (430,
        // 285).
        grabOffset_ = event->globalPosition().toPoint() - window_->window()->pos();
        return true;
    }

    bool move(QMouseEvent* event) {
        // The button state is tested too, so a release that never reached this filter cannot leave
        // the window stuck to the mouse.
        if (!dragging_ || !(event->buttons() & Qt::LeftButton)) return false;
        window_->window()->move(event->globalPosition().toPoint() - grabOffset_);
        return true;
    }

    bool wheel(QWheelEvent* event) {
        if (!wheelKeys_) return false;
        const int key = event->angleDelta().y() > 0 ? Qt::Key_F11 : Qt::Key_F12;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        // sendEvent delivers before it returns and takes no ownership, so the event may live on
        // the stack. It passes this filter again and falls through the default case.
        QApplication::sendEvent(window_, &press);
        return true;
    }

    QWidget* window_;
    bool wheelKeys_;
    std::function<bool(QPoint, QSize)> inStrip_;
    bool dragging_ = false;
    // Meaningful only while dragging_ is true.
    QPoint grabOffset_;
};

// Found by name: the filter has no meta-object of its own, so a typed search
// would take any child object for it.
DragFilter* filterOf(const QWidget* window) {
    if (!window) return nullptr;
    // Only direct children are searched, so the filter of a nested widget is not mistaken for this
    // window's. The cast turns down another object that bears the same name.
    return dynamic_cast<DragFilter*>(
        window->findChild<QObject*>(DragFilter::kName, Qt::FindDirectChildrenOnly));
}

}  // namespace

// A title containing "Dialog" in a client area 400 wide gives a strip of 365 by 30. At a width of
// 35 nothing is left, and the empty rectangle contains no point. A title that matches no rule
// gives the same.
QRect captionStrip(const QString& title, int clientWidth, int clientHeight) {
    // Table order matters where one part contains another: "Tovasco-目录" must stand before
    // "Tovasco", or its 740 by 70 strip would never be chosen.
    for (const StripRule& rule : kStrips) {
        if (!title.contains(QString::fromUtf8(rule.titlePart))) continue;
        const int height = rule.height < 0 ? clientHeight : rule.height;
        const int width = rule.widthFromClient ? clientWidth + rule.width : rule.width;
        return width > 0 && height > 0 ? QRect(0, 0, width, height) : QRect();
    }
    return {};
}

bool registerDragWindow(QWidget* window, bool wheelKeys) {
    return registerDragWindow(window, wheelKeys, nullptr);
}

// Removes an earlier filter first, so a window has at most one and the latest arguments hold. An
// empty inStrip means the title table decides.
bool registerDragWindow(QWidget* window, bool wheelKeys, std::function<bool(QPoint, QSize)> inStrip) {
    if (!window) return false;
    unregisterDragWindow(window);
    auto* filter = new DragFilter(window, wheelKeys, std::move(inStrip));
    window->installEventFilter(filter);
    return true;
}

// Does nothing for a null window or one without a filter, as filterOf returns null for both.
void unregisterDragWindow(QWidget* window) {
    if (DragFilter* filter = filterOf(window)) {
        window->removeEventFilter(filter);
        delete filter;
    }
}

bool isDragWindow(const QWidget* window) {
    return filterOf(window) != nullptr;
}

}  // namespace platform::ui
