// The process-wide window table. Handlers are looked up at delivery time, so a
// message queued for a window that closed meanwhile is simply dropped.
#include "platform/ui/messages.h"

#include "platform/ui/titles.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QThread>

#include <map>
#include <memory>
#include <mutex>

namespace platform::ui {
namespace {

struct Table {
    std::mutex mutex;
    WindowHandle next = 1;
    // shared_ptr so a handler being called survives its own unregistration.
    std::map<WindowHandle, std::shared_ptr<MessageHandler>> handlers;
    std::map<WindowHandle, QPointer<QObject>> owners;
};

Table& table() {
    static Table instance;
    return instance;
}

std::shared_ptr<MessageHandler> handlerFor(WindowHandle window) {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    auto it = t.handlers.find(window);
    return it == t.handlers.end() ? nullptr : it->second;
}

}  // namespace

WindowHandle registerWindow(MessageHandler handler, QObject* owner) {
    Table& t = table();
    WindowHandle window;
    {
        std::lock_guard lock(t.mutex);
        window = t.next++;
        t.handlers[window] = std::make_shared<MessageHandler>(std::move(handler));
        if (owner) t.owners[window] = owner;
    }
    if (owner) QObject::connect(owner, &QObject::destroyed, [window] { unregisterWindow(window); });
    return window;
}

void unregisterWindow(WindowHandle window) {
    std::shared_ptr<MessageHandler> dropped;  // destroyed outside the lock
    {
        Table& t = table();
        std::lock_guard lock(t.mutex);
        auto it = t.handlers.find(window);
        if (it == t.handlers.end()) return;
        dropped = std::move(it->second);
        t.handlers.erase(it);
        t.owners.erase(window);
    }
    withdrawTitles(window);  // a closed window is no longer found by its title
}

QObject* windowObject(WindowHandle window) {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    auto it = t.owners.find(window);
    return it == t.owners.end() ? nullptr : it->second.data();
}

WindowHandle handleOf(const QObject* owner) {
    if (!owner) return 0;
    Table& t = table();
    std::lock_guard lock(t.mutex);
    for (const auto& [window, object] : t.owners)
        if (object.data() == owner) return window;
    return 0;
}

bool isWindow(WindowHandle window) {
    return handlerFor(window) != nullptr;
}

bool postMessage(WindowHandle window, unsigned message, MessageParam wParam, MessageParam lParam) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || !isWindow(window)) return false;
    return QMetaObject::invokeMethod(
        app,
        [window, message, wParam, lParam] {
            if (auto handler = handlerFor(window)) (*handler)(message, wParam, lParam);
        },
        Qt::QueuedConnection);
}

MessageResult sendMessage(WindowHandle window, unsigned message, MessageParam wParam, MessageParam lParam) {
    auto handler = handlerFor(window);
    if (!handler) return 0;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) return (*handler)(message, wParam, lParam);
    MessageResult result = 0;
    QMetaObject::invokeMethod(
        app, [&] { result = (*handler)(message, wParam, lParam); }, Qt::BlockingQueuedConnection);
    return result;
}

}  // namespace platform::ui
