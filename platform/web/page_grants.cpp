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

// The files each pane host may load besides the common ones; requests arrive on
// the engine's threads, grants change on the UI thread.
std::map<QString, std::set<fs::path>>& granted() {
    static std::map<QString, std::set<fs::path>> files;
    return files;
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
    std::set<fs::path> files{canonicalOr(page)};
    for (const fs::path& part : parts) files.insert(canonicalOr(part));
    std::lock_guard lock(grantsMutex);
    granted()[host] = std::move(files);
}

void followPage(const QString& host, const fs::path& page) {
    const fs::path file = canonicalOr(page);
    std::lock_guard lock(grantsMutex);
    std::set<fs::path>& files = granted()[host];
    if (files.count(file) == 0) files = {file};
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
    if (isPictureOrStyle(file) || isInstalledResource(file)) return true;
    std::lock_guard lock(grantsMutex);
    const auto pane = granted().find(host);
    return pane != granted().end() && pane->second.count(file) > 0;
}

}  // namespace platform::web::grants
