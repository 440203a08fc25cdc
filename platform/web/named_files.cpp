#include "named_files.h"

#include <QFile>
#include <QUrl>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "folder_paths.h"
#include "platform/web/localpages.h"

namespace fs = std::filesystem;

namespace platform::web {
namespace {

// How much of a text is read (a lesson's page is far smaller), and how deep style
// sheets that name style sheets are followed.
constexpr qint64 kLongestText = 64 << 20;
constexpr int kDeepestStyles = 3;

// Pictures and style sheets: no kind that can hold script or the text of a lesson.
bool isPictureOrStyleExtension(std::string extension) {
    static const std::set<std::string> kinds = {".jpg", ".jpeg", ".gif", ".png", ".bmp", ".ico", ".css"};
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return kinds.count(extension) > 0;
}

QByteArray readText(const fs::path& file) {
    QFile in(QString::fromStdString(file.string()));
    if (!in.open(QIODevice::ReadOnly)) return {};
    return in.read(kLongestText);
}

// What ends a name in markup, a style or a script: quotes, brackets, blanks, the
// signs around attributes and the start of a query or fragment.
bool endsName(char c) {
    static const std::array<bool, 256> ends = [] {
        std::array<bool, 256> table{};
        for (const char sign : std::string_view(" \t\r\n\f\"'()<>=,;\\?#`"))
            table[static_cast<unsigned char>(sign)] = true;
        return table;
    }();
    return ends[static_cast<unsigned char>(c)];
}

// The file a name stands for: relative to folder, absolute, or a local page address;
// percent-encoded as an address may be.
std::optional<fs::path> fileOfName(const QByteArray& name, const fs::path& folder) {
    QString path;
    if (name.contains("://")) {
        const QUrl url(QString::fromUtf8(name));
        if (url.scheme() != kLocalPageScheme) return std::nullopt;
        path = url.path(QUrl::FullyDecoded);
    } else {
        path = QUrl::fromPercentEncoding(name);
    }
    const std::string text = path.toStdString();
    return canonicalOr(path.startsWith('/') ? fs::path(text) : folder / text);
}

void collect(const QByteArray& text, const fs::path& from, const fs::path& bound, int depth,
             std::set<fs::path>& found) {
    const std::string_view all(text.constData(), static_cast<size_t>(text.size()));
    for (size_t start = 0; start < all.size();) {
        while (start < all.size() && endsName(all[start])) ++start;
        size_t end = start;
        while (end < all.size() && !endsName(all[end])) ++end;
        const std::string_view name = all.substr(start, end - start);
        start = end;
        const size_t dot = name.rfind('.');
        if (dot == std::string_view::npos || name.size() - dot < 4 || name.size() - dot > 5 ||
            !isPictureOrStyleExtension(std::string(name.substr(dot))))
            continue;
        const QByteArray written(name.data(), static_cast<qsizetype>(name.size()));
        const auto file = fileOfName(written, from);
        if (!file || !isInside(*file, bound) || !found.insert(*file).second) continue;
        if (depth < kDeepestStyles && written.toLower().endsWith(".css"))
            collect(readText(*file), file->parent_path(), bound, depth + 1, found);
    }
}

}  // namespace

std::set<fs::path> filesNamedIn(const QString& text, const fs::path& folder) {
    std::set<fs::path> found;
    const fs::path bound = canonicalOr(folder);
    collect(text.toUtf8(), bound, bound, 0, found);
    return found;
}

std::set<fs::path> filesNamedBy(const fs::path& file) {
    std::set<fs::path> found;
    const fs::path bound = canonicalOr(file.parent_path());
    collect(readText(file), bound, bound, 0, found);
    return found;
}

}  // namespace platform::web
