#include "ui/skin/minimum_size.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace comInterface {

namespace {

// Watches the window's sizes. A size below the minimum is asked back once, so that a
// window manager that keeps imposing it is not asked again and again; a window
// that fills a screen smaller than its minimum keeps filling it.
class MinimumSizeGuard : public QObject {
public:
    explicit MinimumSizeGuard(QWidget* window) : QObject(window), window_(window) { setObjectName(kName); }
    static constexpr const char* kName = "minimumSizeGuard";

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_ || event->type() != QEvent::Resize) return false;
        const QSize size = window_->size(), minimum = window_->minimumSize();
        const bool tooSmall = size.width() < minimum.width() || size.height() < minimum.height();
        if (!tooSmall) {
            asked_ = false;
        } else if (!asked_ && !(window_->windowState() &
                                (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))) {
            asked_ = true;
            QTimer::singleShot(0, window_, [window = window_] {
                window->resize(window->size().expandedTo(window->minimumSize()));
            });
        }
        return false;
    }

private:
    QWidget* window_;
    bool asked_ = false;
};

}  // namespace

void KeepMinimumSize(QWidget* window, QSize minimum) {
    if (!window) return;
    window->setMinimumSize(minimum);
    if (!window->findChild<QObject*>(MinimumSizeGuard::kName, Qt::FindDirectChildrenOnly))
        window->installEventFilter(new MinimumSizeGuard(window));
}

}  // namespace comInterface
