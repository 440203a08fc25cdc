#include "player/key_preview.h"

#include <QApplication>
#include <QKeyEvent>

namespace player {

KeyPreview::KeyPreview(QWidget& window, std::function<bool(QKeyEvent&)> handler)
    : window_(&window), handler_(std::move(handler)) {
    // The application sees a key at each widget it passes; watching there (rather than
    // on each child) also covers controls made after the window.
    qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview() {
    qApp->removeEventFilter(this);
}

bool KeyPreview::firstReceiver(const QWidget& widget) const {
    const QWidget* focus = QApplication::focusWidget();
    if (focus && focus->window() == window_) return &widget == focus;
    return &widget == window_;
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !window_ || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != window_ || !firstReceiver(*widget)) return false;
    if (skipped_ && (widget == skipped_ || skipped_->isAncestorOf(widget))) return false;
    return handler_(*static_cast<QKeyEvent*>(event));
}

}  // namespace player
