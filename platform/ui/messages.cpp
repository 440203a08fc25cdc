// The process-wide window table. Handlers and filters are looked up at delivery
// time, so a message queued for a window that closed meanwhile is simply dropped.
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
#include <utility>
#include <vector>

#include "platform/ui/messagefilters.h"

namespace platform::ui {
namespace {

// The filter is shared so that one being called survives its own removal.
struct InstalledFilter {
    FilterId id;
    std::shared_ptr<MessageFilter> filter;
};

// The mutex guards all members. A window exists exactly as long as it has an entry in handlers.
// Handles and filter ids count up from 1 and are not reused, which leaves 0 free to mean none.
struct Table {
    std::mutex mutex;
    WindowHandle next = 1;
    // shared_ptr so a handler being called survives its own unregistration.
    std::map<WindowHandle, std::shared_ptr<MessageHandler>> handlers;
    // Becomes null by itself when the object dies, so a lookup cannot return a dangling pointer.
    std::map<WindowHandle, QPointer<QObject>> owners;
    // Per window, oldest first: a message meets the newest filter first.
    std::map<WindowHandle, std::vector<InstalledFilter>> filters;
    FilterId nextFilter = 1;
    // Every post gets a number; a removal of queued messages of one kind drops
    // the posts of that kind numbered up to the mark.
    std::uint64_t posts = 0;
    std::map<std::pair<WindowHandle, unsigned>, std::uint64_t> dropUpTo;
};

Table& table() {
    static Table instance;
    return instance;
}

// The returned copy keeps the handler alive after the lock is released.
std::shared_ptr<MessageHandler> handlerFor(WindowHandle window) {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    auto it = t.handlers.find(window);
    return it == t.handlers.end() ? nullptr : it->second;
}

// What a message meets on its way in: the filters behind `behind` (all of them
// for 0), newest first, then the handler.
struct Route {
    std::vector<std::shared_ptr<MessageFilter>> filters;
    std::shared_ptr<MessageHandler> handler;
    bool found = true;
};

// Takes a snapshot under the lock. With filters 3, 5 and 8 installed in that order, behind 0 gives
// 8, 5, 3; behind 5 gives only 3; behind 7 is not in the chain, so found becomes false.
Route routeFor(WindowHandle window, FilterId behind) {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    Route route;
    auto h = t.handlers.find(window);
    if (h == t.handlers.end()) return {{}, nullptr, false};
    route.handler = h->second;
    auto f = t.filters.find(window);
    if (f == t.filters.end()) {
        // Without filters only a message that starts at the top has a route.
        route.found = behind == 0;
        return route;
    }
    const std::vector<InstalledFilter>& chain = f->second;
    std::size_t end = chain.size();
    if (behind != 0) {
        end = 0;
        route.found = false;
        for (std::size_t i = 0; i < chain.size(); ++i)
            if (chain[i].id == behind) {
                end = i;
                route.found = true;
            }
    }
    for (std::size_t i = end; i-- > 0;) route.filters.push_back(chain[i].filter);
    return route;
}

// Runs without the lock, so filters and handlers may send, register or remove freely. The first
// filter that returns a value ends the delivery; an empty optional passes the message on.
MessageResult deliver(WindowHandle window, FilterId behind, unsigned message, MessageParam wParam,
                      MessageParam lParam) {
    Route route = routeFor(window, behind);
    if (!route.found || !route.handler) return 0;
    for (const auto& filter : route.filters)
        if (std::optional<MessageResult> result = (*filter)(message, wParam, lParam)) return *result;
    return (*route.handler)(message, wParam, lParam);
}

// With a mark of 12, posts 1 to 12 of this window and message are dropped and post 13 is
// delivered.
bool dropped(WindowHandle window, unsigned message, std::uint64_t post) {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    auto it = t.dropUpTo.find({window, message});
    return it != t.dropUpTo.end() && post <= it->second;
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
    // Connected after the lock is released. The handler thus goes with its owner, and callers need
    // not unregister an owned window themselves.
    if (owner) QObject::connect(owner, &QObject::destroyed, [window] { unregisterWindow(window); });
    return window;
}

// A second call finds no handler and returns, so closing a window by hand and destroying its owner
// later is harmless.
void unregisterWindow(WindowHandle window) {
    // Destroying a handler can run code that comes back to this table, and the mutex is not
    // recursive.
    std::shared_ptr<MessageHandler> dropped;  // destroyed outside the lock
    std::vector<InstalledFilter> droppedFilters;
    {
        Table& t = table();
        std::lock_guard lock(t.mutex);
        auto it = t.handlers.find(window);
        if (it == t.handlers.end()) return;
        dropped = std::move(it->second);
        t.handlers.erase(it);
        t.owners.erase(window);
        if (auto f = t.filters.find(window); f != t.filters.end()) {
            droppedFilters = std::move(f->second);
            t.filters.erase(f);
        }
        std::erase_if(t.dropUpTo, [window](const auto& entry) { return entry.first.first == window; });
    }
    withdrawTitles(window);  // a closed window is no longer found by its title
}

// Null for an unknown handle, a window registered without an owner, and an owner already
// destroyed.
QObject* windowObject(WindowHandle window) {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    auto it = t.owners.find(window);
    return it == t.owners.end() ? nullptr : it->second.data();
}

// Walks the whole table in handle order, so an object that owns several windows yields its lowest
// handle.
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

// Returns at once; delivery happens later on the application's thread. True means the message was
// queued, not that a handler will see it.
bool postMessage(WindowHandle window, unsigned message, MessageParam wParam, MessageParam lParam) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || !isWindow(window)) return false;
    std::uint64_t post;
    {
        Table& t = table();
        std::lock_guard lock(t.mutex);
        post = ++t.posts;
    }
    return QMetaObject::invokeMethod(
        app,
        [window, message, wParam, lParam, post] {
            // The drop mark is checked at delivery because Qt's queue itself is never searched; a
            // removed message still arrives here and is ignored.
            if (!dropped(window, message, post)) deliver(window, 0, message, wParam, lParam);
        },
        Qt::QueuedConnection);
}

