/*
 * Works out what to excerpt, what its sound clip may be called, and stores the segment with its
 * text as a pair. Positions come from the player core's state; names pass through the ANSI code
 * page for the sound rules and return as UTF-8.
 */
#include "player/window/excerpts.h"

#include <QByteArray>

#include <string>

#include "platform/codepage.h"
#include "platform/files.h"
#include "player/core/player_core.h"
#include "sound/sound_name_rules.h"

namespace player {
namespace {

constexpr std::size_t kFileNameBytes = 255;          // the file system's limit on one name
constexpr std::size_t kSentenceClipShortBytes = 80;  // the sound centre's short name

std::string ansi(const QString& text) {
    return platform::codepage::utf8ToAnsi(text.toStdString());
}

// The limit is checked on the UTF-8 form because it can be longer: 100 characters of two ANSI
// bytes and three UTF-8 bytes make 200 bytes there but 300 here.
bool fitsFileSystem(const std::string& ansiName, const char* extension) {
    return (platform::codepage::ansiToUtf8(ansiName) + extension).size() <= kFileNameBytes;
}

}  // namespace

ExcerptSpan excerptSpan(int spanStart, int spanEnd, int fileLength) {
    // A span of 50 to 9950 in a medium of 10000 becomes -50 to 10050, then 0 to 10000.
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

std::optional<std::filesystem::path> writeWholeExcerpt(const QString& name, const QString& media,
                                                       ExcerptSpan span, const QString& text) {
    namespace fs = std::filesystem;
    const fs::path segment = segmentFile(name, ".seg");
    fs::path kept = segment;
    kept += ".kept";
    std::error_code error;
    // A leftover second name from an earlier run would make create_hard_link fail.
    fs::remove(kept, error);
    // The old segment stays reachable under a second name, which needs no room to put
    // back; where no such name can be made, by its bytes.
    std::optional<std::string> oldBytes;
    const bool hadOld = fs::is_regular_file(segment, error);
    if (hadOld) {
        // A hard link shares the file's data, so it preserves the old segment only as long as
        // writeSegmentFile puts a new file in place rather than writing into the old one.
        fs::create_hard_link(segment, kept, error);
        if (error) oldBytes = platform::files::readAll(segment);
    }
    auto forgetKept = [&] { fs::remove(kept, error); };
    if (!writeSegmentFile(name, media, span)) {
        forgetKept();
        return segment;
    }
    if (writeSegmentText(name, text)) {
        forgetKept();
        return std::nullopt;
    }
    // Undo depends on what was there before: nothing, so the new segment goes; bytes in memory,
    // which are written back; or the second name, which is renamed over the new segment.
    if (!hadOld)
        fs::remove(segment, error);
    else if (oldBytes)
        platform::files::writeAtomically(segment, *oldBytes);
    else
        fs::rename(kept, segment, error);
    forgetKept();
    return segmentFile(name, ".txt");
}

}  // namespace player
