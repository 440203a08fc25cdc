/*
 * Writes an excerpt's files into "segment" under the current directory. Both writers check the
 * name first, so a refused name touches nothing on the disk; segmentFile itself checks nothing.
 */
#include "ui/handoff/excerpt_files.h"

#include <string>

#include "platform/codepage.h"
#include "platform/file_names.h"
#include "platform/files.h"

namespace excerpts {
namespace {

constexpr char kCrLf[] = "\r\n";
constexpr std::size_t kFileNameBytes = 255;  // the file system's limit on one name

std::string ansi(const QString& text) {
    return platform::codepage::utf8ToAnsi(text.toStdString());
}

}  // namespace

bool isPlainExcerptName(const QString& name) {
    if (!platform::files::isPlainFileName(name.toStdString())) return false;
    // The fixed parts take 8 + 4 + 1 = 13 bytes, which leaves the name 243 in the ANSI code page.
    // The disk name is counted in UTF-8, where a common Chinese character takes three bytes, so 83
    // of them pass (249 + 4) and 84 do not.
    const std::string bytes = ansi(name);
    // "segment\<name>.seg" with its NUL in the path field; "<name>.seg" on the disk.
    if (std::string("segment\\").size() + bytes.size() + 4 + 1 > kPathFieldBytes) return false;
    return (name.toStdString() + ".seg").size() <= kFileNameBytes;
}

std::filesystem::path segmentFile(const QString& name, const char* extension) {
    return std::filesystem::path("segment") / (name.toStdString() + extension);
}

bool writeSegmentFile(const QString& name, const QString& mediaPath, ExcerptSpan span) {
    if (!isPlainExcerptName(name)) return false;
    std::error_code ignored;
    std::filesystem::create_directories("segment", ignored);
    const std::string bytes =
        ansi(mediaPath) + kCrLf + std::to_string(span.start) + kCrLf + std::to_string(span.end) + kCrLf;
    return platform::files::writeAtomically(segmentFile(name, ".seg"), bytes);
}

bool writeSegmentText(const QString& name, const QString& text) {
    if (!isPlainExcerptName(name)) return false;
    const auto file = segmentFile(name, ".txt");
    if (text.trimmed().isEmpty()) {
        std::error_code error;
        // Removing a file that is not there sets no error, so it counts as success.
        std::filesystem::remove(file, error);
        return !error;
    }
    QString lines = text;
    // Going through bare LF first keeps an existing CR LF from becoming CR CR LF.
    lines.replace("\r\n", "\n");
    lines.replace('\n', kCrLf);
    return platform::files::writeAtomically(file, ansi(lines) + kCrLf);
}

}  // namespace excerpts
