// Input as the learner gives it. Keys go to the widget that has the keyboard focus
// after a real start of the window, clicks go to the widget that lies at the place
// the learner clicks; a test then checks the effect and that nothing else moved.
#pragma once

#include <QApplication>
#include <QHash>
#include <QMouseEvent>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include "qt_core_app.h"

namespace cvn::test {

// Shows the window, raises it and waits (bounded) until it is the active window,
// so that the keyboard focus is where the window's own start put it.
inline ::testing::AssertionResult startWindow(QWidget& window, int timeoutMs = 10000) {
    window.show();
    window.raise();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    if (!waitFor([&] { return window.isVisible() && QApplication::activeWindow() == window.window(); },
                 timeoutMs))
        return ::testing::AssertionFailure()
               << "the window " << window.objectName().toStdString() << " never became active";
    return ::testing::AssertionSuccess();
}

// The widget that has the keyboard focus, or nullptr.
inline QWidget* focused() {
    return QApplication::focusWidget();
}

inline std::string describe(const QWidget* w) {
    if (!w) return "(none)";
    const QString name = w->objectName().isEmpty() ? QString("<unnamed>") : w->objectName();
    return (name + " (" + w->metaObject()->className() + ")").toStdString();
}

// Types key (press and release, with its text) into the widget that has the focus,
// as the keyboard does: shortcuts, event filters and the focus widget see it.
inline ::testing::AssertionResult keyToFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = focused();
    if (!target) return ::testing::AssertionFailure() << "no widget has the keyboard focus";
    QTest::keyClick(target, key, modifiers);
    return ::testing::AssertionSuccess();
}

// Types text, a character at a time, into the widget that has the focus.
inline ::testing::AssertionResult typeToFocus(const QString& text) {
    QWidget* target = focused();
    if (!target) return ::testing::AssertionFailure() << "no widget has the keyboard focus";
    QTest::keyClicks(target, text);
    return ::testing::AssertionSuccess();
}

// The visible widget a mouse press at target's point `at` (its own coordinates;
// the middle when omitted) reaches: the topmost one there, as the window system finds it.
inline QWidget* widgetUnder(QWidget& target, QPoint at) {
    return QApplication::widgetAt(target.mapToGlobal(at));
}

// Clicks target as the learner does: at its place on screen, which must reach target
// itself (or a child of it), not another widget lying over it.
inline ::testing::AssertionResult clickOn(QWidget& target, Qt::MouseButton button = Qt::LeftButton,
                                          Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                                          QPoint at = QPoint(-1, -1)) {
    if (!target.isVisible()) return ::testing::AssertionFailure() << describe(&target) << " is not visible";
    if (at == QPoint(-1, -1)) at = target.rect().center();
    QWidget* hit = widgetUnder(target, at);
    if (hit != &target && !(hit && target.isAncestorOf(hit)))
        return ::testing::AssertionFailure()
               << "a click on " << describe(&target) << " at its place reaches " << describe(hit);
    QWidget* receiver = hit ? hit : &target;
    QTest::mouseClick(receiver, button, modifiers, receiver->mapFrom(&target, at));
    return ::testing::AssertionSuccess();
}

// The widget a double click on target at `at` reaches (target or a child of it); a
// failure when another widget lies over it there.
inline ::testing::AssertionResult doubleClickReaches(QWidget& target, QPoint at, QWidget*& receiver) {
    QWidget* hit = widgetUnder(target, at);
    if (hit != &target && !(hit && target.isAncestorOf(hit)))
        return ::testing::AssertionFailure()
               << "a double click on " << describe(&target) << " reaches " << describe(hit);
    receiver = hit ? hit : &target;
    return ::testing::AssertionSuccess();
}

