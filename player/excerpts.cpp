/*
 * Works out which span of a medium an excerpt covers, checks the names it may be stored under, and
 * writes its files. Both writers put the name through isPlainExcerptName before they build a path
 * with segmentFile, which itself checks nothing. Text is turned from UTF-8 into the ANSI code page
 * for file contents and length checks, while names on the disk stay UTF-8, so a name can have two
 * different lengths.
 */
#include "player/excerpts.h"

#include <QByteArray>

#include <string>

#include "platform/codepage.h"
#include "platform/file_names.h"
#include "platform/files.h"
#include "player/core/player_core.h"
#include "sound/sound_name_rules.h"

namespace player {
namespace {

constexpr char kCrLf[] = "\r\n";
constexpr std::size_t kFileNameBytes = 255;          // the file system's limit on one name
constexpr std::size_t kSentenceClipShortBytes = 80;  // the sound centre's short name

std::string ansi(const QString& text) {
    return platform::codepage::utf8ToAnsi(text.toStdString());
}

// Measures the UTF-8 form, which can be longer than the ANSI one: 100 Chinese characters take 200
// bytes in code page 936 but 300 in UTF-8, too many for one file name.
bool fitsFileSystem(const std::string& ansiName, const char* extension) {
    return (platform::codepage::ansiToUtf8(ansiName) + extension).size() <= kFileNameBytes;
}

}  // namespace

// For example, 50 to 4000 in a medium of length 4050 first becomes -50 to 4100 and is then clamped
// to 0 to 4050.
ExcerptSpan excerptSpan(int spanStart, int spanEnd, int fileLength) {
    ExcerptSpan span{spanStart - 100, spanEnd + 100};
    if (span.start < 0) span.start = 0;
    if (span.end >= fileLength) span.end = fileLength;
    return span;
}

ExcerptSpan currentExcerptSpan(PlayerCore& core) {
    const PlayerState& s = core.state();
    if (s.g_nPlayerStatus == kStatusRepeating)
        return excerptSpan(s.g_nRepeatStartPos, s.g_nRepeatEndPos, s.g_nFileLength);
    return excerptSpan(core.GetSentenceStartPos(s.g_nCurSentenceNo),
                       core.GetSentenceEndPos(s.g_nCurSentenceNo), s.g_nFileLength);
}

// Two limits apply in two encodings. The path field leaves 256 - 13 = 243 ANSI bytes for the name;
// the disk leaves 255 - 4 = 251 UTF-8 bytes, so 84 Chinese characters (252 bytes) are refused
// although their ANSI form fits.
bool isPlainExcerptName(const QString& name) {
    if (!platform::files::isPlainFileName(name.toStdString())) return false;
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
    // A failure here is not reported by itself; without the folder the write below fails and gives
    // the result.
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
        std::filesystem::remove(file, error);
        // Removing a file that does not exist sets no error, so blank text with no older file
        // counts as success.
        return !error;
    }
    QString lines = text;
    // Existing CR LF pairs are reduced to LF first; otherwise the next step would turn them into
    // CR CR LF.
    lines.replace("\r\n", "\n");
    lines.replace('\n', kCrLf);
    return platform::files::writeAtomically(file, ansi(lines) + kCrLf);
}

std::optional<QString> clipNameFor(const QString& english) {
    const std::string form = cvn::sound::fileNameForm(ansi(english));
    // The sound centre tries the whole name first, then the first 80 bytes.
    if (auto whole = cvn::sound::safeFileName(form, form.size()); whole && fitsFileSystem(*whole, ".wav"))
        return QString::fromStdString(platform::codepage::ansiToUtf8(*whole));
    const std::string start = form.substr(0, platform::codepage::cutPoint(form, kSentenceClipShortBytes));
    if (auto shortName = cvn::sound::safeFileName(start); shortName && fitsFileSystem(*shortName, ".wav"))
        return QString::fromStdString(platform::codepage::ansiToUtf8(*shortName));
    return std::nullopt;
}

}  // namespace player
