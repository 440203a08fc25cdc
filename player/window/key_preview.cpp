#include "player/window/key_preview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace player {

KeyPreview::KeyPreview(QWidget& window, Handler handler) : window_(window), handler_(std::move(handler)) {
    qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview() {
    qApp->removeEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease) lastKey_ = nullptr;
    if (!enabled_ || event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    if (static_cast<QWidget*>(watched)->window() != &window_) return false;
    // A key from the keyboard arrives as a spontaneous event at the focused widget
    // and climbs, the same event, to the parents that leave it unused; a web view
    // hands a key its page left unused to its parent again as a copy of its own.
    // Only the first arrival of a key from the keyboard is the learner's key.
    auto* key = static_cast<QKeyEvent*>(event);
    if (!event->spontaneous()) return false;
    if (key == lastKey_ && key->timestamp() == lastTimestamp_ && key->key() == lastCode_) return false;
    lastKey_ = key;
    lastTimestamp_ = key->timestamp();
    lastCode_ = key->key();
    return handler_(*key);
}

}  // namespace player
