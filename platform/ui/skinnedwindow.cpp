#include "platform/ui/skinnedwindow.h"

#include <QLayout>
#include <QPainter>
#include <QStyleOption>
#include <QTimer>

namespace platform::ui {

SkinnedWindow::SkinnedWindow(QWidget* parent, Qt::WindowFlags extraFlags)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | extraFlags) {
    setAttribute(Qt::WA_StyledBackground, true);
    handle_ = registerWindow(
        [this](unsigned m, MessageParam w, MessageParam l) { return handleMessage(m, w, l); }, this);
}

SkinnedWindow::~SkinnedWindow() {
    unregisterWindow(handle_);
}

void SkinnedWindow::prepareShowing() {
    QTimer::singleShot(0, this, [this] {
        if (isVisible()) return;
        ensurePolished();
        if (QLayout* own = layout()) own->activate();
        winId();
    });
}

MessageResult SkinnedWindow::handleMessage(unsigned, MessageParam, MessageParam) {
    return 0;
}

void SkinnedWindow::paintEvent(QPaintEvent*) {
    // Honour style sheets, then draw a thin frame: without a system frame the
    // window would otherwise melt into whatever lies behind it.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace platform::ui
