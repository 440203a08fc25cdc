// The one core application of a test executable without widgets, and waiting
// on the event loop for a condition (timers, queued calls and capture buffers
// run meanwhile). Works the same under a widget application.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <functional>

namespace cvn::test {

inline QCoreApplication& coreApp() {
    static int argc = 1;
    static char name[] = "cvn_test";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication* existing = QCoreApplication::instance()) return *existing;
    static QCoreApplication* instance = new QCoreApplication(argc, argv);
    return *instance;
}

// Processes events until done() holds; false when timeoutMs passed first.
inline bool waitFor(const std::function<bool()>& done, int timeoutMs = 5000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

// Processes events for ms milliseconds.
inline void pump(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
}

}  // namespace cvn::test
