// The folders local pages may come from and the addresses they load under. The
// engine's side of the scheme (its registration and the handler serving it) is
// in engine/local_page_scheme.cpp.
#include "platform/web/localpages.h"

#include <algorithm>
#include <mutex>

#include "folder_paths.h"
#include "page_grants.h"
#include "platform/paths.h"

namespace fs = std::filesystem;

namespace platform::web {
namespace {

constexpr char kHost[] = "local";

std::mutex foldersMutex;
std::vector<fs::path>& extraFolders() {
    static std::vector<fs::path> folders;
    return folders;
}

std::vector<QUrl>& webSites() {
    static std::vector<QUrl> sites;
    return sites;
}

// Whether url lies under the site's base: the same host and port, and a path
// inside the base's folder once "." and ".." are resolved.
bool isUnder(const QUrl& url, const QUrl& site) {
    const QUrl address = url.adjusted(QUrl::NormalizePathSegments);
    const QString path = address.path().isEmpty() ? QStringLiteral("/") : address.path();
    return address.scheme().compare(site.scheme(), Qt::CaseInsensitive) == 0 &&
           address.host().compare(site.host(), Qt::CaseInsensitive) == 0 &&
           address.port(443) == site.port(443) && address.userInfo().isEmpty() &&
           path.startsWith(site.path());
}

// An existing regular file (links resolved) inside an allowed folder.
std::optional<fs::path> allowedFile(const fs::path& file) {
    std::error_code error;
    const fs::path canonical = fs::canonical(fs::absolute(file, error), error);
    if (error || !fs::is_regular_file(canonical, error)) return std::nullopt;
    for (const fs::path& folder : pageFolders())
        if (isInside(canonical, canonicalOr(folder))) return canonical;
    return std::nullopt;
}

}  // namespace

void allowPageFolder(const fs::path& folder) {
    std::lock_guard lock(foldersMutex);
    extraFolders().push_back(fs::absolute(folder));
}

std::vector<fs::path> pageFolders() {
    std::vector<fs::path> folders{platform::paths::programFolder() / "alltmpfile"};
    for (const fs::path& installed : platform::paths::installedResourceFolders())
        folders.push_back(installed);
    std::lock_guard lock(foldersMutex);
    folders.insert(folders.end(), extraFolders().begin(), extraFolders().end());
    return folders;
}

std::optional<QUrl> localPageUrl(const fs::path& file) {
    const auto allowed = allowedFile(file);
    if (!allowed) return std::nullopt;
    QUrl url;
    url.setScheme(kLocalPageScheme);
    url.setHost(kHost);
    url.setPath(QString::fromStdString(allowed->string()));
    return url;
}

std::optional<fs::path> localPageFile(const QUrl& url) {
    if (url.scheme() != kLocalPageScheme || (url.host() != kHost && !grants::isPaneHost(url.host())))
        return std::nullopt;
    const QString path = url.path(QUrl::FullyDecoded);
    if (!path.startsWith('/')) return std::nullopt;
    return allowedFile(path.toStdString());
}

void allowWebSite(const QString& base) {
    QUrl site(base.trimmed(), QUrl::StrictMode);
    if (!site.isValid() || site.scheme().toLower() != "https" || site.host().isEmpty()) return;
    site = site.adjusted(QUrl::NormalizePathSegments | QUrl::RemoveQuery | QUrl::RemoveFragment);
    if (!site.path().endsWith('/')) site.setPath(site.path() + '/');
    std::lock_guard lock(foldersMutex);
    webSites().push_back(site);
}

bool isOwnAddress(const QUrl& url) {
    if (isLocalPage(url)) return true;
    std::lock_guard lock(foldersMutex);
    return std::any_of(webSites().begin(), webSites().end(),
                       [&](const QUrl& site) { return isUnder(url, site); });
}

bool isLocalPage(const QUrl& url) {
    return localPageFile(url).has_value();
}

}  // namespace platform::web