// On the application's thread this is a plain call. From another thread it waits until that thread
// has delivered the message, so the application's thread must not be waiting for the caller, or
// both hang.
MessageResult sendMessage(WindowHandle window, unsigned message, MessageParam wParam, MessageParam lParam) {
    if (!isWindow(window)) return 0;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) return deliver(window, 0, message, wParam, lParam);
    MessageResult result = 0;
    // Capturing by reference is sound here because the blocking call outlasts the lambda.
    QMetaObject::invokeMethod(
        app, [&] { result = deliver(window, 0, message, wParam, lParam); }, Qt::BlockingQueuedConnection);
    return result;
}

// Returns 0 for an empty filter or an unknown window. The new filter goes to the end of the chain
// and so meets messages first.
FilterId installMessageFilter(WindowHandle window, MessageFilter filter) {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    if (!filter || !t.handlers.contains(window)) return 0;
    const FilterId id = t.nextFilter++;
    t.filters[window].push_back({id, std::make_shared<MessageFilter>(std::move(filter))});
    return id;
}

bool removeMessageFilter(WindowHandle window, FilterId filter) {
    std::shared_ptr<MessageFilter> removed;  // destroyed outside the lock
    Table& t = table();
    std::lock_guard lock(t.mutex);
    auto f = t.filters.find(window);
    if (f == t.filters.end()) return false;
    std::vector<InstalledFilter>& chain = f->second;
    for (auto it = chain.begin(); it != chain.end(); ++it)
        if (it->id == filter) {
            removed = std::move(it->filter);
            chain.erase(it);
            // Erasing the entry ends the life of chain, so nothing may touch it before the return.
            if (chain.empty()) t.filters.erase(f);
            return true;
        }
    return false;
}

FilterId topMessageFilter(WindowHandle window) {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    auto f = t.filters.find(window);
    return f == t.filters.end() || f->second.empty() ? 0 : f->second.back().id;
}

// A filter calls this with its own id to run the older filters and the handler and get their
// result. An id of 0 is refused, since deliver would start again at the newest filter and could
// call the same one without end.
MessageResult passOn(WindowHandle window, FilterId behind, unsigned message, MessageParam wParam,
                     MessageParam lParam) {
    if (behind == 0) return 0;
    return deliver(window, behind, message, wParam, lParam);
}

// Marks the latest post number instead of touching the queue. Messages posted afterwards get
// higher numbers and come through, and other kinds are unaffected.
void removeQueuedMessages(WindowHandle window, unsigned message) {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    if (t.handlers.contains(window)) t.dropUpTo[{window, message}] = t.posts;
}

}  // namespace platform::ui
