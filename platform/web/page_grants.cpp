#include "page_grants.h"

#include <map>
#include <mutex>
#include <set>

#include "folder_paths.h"
#include "named_files.h"
#include "platform/paths.h"

namespace fs = std::filesystem;

namespace platform::web::grants {
namespace {

std::mutex grantsMutex;
int panesMade = 0;

// One pane: the page it shows, the files that may load with it, and the
// program's style sheet for its pages.
struct PaneGrant {
    fs::path page;
    std::set<fs::path> files;
    QString style;
};

// Each pane host's grant; requests arrive on the engine's threads, grants change
// on the UI thread.
std::map<QString, PaneGrant>& granted() {
    static std::map<QString, PaneGrant> panes;
    return panes;
}

// Page and parts with what they name, and what style names beside the page.
// Reads the files: called outside the lock.
std::set<fs::path> filesOf(const fs::path& page, const std::vector<fs::path>& parts, const QString& style) {
    std::set<fs::path> files = filesNamedIn(style, page.parent_path());
    for (const fs::path& file : parts) files.merge(filesNamedBy(file));
    files.merge(filesNamedBy(page));
    files.insert(page);
    files.insert(parts.begin(), parts.end());
    return files;
}

QString styleOf(const QString& host) {
    std::lock_guard lock(grantsMutex);
    const auto pane = granted().find(host);
    return pane == granted().end() ? QString() : pane->second.style;
}

bool isInstalledResource(const fs::path& file) {
    for (const fs::path& folder : platform::paths::installedResourceFolders())
        if (isInside(file, canonicalOr(folder))) return true;
    return false;
}

}  // namespace

QString newPaneHost() {
    std::lock_guard lock(grantsMutex);
    const QString host = QStringLiteral("pane%1").arg(++panesMade);
    granted()[host];
    return host;
}

void grantPage(const QString& host, const fs::path& page, const std::vector<fs::path>& parts) {
    const fs::path file = canonicalOr(page);
    std::vector<fs::path> named;
    for (const fs::path& part : parts) named.push_back(canonicalOr(part));
    std::set<fs::path> files = filesOf(file, named, styleOf(host));
    std::lock_guard lock(grantsMutex);
    PaneGrant& grant = granted()[host];
    grant.page = file;
    grant.files = std::move(files);
}

void followPage(const QString& host, const fs::path& page) {
    const fs::path file = canonicalOr(page);
    {
        std::lock_guard lock(grantsMutex);
        const auto pane = granted().find(host);
        if (pane == granted().end() || pane->second.files.count(file) > 0) return;
    }
    grantPage(host, file);
}

void setPaneStyle(const QString& host, const QString& css) {
    {
        std::lock_guard lock(grantsMutex);
        const auto pane = granted().find(host);
        if (pane == granted().end()) return;
        pane->second.style = css;
    }
    grantNamedIn(host, css);
}

void grantNamedIn(const QString& host, const QString& text) {
    fs::path page;
    {
        std::lock_guard lock(grantsMutex);
        const auto pane = granted().find(host);
        if (pane != granted().end()) page = pane->second.page;
    }
    if (page.empty()) return;
    std::set<fs::path> files = filesNamedIn(text, page.parent_path());
    std::lock_guard lock(grantsMutex);
    const auto pane = granted().find(host);
    if (pane != granted().end() && pane->second.page == page) pane->second.files.merge(files);
}

void forgetPane(const QString& host) {
    std::lock_guard lock(grantsMutex);
    granted().erase(host);
}

bool isPaneHost(const QString& host) {
    std::lock_guard lock(grantsMutex);
    return granted().count(host) > 0;
}

bool mayLoad(const QString& host, const fs::path& file) {
    if (isInstalledResource(file)) return true;
    std::lock_guard lock(grantsMutex);
    const auto pane = granted().find(host);
    return pane != granted().end() && pane->second.files.count(file) > 0;
}

}  // namespace platform::web::grants
