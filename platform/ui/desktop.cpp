// QDesktopServices passes the address to xdg-open as a single argument, never
// through a shell, so an address cannot add options or commands.
#include "platform/ui/desktop.h"

#include <QDesktopServices>

#include <cstdio>
#include <mutex>

namespace platform::ui {
namespace {
std::mutex observerMutex;
std::function<bool(const QUrl&)>& observer() {
    static std::function<bool(const QUrl&)> instance;
    return instance;
}
}  // namespace

bool isOpenableUrl(const QUrl& url) {
    if (!url.isValid()) return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == "http" || scheme == "https") return !url.host().isEmpty();
    if (scheme == "mailto") return !url.path().isEmpty();
    return scheme == "file";
}

bool openUrl(const QUrl& url) {
    if (!isOpenableUrl(url)) {
        std::fprintf(stderr, "refused to open the address %s\n", qUtf8Printable(url.toString()));
        return false;
    }
    std::function<bool(const QUrl&)> fn;
    {
        std::lock_guard lock(observerMutex);
        fn = observer();
    }
    if (fn) return fn(url);
    return QDesktopServices::openUrl(url);
}

void setOpenUrlObserver(std::function<bool(const QUrl&)> fn) {
    std::lock_guard lock(observerMutex);
    observer() = std::move(fn);
}

}  // namespace platform::ui
