/*
 * Shows a window and holds the caller in a nested event loop until the window is hidden or
 * destroyed. A non-interactive run handles the pending events once and closes the window instead.
 */
#include "ui/windows/modal.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

#include <cstdlib>

namespace vtrmain {

bool isNonInteractive() {
    return std::getenv("CVN_NONINTERACTIVE") != nullptr;
}

void runModal(QWidget* window) {
    if (!window) return;
    QPointer<QWidget> guard(window);
    window->setWindowModality(Qt::ApplicationModal);
    // The caller keeps ownership, since forms may live on the stack; deletion on close would then
    // free them wrongly.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    if (isNonInteractive()) {
        QCoreApplication::processEvents();
        if (guard) window->close();
        return;
    }
    QEventLoop loop;
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    // Closing hides the window; watch for that as well.
    struct HideWatcher : QObject {
        QEventLoop* loop;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Hide) loop->quit();
            return false;
        }
    } watcher;
    watcher.loop = &loop;
    window->installEventFilter(&watcher);
    loop.exec();
    // The guard is null if the window was destroyed during the loop.
    if (guard) window->removeEventFilter(&watcher);
}

}  // namespace vtrmain
