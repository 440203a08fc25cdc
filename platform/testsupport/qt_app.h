// The one widget application of a test executable, and waiting on the event
// loop for a condition (media, timers and queued calls run meanwhile).
#pragma once

#include <QApplication>

#include "qt_core_app.h"

namespace cvn::test {

inline QApplication& guiApp() {
    static int argc = 1;
    static char name[] = "cvn_test";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

}  // namespace cvn::test
