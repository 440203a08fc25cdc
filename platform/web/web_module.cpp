#include "web_module.h"

#include <QGuiApplication>
#include <QOpenGLContext>

#include "pane_engine.h"
#include "src/background_library.h"

QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();
QT_END_NAMESPACE

namespace platform::web {

namespace {

// The engine draws through an OpenGL context shared with Qt's, which must exist
// before the engine's libraries are loaded. Qt makes one with the application
// when asked (Qt::AA_ShareOpenGLContexts), but that costs every start the
// opening of the OpenGL driver; it is made here instead, on the loading thread,
// as the engine itself would make it, and lives as long as the process.
void shareOpenGlContext() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app || qt_gl_global_share_context()) return;
    auto* context = new QOpenGLContext;
    context->setFormat(QSurfaceFormat::defaultFormat());
    context->create();  // without OpenGL the engine draws in software
    context->moveToThread(app->thread());
    qt_gl_set_global_share_context(context);
}

const WebModule* module = nullptr;

// Pages are made while their view is off the screen (webpane.cpp); the engine
// would lower the priority of their process then, and a busy machine would make
// the learner wait for it.
void keepHiddenPagesAtFullSpeed() {
    constexpr char kFlags[] = "QTWEBENGINE_CHROMIUM_FLAGS";
    constexpr char kFlag[] = "--disable-renderer-backgrounding";
    QByteArray flags = qgetenv(kFlags);
    if (flags.contains(kFlag)) return;
    qputenv(kFlags, flags.isEmpty() ? QByteArray(kFlag) : flags + ' ' + kFlag);
}

// libvtrweb.so beside this library; CVN_WEB_LIBRARY names another (a test
// names a missing one to see a pane without its engine).
BackgroundLibrary& library() {
    [[maybe_unused]] static const bool flagged = (keepHiddenPagesAtFullSpeed(), true);
    static BackgroundLibrary instance(
        "libvtrweb.so", "CVN_WEB_LIBRARY",
        [](void* handle, QString& error) {
            WebModuleEntry entry = nullptr;
            if (!bindFunction(handle, kWebModuleEntry, entry, error)) return false;
            module = entry();
            return true;
        },
        shareOpenGlContext);
    return instance;
}

}  // namespace

void loadWebModuleInBackground() {
    // The opening makes its OpenGL context on the application's display: an
    // application that goes meanwhile (a learner who closes the program at once)
    // waits for it before it closes the display, or the opening faults on a
    // display that is gone.
    static bool waitsAtQuit = false;
    if (!waitsAtQuit && QCoreApplication::instance()) {
        waitsAtQuit = true;
        qAddPostRoutine([] { library().ready(); });
    }
    library().startLoading();
}

const WebModule* webModule() {
    return library().ready() ? module : nullptr;
}

bool webModuleOpened() {
    return library().opened();
}

QString webModuleError() {
    return library().error();
}

}  // namespace platform::web
