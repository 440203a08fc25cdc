// The local page scheme: registered before any web engine object exists, and
// served from the allowed folders only.
#include "platform/web/localpages.h"

#include <QFile>
#include <QMimeDatabase>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

#include <algorithm>
#include <mutex>

#include "folder_paths.h"
#include "localpagehandler.h"
#include "page_grants.h"
#include "platform/paths.h"

namespace fs = std::filesystem;

namespace platform::web {
namespace {

constexpr char kHost[] = "local";

// The scheme must be known before the engine starts; a static initialiser of
// this library runs before any program code. A secure scheme that is not
// "local" in the engine's sense: its pages load their own pictures and frames
// but no file: address.
const bool schemeRegistered = [] {
    QWebEngineUrlScheme scheme(kLocalPageScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme);
    QWebEngineUrlScheme::registerScheme(scheme);
    return true;
}();

std::mutex foldersMutex;
std::vector<fs::path>& extraFolders() {
    static std::vector<fs::path> folders;
    return folders;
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

bool isLocalPage(const QUrl& url) {
    return localPageFile(url).has_value();
}

void LocalPageHandler::installOn(QWebEngineProfile* profile) {
    (void)schemeRegistered;
    if (!profile->urlSchemeHandler(kLocalPageScheme))
        profile->installUrlSchemeHandler(kLocalPageScheme, new LocalPageHandler(profile));
}

void LocalPageHandler::requestStarted(QWebEngineUrlRequestJob* job) {
    // Our own loads have no initiator; a page may ask only for what its pane's
    // grant holds, under its own pane's host.
    const QUrl initiator = job->initiator();
    const QString host = job->requestUrl().host();
    const bool fromUs =
        initiator.isEmpty() || (initiator.scheme() == kLocalPageScheme && initiator.host() == host);
    auto file = fromUs && job->requestMethod() == "GET" ? localPageFile(job->requestUrl()) : std::nullopt;
    if (file && !grants::mayLoad(host, *file)) file.reset();
    if (!file) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    auto* content = new QFile(QString::fromStdString(file->string()), job);
    if (!content->open(QIODevice::ReadOnly)) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    // The type by name only: pages declare their own character set.
    static const QMimeDatabase types;
    job->reply(types.mimeTypeForFile(content->fileName(), QMimeDatabase::MatchExtension).name().toUtf8(),
               content);
}

}  // namespace platform::web
