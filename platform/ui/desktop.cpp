// xdg-open gets the address or path as a single argument through an argument
// list, never through a shell, so nothing in it can add options or commands.
#include "platform/ui/desktop.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

#include <array>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <string_view>

namespace platform::ui {
namespace {

// Guards the observer, which is set and read through the functions below.
std::mutex observerMutex;
std::function<bool(const QUrl&)>& observer() {
    static std::function<bool(const QUrl&)> instance;
    return instance;
}

// The observer is copied under the lock and called after its release, so it may itself call
// setOpenUrlObserver() without a deadlock. Its answer replaces the launch; without one, true means
// only that xdg-open was started.
bool handToDesktop(const QUrl& shown, const QString& argument) {
    std::function<bool(const QUrl&)> fn;
    {
        std::lock_guard lock(observerMutex);
        fn = observer();
    }
    if (fn) return fn(shown);
    return QProcess::startDetached(QStringLiteral("xdg-open"), {argument});
}

// A mail address with only the fields a mail program fills in for the user to see.
QUrl plainMailto(const QUrl& url) {
    // Built up from nothing, so other fields are dropped: a query of Subject=Hi&cc=someone becomes
    // subject=Hi.
    QUrl plain;
    plain.setScheme(QStringLiteral("mailto"));
    plain.setPath(url.path(QUrl::FullyDecoded));
    QUrlQuery kept;
    for (const auto& [name, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
        if (name.compare("subject", Qt::CaseInsensitive) == 0 ||
            name.compare("body", Qt::CaseInsensitive) == 0)
            kept.addQueryItem(name.toLower(), value);
    if (!kept.isEmpty()) plain.setQuery(kept);
    return plain;
}

// Lower case and without the dot, as isOpenableDocument() compares them. The size must equal the
// number of entries: spare places would be empty strings and match a file without a suffix.
constexpr std::array<std::string_view, 20> kDocumentTypes = {
    "htm", "html", "txt",  "rtf", "pdf", "lrc", "srt",  "mp3", "wav", "wma",
    "rm",  "ram",  "rmvb", "avi", "mkv", "mpg", "mpeg", "mpe", "mpa", "mp4"};

// Programs and scripts are refused by what they are, not by what they are named.
bool looksRunnable(const QString& file) {
    std::ifstream in(file.toStdString(), std::ios::binary);
    char head[4] = {};
    in.read(head, sizeof head);
    // Holds only the bytes read, so a file shorter than four bytes is compared at its real length.
    const std::string_view start(head, static_cast<std::size_t>(in.gcount()));
    // The literal is split because E is a hex digit and would otherwise be taken into the \x
    // escape.
    return start.starts_with(
               "\x7f"
               "ELF") ||
           start.starts_with("#!") || start.starts_with("MZ");
}

}  // namespace

// An allow list: any scheme other than these three is refused, and a web address needs a host.
bool isOpenableUrl(const QUrl& url) {
    if (!url.isValid()) return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == "http" || scheme == "https") return !url.host().isEmpty();
    if (scheme == "mailto") {
        const QString to = url.path(QUrl::FullyDecoded);
        return !to.isEmpty() && !to.contains(QRegularExpression(QStringLiteral("[\\s<>\"]")));
    }
    return false;
}

bool openUrl(const QUrl& url) {
    if (!isOpenableUrl(url)) {
        std::fprintf(stderr, "refused to open the address %s\n", qUtf8Printable(url.toString()));
        return false;
    }
    const QUrl opened = url.scheme().compare("mailto", Qt::CaseInsensitive) == 0 ? plainMailto(url) : url;
    return handToDesktop(opened, QString::fromUtf8(opened.toEncoded()));
}

bool isOpenableDocument(const std::filesystem::path& file) {
    const QFileInfo info(QString::fromStdString(file.string()));
    // Links are resolved first, so type and content are those of the target: a link song.mp3 to
    // run.sh is judged as sh.
    const QString target = info.canonicalFilePath();  // empty when it does not exist
    if (target.isEmpty()) return false;
    const QFileInfo resolved(target);
    if (!resolved.isFile()) return false;
    const std::string type = resolved.suffix().toLower().toStdString();
    bool known = false;
    for (std::string_view allowed : kDocumentTypes) known = known || type == allowed;
    return known && !looksRunnable(target);
}

bool openDocument(const std::filesystem::path& file) {
    if (!isOpenableDocument(file)) {
        std::fprintf(stderr, "refused to open the document %s\n", file.c_str());
        return false;
    }
    // The canonical path is absolute and begins with a slash, so xdg-open cannot read it as an
    // option.
    const QString target = QFileInfo(QString::fromStdString(file.string())).canonicalFilePath();
    return handToDesktop(QUrl::fromLocalFile(target), target);
}

// An empty function removes the observer, and later calls go to xdg-open again.
void setOpenUrlObserver(std::function<bool(const QUrl&)> fn) {
    std::lock_guard lock(observerMutex);
    observer() = std::move(fn);
}

}  // namespace platform::ui
