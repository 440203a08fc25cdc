#include "player/main/dictation_file.h"

#include <QFileInfo>

#include <string>
#include <string_view>

#include "platform/codepage.h"
#include "platform/files.h"

namespace player {
namespace {

constexpr std::string_view kCrLf = "\r\n";

}  // namespace

std::filesystem::path dictationFileFor(const QString& mediaPath) {
    return std::filesystem::path("listen") / (QFileInfo(mediaPath).completeBaseName() + ".rtf").toStdString();
}

std::optional<QString> LoadEditBoxFile(const std::filesystem::path& file) {
    auto bytes = platform::files::readAll(file);
    if (!bytes) return std::nullopt;
    std::string text = std::move(*bytes);
    // Each line was written with its own line end; the box holds the lines between them.
    if (text.ends_with(kCrLf)) text.resize(text.size() - kCrLf.size());
    std::string lines;
    lines.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        lines += text[i];
    }
    return QString::fromStdString(platform::codepage::ansiToUtf8(lines));
}

bool SaveEditBoxFile(const QString& text, const std::filesystem::path& file) {
    std::string bytes;
    // A CR of the line itself stays: the reader keeps one that no LF follows.
    for (const QString& line : text.split('\n')) {
        bytes += platform::codepage::utf8ToAnsi(line.toStdString());
        bytes += kCrLf;
    }
    return platform::files::writeAtomically(file, bytes);
}

}  // namespace player
