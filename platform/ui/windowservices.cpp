// Handle-based window services: the handle table gives the widget, Qt does the rest.
#include "platform/ui/windowservices.h"

#include <QApplication>
#include <QBitmap>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QPolygon>
#include <QRegion>
#include <QScreen>
#include <QWidget>

#include <vector>

#include "platform/ui/dragstrip.h"

namespace platform::ui {
namespace {

// Null both for a handle without an object and for an object that is not a widget, so callers need
// a single check.
QWidget* widgetOf(WindowHandle window) {
    return qobject_cast<QWidget*>(windowObject(window));
}

// The right and bottom edges lie just outside the rectangle, while QRect's two-point constructor
// takes the last point inside. Edges 0, 0, 10, 5 give corners (0, 0) and (9, 4): 10 wide, 5 high.
QRect fromEdges(int left, int top, int right, int bottom) {
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// The current shape: the window's mask, or its whole rectangle when it has none.
QRegion currentShape(QWidget* widget) {
    return widget->mask().isEmpty() ? QRegion(widget->rect()) : widget->mask();
}

// Refuses the window manager's close requests while the window's close box is off.
class CloseRefuser : public QObject {
public:
    // The widget owns the filter, and the object name is how setCloseBox finds it again to learn
    // that the box is off.
    explicit CloseRefuser(QWidget* widget) : QObject(widget) { setObjectName(kName); }
    static constexpr const char* kName = "cvnCloseRefuser";

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A spontaneous close comes from the window system; a close() made by the program is not
        // spontaneous and passes, so code can still close the window. Returning true keeps the
        // event from the widget.
        if (event->type() == QEvent::Close && event->spontaneous()) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

bool hasGui() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

bool registerDragWindow(WindowHandle window, bool wheelKeys) {
    QWidget* widget = widgetOf(window);
    return widget && registerDragWindow(widget, wheelKeys);
}

bool unregisterDragWindow(WindowHandle window) {
    QWidget* widget = widgetOf(window);
    if (!widget) return false;
    unregisterDragWindow(widget);
    return true;
}

// The test includes column maxX but not row maxY: with 10 and 20, the points (10, 300) and (300,
// 19) pass and (11, 20) does not.
bool registerDragWindowWithEdge(WindowHandle window, int maxX, int maxY) {
    QWidget* widget = widgetOf(window);
    return widget && registerDragWindow(widget, false, [maxX, maxY](QPoint at, QSize) {
               return at.x() <= maxX || at.y() < maxY;
           });
}

bool restoreWindowShape(WindowHandle window) {
    QWidget* widget = widgetOf(window);
    if (!widget) return false;
    widget->clearMask();
    return true;
}

bool addRectToShape(WindowHandle window, int left, int top, int right, int bottom) {
    QWidget* widget = widgetOf(window);
    if (!widget) return false;
    widget->setMask(currentShape(widget).united(fromEdges(left, top, right, bottom)));
    return true;
}

bool subtractRectFromShape(WindowHandle window, int left, int top, int right, int bottom) {
    QWidget* widget = widgetOf(window);
    if (!widget) return false;
    widget->setMask(currentShape(widget).subtracted(fromEdges(left, top, right, bottom)));
    return true;
}

// Each row counts from its first to its last pixel that differs from the transparent colour;
// transparent pixels between those two stay in the shape. When no pixel differs, the mask is left
// as it was.
bool traceWindowShape(WindowHandle window, std::uint32_t transparentBgr) {
    QWidget* widget = widgetOf(window);
    if (!widget) return false;
    // On a high-density screen grab() yields device pixels; scaling to the widget's size makes
    // image coordinates match mask coordinates.
    const QImage image = widget->grab().toImage().scaled(widget->size());
    if (image.isNull()) return false;
    const QRgb transparent =
        qRgb(transparentBgr & 0xFF, (transparentBgr >> 8) & 0xFF, (transparentBgr >> 16) & 0xFF);
    auto opaque = [&](int x, int y) { return (image.pixel(x, y) & 0xFFFFFF) != (transparent & 0xFFFFFF); };
    // The left edge top-down, then the right edge bottom-up: one polygon around the painted part.
    std::vector<QPoint> left, right;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (opaque(x, y)) {
                left.emplace_back(x, y);
                break;
            }
    for (int y = image.height() - 1; y >= 0; --y)
        for (int x = image.width() - 1; x >= 0; --x)
            if (opaque(x, y)) {
                // One past the last painted pixel, because a polygon's region leaves out its right
                // edge.
                right.emplace_back(x + 1, y);
                break;
            }
    if (left.empty() || right.empty()) return false;
    // Both points lie on the lowest painted row. Moving them down by one keeps that row inside the
    // polygon: if it is row 9, the polygon ends at 10.
    if (left.back().y() >= right.front().y()) {
        left.back().ry() += 1;
        right.front().ry() += 1;
    }
    QPolygon polygon;
    for (const QPoint& p : left) polygon << p;
    for (const QPoint& p : right) polygon << p;
    widget->setMask(QRegion(polygon, Qt::OddEvenFill));
    return true;
}

WindowHandle findWindowByTitle(std::string_view utf8Title) {
    if (!hasGui()) return 0;
    const QString title = QString::fromUtf8(utf8Title.data(), static_cast<qsizetype>(utf8Title.size()));
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->windowTitle() == title)
            if (WindowHandle handle = handleOf(widget)) return handle;
    return 0;
}

std::optional<bool> setCloseBox(WindowHandle window, bool enabled) {
    QWidget* widget = widgetOf(window);
    if (!widget) return std::nullopt;
    QObject* refuser = widget->findChild<QObject*>(CloseRefuser::kName, Qt::FindDirectChildrenOnly);
    const bool previous = refuser == nullptr;
    // Stopping here keeps at most one refuser per widget; a second one would survive the next
    // switch-on and go on refusing.
    if (previous == enabled) return previous;
    if (enabled) {
        widget->removeEventFilter(refuser);
        delete refuser;
    } else {
        widget->installEventFilter(new CloseRefuser(widget));
    }
    if (!(widget->windowFlags() & Qt::FramelessWindowHint)) {
        // Changing the decorations hides a shown window: show it again.
        const bool visible = widget->isVisible();
        // CustomizeWindowHint makes Qt take the title bar's parts from the flags one by one, so
        // the close button alone can be left out. Frameless windows rely on the refuser only.
        Qt::WindowFlags flags = widget->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint;
        flags.setFlag(Qt::WindowCloseButtonHint, enabled);
        widget->setWindowFlags(flags);
        if (visible) widget->show();
    }
    return previous;
}

// On false, x and y keep the caller's values.
bool cursorPosition(int& x, int& y) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()) || !QGuiApplication::primaryScreen())
        return false;
    const QPoint at = QCursor::pos();
    x = at.x();
    y = at.y();
    return true;
}

}  // namespace platform::ui
