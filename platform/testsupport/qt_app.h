// The one widget application of a test executable, in the programs' Chinese
// locale, and waiting on the event loop for a condition (media, timers and queued
// calls run meanwhile).
#pragma once

#include <QApplication>

#include "platform/ui/chinese_locale.h"
#include "qt_core_app.h"

namespace cvn::test {

inline QApplication& guiApp() {
    static int argc = 1;
    static char name[] = "cvn_test";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = [] {
        auto* app = new QApplication(argc, argv);
        platform::ui::useChineseLocale();  // as every program's start does
        return app;
    }();
    return *instance;
}

}  // namespace cvn::test
