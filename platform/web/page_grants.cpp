#include "page_grants.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <set>

#include "folder_paths.h"
#include "platform/paths.h"

namespace fs = std::filesystem;

namespace platform::web::grants {
namespace {

std::mutex grantsMutex;
int panesMade = 0;

// What one pane's page may load: the page and its named parts, and the pictures
// and style sheets of their folders.
struct PaneGrant {
    std::set<fs::path> files;
    std::set<fs::path> folders;

    void grant(const fs::path& file) {
        files.insert(file);
        folders.insert(file.parent_path());
    }
};

// Each pane host's grant; requests arrive on the engine's threads, grants change
// on the UI thread.
std::map<QString, PaneGrant>& granted() {
    static std::map<QString, PaneGrant> panes;
    return panes;
}

// Pictures and style sheets: the program puts them beside its pages and a page's
// look may switch between them by script (a texture, a mark), long after loading.
// No kind that can hold script or text of a lesson.
bool isPictureOrStyle(const fs::path& file) {
    static const std::set<std::string> kinds = {".jpg", ".jpeg", ".gif", ".png", ".bmp", ".ico", ".css"};
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return kinds.count(extension) > 0;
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
    PaneGrant grant;
    grant.grant(canonicalOr(page));
    for (const fs::path& part : parts) grant.grant(canonicalOr(part));
    std::lock_guard lock(grantsMutex);
    granted()[host] = std::move(grant);
}

void followPage(const QString& host, const fs::path& page) {
    const fs::path file = canonicalOr(page);
    std::lock_guard lock(grantsMutex);
    PaneGrant& grant = granted()[host];
    if (grant.files.count(file) > 0) return;
    grant = {};
    grant.grant(file);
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
    const bool pictureOrStyle = isPictureOrStyle(file);
    std::lock_guard lock(grantsMutex);
    const auto pane = granted().find(host);
    if (pane == granted().end()) return false;
    const PaneGrant& grant = pane->second;
    if (grant.files.count(file) > 0) return true;
    return pictureOrStyle && std::any_of(grant.folders.begin(), grant.folders.end(),
                                         [&](const fs::path& folder) { return isInside(file, folder); });
}

}  // namespace platform::web::grants
