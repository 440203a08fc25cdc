#include "window/web_exports.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "core/files.h"
#include "platform/codepage.h"
#include "platform/help/help.h"
#include "platform/net/urlreader.h"
#include "platform/paths.h"
#include "platform/ui/desktop.h"
#include "platform/ui/titles.h"
#include "platform/ui/windowservices.h"

namespace {

// Start-up waits for this page; a short time-out keeps a dead site from holding it up.
constexpr int kReadTimeoutMs = 3000;

// The companion desktop program's window and the version it answers with.
constexpr const char* kCompanionTitle = "CorvaneQuindle";
constexpr unsigned kCompanionVersionQuery = 3369;
constexpr platform::ui::MessageResult kLowestKeptCompanionVersion = 810;

QString fromAnsi(const char* text) {
    return text ? QString::fromStdString(platform::codepage::ansiToUtf8(text)) : QString();
}

}  // namespace

CVN_EXPORT int CVN_STDCALL vcHtmlHelp(const char* helpReference) {
    if (!helpReference || !platform::ui::hasGui()) return 0;
    platform::help::showHelp(fromAnsi(helpReference));  // a missing topic shows its message in the window
    return 1;
}

CVN_EXPORT int CVN_STDCALL vcHttpPage(const char* address) {
    const QString text = fromAnsi(address).trimmed();
    if (text.isEmpty()) return -1;
    const QUrl url(text, QUrl::StrictMode);
    // Web and mail addresses go to the browser; local pages (our printable and
    // offline pages, by path or file address) only as documents of our kinds.
    if (url.scheme().length() > 1 && !url.isLocalFile()) return platform::ui::openUrl(url) ? 0 : -1;
    // A one-letter scheme is a drive, not a scheme.
    const std::filesystem::path path =
        url.isLocalFile() ? std::filesystem::path(url.toLocalFile().toStdString())
                          : platform::paths::fromAnsi(platform::codepage::utf8ToAnsi(text.toStdString()));
    return platform::ui::openDocument(path) ? 0 : -1;
}

CVN_EXPORT int CVN_STDCALL vcSendMailTo(const char* address, const char* subject) {
    const QString to = fromAnsi(address).trimmed();
    if (to.isEmpty() || to.contains(QRegularExpression("[\\s?&<>\"]"))) return -1;
    QUrl url("mailto:" + to);
    if (subject && *subject) {
        QUrlQuery query;
        query.addQueryItem("subject", fromAnsi(subject));
        url.setQuery(query);
    }
    return platform::ui::openUrl(url) ? 0 : -1;
}

CVN_EXPORT int CVN_STDCALL vcReadUrlContent(const char* address, char* buffer, int size) {
    if (!address || !buffer || size <= 10) return -1;
    const auto text = platform::net::readUrl(fromAnsi(address), size - 10, kReadTimeoutMs);
    if (!text) return -1;
    const int count = std::min<int>(static_cast<int>(text->size()), size - 10);
    std::memcpy(buffer, text->constData(), static_cast<std::size_t>(count));
    buffer[count] = '\0';
    return count;
}

CVN_EXPORT int CVN_STDCALL vcStartSp(const char* programPath) {
    // The companion desktop program is not part of this system. A running copy
    // that is current enough is kept; an older one is asked to close, refreshed
    // from its ".bak" copy when that is newer, and started again.
    const std::string program = programPath ? programPath : "";
    if (platform::ui::isTitlePresent(kCompanionTitle)) {
        const auto version = platform::ui::sendTitleMessage(kCompanionTitle, kCompanionVersionQuery);
        if (version && *version >= kLowestKeptCompanionVersion) return static_cast<int>(*version);
        platform::ui::closeTitledWindow(kCompanionTitle);
    }
    if (program.size() >= 3) {
        const std::string backup = program.substr(0, program.size() - 3) + "bak";
        vcCopyNewerFile(backup.c_str(), program.c_str());
    }
    // Started with an argument list, never through a shell.
    const QString path = QString::fromStdString(platform::paths::fromAnsi(program).string());
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || !info.isExecutable()) return 0;
    return QProcess::startDetached(info.absoluteFilePath(), {}) ? 1 : 0;
}

CVN_EXPORT int CVN_STDCALL vcMakeSureGenieCharacterExist() {
    // Speech comes with the system's speech engine; there is nothing to install.
    return 0;
}
