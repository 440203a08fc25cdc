// The one application object of a GUI test executable.
#pragma once

#include <QApplication>

inline QApplication& guiApp() {
    static int argc = 1;
    static char name[] = "ui_gui_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}
