/*
 * Converts the two-line lesson index between file bytes and a UserLessonIndex, and builds the
 * paths that go with it. The layout is known to parse and format alone; read and write only add
 * file access around them. Text is a QString in memory and ANSI in the file, so it passes through
 * fromAnsi or toAnsi at that border.
 */
#include "libs/sentencebook/index/user_lesson_index.h"

#include <filesystem>

#include "platform/codepage.h"
#include "platform/files.h"

namespace userlesson {

namespace {

constexpr std::size_t kLineBuffer = 390;

bool isLeadingBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isTrailingBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view trimmed(std::string_view line) {
    while (!line.empty() && isLeadingBlank(line.front())) line.remove_prefix(1);
    while (!line.empty() && isTrailingBlank(line.back())) line.remove_suffix(1);
    return line;
}

// One line as a buffer of kLineBuffer bytes reads it: through its '\n', or the
// first kLineBuffer - 1 bytes. Empty at the end of the bytes.
std::optional<std::string_view> nextLine(std::string_view& rest) {
    if (rest.empty()) return std::nullopt;
    std::size_t end = rest.find('\n');
    end = end == std::string_view::npos ? rest.size() : end + 1;
    end = std::min(end, kLineBuffer - 1);
    std::string_view line = rest.substr(0, end);
    // The rest moves on by the whole line before the cut at a NUL, so bytes behind a NUL are
    // dropped and do not turn up as the next line.
    rest.remove_prefix(end);
    // A read stops at a NUL as a C string does.
    return line.substr(0, line.find('\0'));
}

// A backslash is an ordinary name character on POSIX systems, so it has to become a slash before
// the path is used.
std::filesystem::path nativePath(const QString& suitePath) {
    QString path = suitePath;
    path.replace('\\', '/');
    return std::filesystem::path(path.toStdString());
}

QString fromAnsi(std::string_view ansi) {
    return QString::fromStdString(platform::codepage::ansiToUtf8(ansi));
}

std::string toAnsi(const QString& text) {
    return platform::codepage::utf8ToAnsi(text.toStdString());
}

}  // namespace

UserLessonIndex UserLessonIndex::parse(std::string_view bytes) {
    UserLessonIndex index;
    std::optional<std::string_view> first = nextLine(bytes);
    if (!first) return index;
    std::string_view line = trimmed(*first);
    if (line.starts_with("V ")) index.kind = LessonKind::Video;
    // The path follows the first two characters, which are two bytes only in a
    // prefixed line: a line without the prefix may start with a Chinese character.
    const QString whole = fromAnsi(line);
    // Counts UTF-16 units, not characters: "V " skips 2, but a surrogate pair followed by a letter
    // skips 3, so no pair is split.
    qsizetype skip = 0;
    for (int dropped = 0; dropped < 2 && skip < whole.size(); ++dropped)
        skip += whole.at(skip).isHighSurrogate() && skip + 1 < whole.size() ? 2 : 1;
    index.mediaPath = whole.mid(skip);
    std::optional<std::string_view> second = nextLine(bytes);
    index.hasChinese = second && trimmed(*second) == "Chinese";
    return index;
}

// parse looks only for "V " and drops two characters either way, so "S " must be there to keep the
// path whole.
std::string UserLessonIndex::format() const {
    std::string bytes = kind == LessonKind::Video ? "V " : "S ";
    bytes += toAnsi(mediaPath);
    bytes += "\r\n";
    bytes += hasChinese ? "Chinese" : "NoChinese";
    return bytes;
}

std::optional<UserLessonIndex> UserLessonIndex::read(const QString& indexPath) {
    if (indexPath.isEmpty()) return std::nullopt;
    std::optional<std::string> bytes = platform::files::readAll(nativePath(indexPath));
    if (!bytes) return std::nullopt;
    return parse(*bytes);
}

bool UserLessonIndex::write(const QString& indexPath) const {
    if (indexPath.isEmpty()) return false;
    return platform::files::writeAtomically(nativePath(indexPath), format());
}

QString resolveMediaPath(const QString& stored, const QString& programFolder) {
    // An empty path stays empty, so a lesson without a medium does not turn into the program
    // folder itself.
    if (stored.isEmpty() || stored.startsWith('/') || stored.contains(':')) return stored;
    QString folder = programFolder;
    if (!folder.endsWith('/') && !folder.endsWith('\\')) folder += '/';
    return folder + stored;
}

QString userLessonBook(const QString& name) {
    return "booklib/" + name + ".dat";
}

QString userLessonIndexFile(const QString& name) {
    return "booklib/" + name + ".idx";
}

QString indexBesideBook(const QString& bookPath) {
    const qsizetype dot = bookPath.lastIndexOf('.');
    const qsizetype slash = std::max(bookPath.lastIndexOf('/'), bookPath.lastIndexOf('\\'));
    // A dot counts only behind the last slash: "my.books/one" has its dot at 2 and its slash at 8,
    // so it becomes "my.books/one.idx". With neither present both are -1 and the ending is simply
    // added.
    return (dot > slash ? bookPath.left(dot) : bookPath) + ".idx";
}

}  // namespace userlesson
