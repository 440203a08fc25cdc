/*
 * Brings up the widget application and a private program folder for window benchmarks. The order
 * of the base classes matters: the environment is set and the application started before TempHome
 * is made and the constructor body runs.
 */
#include "window_bench.h"

#include <QEventLoop>
#include <QTimer>

#include <filesystem>

#include "platform/registry.h"
#include "qt_app.h"
#include "ui/core/globals.h"
#include "ui/windows/menuform.h"

namespace cvn::bench {

detail::WindowBenchApp::WindowBenchApp() {
    qputenv("CVN_MEDIA_OUTPUT", "null");
    qputenv("CVN_NONINTERACTIVE", "1");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");  // windows with web panes; a bench may run as root
    cvn::test::guiApp();
}

WindowBenchHome::WindowBenchHome(const WindowBenchSetup& setup) {
    platform::registry::reload();
    vtrmain::g_szAppName = vtrmain::kSettingsApplication;
    vtrmain::g_szAppPath = QString::fromStdString(home().string());
    for (const std::string& folder : setup.folders) std::filesystem::create_directories(path(folder));
    if (setup.menuForm) vtrmain::loadMenuForm();
}

double msSince(const QElapsedTimer& t) {
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

void pump(int ms) {
    QEventLoop loop;
    // The timer ends the loop, so a call takes about ms milliseconds even when no events are
    // pending.
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace cvn::bench