// Double-clicks target at its place, under the same rule as clickOn, in the events
// the window system gives: a press and release, then the second press as a double
// click and its release (an item view takes a double click only after its press).
inline ::testing::AssertionResult doubleClickOn(QWidget& target, QPoint at = QPoint(-1, -1)) {
    if (at == QPoint(-1, -1)) at = target.rect().center();
    QWidget* receiver = nullptr;
    if (auto reached = doubleClickReaches(target, at, receiver); !reached) return reached;
    const QPoint local = receiver->mapFrom(&target, at);
    QTest::mouseClick(receiver, Qt::LeftButton, Qt::NoModifier, local);
    QTest::mouseDClick(receiver, Qt::LeftButton, Qt::NoModifier, local);
    QTest::mouseRelease(receiver, Qt::LeftButton, Qt::NoModifier, local);
    return ::testing::AssertionSuccess();
}

// Turns the mouse wheel over target's point `at` (its own coordinates). The event
// goes to the widget lying there; unlike the window system's, Qt does not pass a
// test's wheel event on to the parents, so the widget there must take it.
inline ::testing::AssertionResult wheelOn(QWidget& target, QPoint at, int delta) {
    const QPoint global = target.mapToGlobal(at);
    QWidget* hit = QApplication::widgetAt(global);
    if (hit != &target && !(hit && target.isAncestorOf(hit)))
        return ::testing::AssertionFailure()
               << "the wheel over " << describe(&target) << " reaches " << describe(hit);
    QWheelEvent wheel(QPointF(hit->mapFromGlobal(global)), QPointF(global), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(hit, &wheel);
    return ::testing::AssertionSuccess();
}

// Double-clicks target at its place as a mouse does, press and release twice in
// quick succession (timestamps 10 ms apart), under the same rule as clickOn. For
// surfaces that count clicks by the events' times, such as a web page, where the
// test library's double click spaces its events apart.
inline ::testing::AssertionResult quickDoubleClickOn(QWidget& target, QPoint at = QPoint(-1, -1)) {
    if (at == QPoint(-1, -1)) at = target.rect().center();
    QWidget* receiver = nullptr;
    if (auto reached = doubleClickReaches(target, at, receiver); !reached) return reached;
    const QPointF local = receiver->mapFrom(&target, at);
    const QPointF global = receiver->mapToGlobal(local);
    static quint64 clock = 1;
    clock += 100000;  // far from the last press of any earlier click
    for (int i = 0; i < 2; ++i) {
        QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        press.setTimestamp(clock += 10);
        QApplication::sendEvent(receiver, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        release.setTimestamp(clock += 10);
        QApplication::sendEvent(receiver, &release);
    }
    return ::testing::AssertionSuccess();
}

// Where each visible widget of a window lies (in the window's coordinates), to
// check after an action that nothing moved.
class Placement {
public:
    explicit Placement(QWidget& window) : window_(&window) { places_ = read(window); }

    // The widgets that moved, appeared or vanished since the placement was taken.
    QStringList moved() const {
        QStringList out;
        if (!window_) return {"the window is gone"};
        const QHash<QWidget*, QRect> now = read(*window_);
        for (auto it = places_.cbegin(); it != places_.cend(); ++it) {
            const auto found = now.find(it.key());
            if (found == now.cend())
                out << QString::fromStdString(describe(it.key())) + " vanished";
            else if (*found != it.value())
                out << QString::fromStdString(describe(it.key())) + " moved";
        }
        return out;
    }

private:
    static QHash<QWidget*, QRect> read(QWidget& window) {
        QHash<QWidget*, QRect> places;
        for (QWidget* w : window.findChildren<QWidget*>())
            if (w->isVisible() && w->window() == &window)
                places.insert(w, QRect(w->mapTo(&window, QPoint(0, 0)), w->size()));
        return places;
    }

    QPointer<QWidget> window_;
    QHash<QWidget*, QRect> places_;
};

inline ::testing::AssertionResult nothingMoved(const Placement& before) {
    const QStringList moved = before.moved();
    if (moved.isEmpty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << moved.join(", ").toStdString();
}

}  // namespace cvn::test
