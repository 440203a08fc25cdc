// Plays the learner in a modal window: open() brings it up (a modal window runs
// its own loop there, or it comes later from a queued call); act(window) runs once
// a window of type W is visible, and the window is closed after it unless act did.
// The suite's non-interactive switch is off meanwhile, so the window really waits.
// Whatever happens in act (a failed assertion returns from it early), the window
// and every modal window opened over it are closed, so that the modal loop returns
// and the failure is reported. A window that never shows is a failure, reported at
// the time limit, when the modal windows opened since the watch began are closed:
// never a hang. Watches left when a test ends are closed then.
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "qt_core_app.h"

namespace cvn::test {

namespace modal_detail {

// Closes the modal windows that showed since `before`, innermost first. A dialog
// that will not close is rejected, any other window hidden, so its loop returns.
inline void closeModalsOpenedSince(const QSet<QWidget*>& before) {
    QWidget* last = nullptr;
    for (int i = 0; i < 32; ++i) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == last || before.contains(modal)) return;
        last = modal;
        modal->close();
        if (!modal->isVisible()) continue;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->hide();
    }
}

inline QSet<QWidget*> visibleModals() {
    QSet<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isModal()) shown.insert(w);
    return shown;
}

struct Watch {
    QSet<QWidget*> before;
    QTimer driver;
    QTimer deadline;
    QPointer<QWidget> window;
    bool answered = false;
    bool timedOut = false;
    bool finished = false;

    // Stops watching and closes what was opened meanwhile.
    void finish() {
        if (finished) return;
        finished = true;
        driver.stop();
        deadline.stop();
        if (window && window->isVisible()) window->close();
        closeModalsOpenedSince(before);
    }
};

inline std::vector<std::shared_ptr<Watch>>& pending() {
    static std::vector<std::shared_ptr<Watch>> watches;
    return watches;
}

inline void forget(const std::shared_ptr<Watch>& watch) {
    auto& all = pending();
    all.erase(std::remove(all.begin(), all.end(), watch), all.end());
}

// Finishes a watch from one of its own timers: the last hold on it goes on the
// next turn of the event loop, not while its timer still signals.
inline void release(const std::weak_ptr<Watch>& keep) {
    auto held = keep.lock();
    if (!held) return;
    held->finish();
    forget(held);
    QTimer::singleShot(0, qApp, [held] {});
}

// A test that ended while a watch still waited (it failed before opening its
// window) leaves nothing for the next test to meet.
class EndOfTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        const auto left = pending();
        for (const auto& watch : left) watch->finish();
        pending().clear();
    }
};

inline void closeLeftWatchesAtTestEnd() {
    static const bool installed = [] {
        ::testing::UnitTest::GetInstance()->listeners().Append(new EndOfTest);
        return true;
    }();
    (void)installed;
}

}  // namespace modal_detail

// Arms a watch: act runs once a visible window of type W shows, then that window
// and the modal windows opened over it are closed. Without one within timeoutMs the
// failure is reported and the modal windows opened since the watch began are closed.
template <typename W>
std::shared_ptr<modal_detail::Watch> whenModalShows(std::function<void(W&)> act, int timeoutMs = 10000) {
    modal_detail::closeLeftWatchesAtTestEnd();
    auto watch = std::make_shared<modal_detail::Watch>();
    watch->before = modal_detail::visibleModals();
    modal_detail::pending().push_back(watch);
    modal_detail::Watch* self = watch.get();
    watch->driver.setInterval(20);
    QObject::connect(&watch->driver, &QTimer::timeout, [self, act, keep = std::weak_ptr(watch)] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* window = dynamic_cast<W*>(w); window && window->isVisible()) {
                self->driver.stop();
                self->deadline.stop();
                self->window = window;
                self->answered = true;
                // From now on only what act opens over the window is its to close.
                self->before = modal_detail::visibleModals();
                self->before.remove(window);
                act(*window);
                modal_detail::release(keep);
                return;
            }
    });
    watch->deadline.setSingleShot(true);
    watch->deadline.setInterval(timeoutMs);
    QObject::connect(&watch->deadline, &QTimer::timeout, [self, timeoutMs, keep = std::weak_ptr(watch)] {
        self->timedOut = true;
        ADD_FAILURE() << "no " << typeid(W).name() << " window showed within " << timeoutMs
                      << " ms; the modal windows opened meanwhile were closed";
        modal_detail::release(keep);
    });
    watch->driver.start();
    watch->deadline.start();
    return watch;
}

template <typename W>
bool answerModal(const std::function<void()>& open, const std::function<void(W&)>& act,
                 int timeoutMs = 10000) {
    const QByteArray kept = qgetenv("CVN_NONINTERACTIVE");
    qunsetenv("CVN_NONINTERACTIVE");
    const auto watch = whenModalShows<W>(act, timeoutMs);
    open();
    waitFor([&] { return watch->finished; }, timeoutMs + 1000);
    watch->finish();
    modal_detail::forget(watch);
    if (!kept.isNull()) qputenv("CVN_NONINTERACTIVE", kept);
    return watch->answered;
}

// Answers the save dialog that open() brings up as the learner does: the name
// typed into the dialog's name box and accepted, or with an empty name the dialog
// cancelled. meanwhile, when given, runs first while the dialog shows. False when
// no save dialog showed.
inline bool answerSaveDialog(const std::function<void()>& open, const QString& name,
                             const std::function<void()>& meanwhile = {}, int timeoutMs = 10000) {
    return answerModal<QFileDialog>(
        open,
        [&](QFileDialog& dialog) {
            if (meanwhile) meanwhile();
            if (name.isEmpty()) {
                dialog.reject();
                return;
            }
            if (auto* edit = dialog.findChild<QLineEdit*>("fileNameEdit"))
                edit->setText(name);
            else
                dialog.selectFile(name);
            QMetaObject::invokeMethod(&dialog, "accept");  // a protected slot
        },
        timeoutMs);
}

}  // namespace cvn::test
