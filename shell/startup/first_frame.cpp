#include "shell/startup/first_frame.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace vtrmain {

namespace {

constexpr int kFrameMs = 16;

// Watches the window's exposure; the step runs after the event that draws it.
class FirstFrameWatch : public QObject {
public:
    FirstFrameWatch(QWidget* window, std::function<void()> step, int timeoutMs)
        : QObject(window), window_(window), step_(std::move(step)) {
        if (QWindow* handle = window->windowHandle()) handle->installEventFilter(this);
        QTimer::singleShot(timeoutMs, this, [this] { runOnce(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            // After a frame's time: the exposure is drawn, and the event loop, waiting
            // meanwhile, has sent the picture to the display before the step holds the thread.
            QTimer::singleShot(kFrameMs, this, [this] { runOnce(); });
        }
        return false;
    }

private:
    void runOnce() {
        // A window closed meanwhile has nothing left to do.
        if (done_ || !window_ || !window_->isVisible()) return;
        done_ = true;
        const std::function<void()> step = std::move(step_);
        deleteLater();
        step();
    }

    QPointer<QWidget> window_;
    std::function<void()> step_;
    bool done_ = false;
};

}  // namespace

void afterFirstFrame(QWidget* window, std::function<void()> step, int timeoutMs) {
    if (!window) return;
    new FirstFrameWatch(window, std::move(step), timeoutMs);
}

}  // namespace vtrmain
