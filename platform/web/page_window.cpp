// A hidden OpenGL widget is what tells Qt, when it makes a window, that the window
// composes textures: it is never shown, so it makes no OpenGL context of its own.
#include "platform/web/page_window.h"

#include <QGuiApplication>
#include <QOpenGLWidget>

namespace platform::web {

namespace {

constexpr char kMarkName[] = "cvnComposedForPages";

}  // namespace

void composeForPages(QWidget& widget) {
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) return;
    // One mark a window: the panes of a window that holds one already need none.
    if (widget.window()->findChild<QOpenGLWidget*>(kMarkName)) return;
    auto* mark = new QOpenGLWidget(&widget);
    mark->setObjectName(kMarkName);
    mark->hide();
}

}  // namespace platform::web
