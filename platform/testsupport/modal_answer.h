// Plays the learner in a modal window: open() brings it up (a modal window runs
// its own loop there, or it comes later from a queued call); act(window) runs once
// a window of type W is visible, and the window is closed after it unless act did.
// The suite's non-interactive switch is off meanwhile, so the window really waits.
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QTimer>
#include <QWidget>

#include <functional>

#include "qt_core_app.h"

namespace cvn::test {

template <typename W>
bool answerModal(const std::function<void()>& open, const std::function<void(W&)>& act,
                 int timeoutMs = 10000) {
    const QByteArray kept = qgetenv("CVN_NONINTERACTIVE");
    qunsetenv("CVN_NONINTERACTIVE");
    bool answered = false;
    QTimer driver;
    driver.setInterval(20);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* window = dynamic_cast<W*>(w); window && window->isVisible()) {
                driver.stop();
                answered = true;
                act(*window);
                if (window->isVisible()) window->close();
                return;
            }
    });
    driver.start();
    open();
    waitFor([&] { return answered; }, timeoutMs);
    if (!kept.isNull()) qputenv("CVN_NONINTERACTIVE", kept);
    return answered;
}

}  // namespace cvn::test
