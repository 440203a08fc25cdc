// The lyric scheme shared by LRC and SMIL: a record is written when the next
// timed line arrives, whose time is its end.
#include "lyric_subtitle_import.h"

#include <optional>
#include <string>

#include "book_writer.h"
#include "character_references.h"
#include "pellow_exports.h"
#include "platform/codepage.h"
#include "platform/export.h"
#include "text_input.h"
#include "text_rules.h"

namespace pellow {
namespace {

// Digits at the start of s as an integer (no digits: 0); pos moves past them.
long long readInt(std::string_view s, std::size_t& pos) {
    // The sign is taken even when no digit follows it, so "-" alone gives 0 with pos already past
    // it.
    bool negative = false;
    if (pos < s.size() && (s[pos] == '-' || s[pos] == '+')) negative = s[pos++] == '-';
    // The loop takes another digit only while v is below 100,000,000, so the result never exceeds
    // 999,999,999 and the callers can multiply it by 1000 or 60000 in a long long without
    // overflow. Digits beyond that stay unread at pos.
    long long v = 0;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9' && v < 100000000) v = v * 10 + (s[pos++] - '0');
    return negative ? -v : v;
}

// "ss.fff" as milliseconds, from the digits (no floating-point rounding).
long long readSecondsMs(std::string_view s) {
    std::size_t pos = 0;
    while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\t')) ++pos;
    long long ms = readInt(s, pos) * 1000;
    if (pos < s.size() && s[pos] == '.') {
        ++pos;
        // Each digit after the point weighs a tenth of the one before: "12.34" gives 12000 + 300 +
        // 40 = 12340. From the fourth digit on the scale is 0, so further digits are read but add
        // nothing.
        int scale = 100;
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
            ms += (s[pos++] - '0') * scale;
            scale /= 10;
        }
    }
    return ms;
}

int clampInt(long long v) {
    // The limits are symmetric: the lowest result is -0x7FFFFFFF, one above the smallest int, so a
    // clamped value can be negated.
    return v > 0x7FFFFFFF ? 0x7FFFFFFF : (v < -0x7FFFFFFF ? -0x7FFFFFFF : static_cast<int>(v));
}

bool isAbsolute(std::string_view path) {
    // A colon as second character marks a drive path such as "C:\a.mp3". A leading slash of either
    // kind is enough on its own.
    return !path.empty() && (path[0] == '/' || path[0] == '\\' || (path.size() > 1 && path[1] == ':'));
}

// A relative sound path of a "$title||path" line is relative to the lyric file.
std::string soundBeside(std::string_view lrcPath, std::string_view sound) {
    // An empty sound stays empty; joining it to the folder would turn "no sound" into the path of
    // a directory.
    if (sound.empty() || isAbsolute(sound)) return std::string(sound);
    const std::size_t slash = lrcPath.find_last_of("\\/");
    if (slash == std::string_view::npos) return std::string(sound);
    // The slash is kept with the folder: "songs/a.lrc" and "b.mp3" give "songs/b.mp3". A lyric
    // path without a slash leaves the sound as it is.
    return std::string(lrcPath.substr(0, slash + 1)) + std::string(sound);
}

// English and Chinese of a timed line.
void setTexts(CSentence& r, std::string_view text, const LyricOptions& o, InputLines& in) {
    if (!o.hasChinese) {
        r.SetEnglish(text);
        return;
    }
    // Both languages share the line, which is cut at its first high byte, so any ASCII after that
    // point belongs to the Chinese part. The punctuation is converted first because the cut is
    // looked for in the converted text.
    if (o.sameLine) {
        std::string t(text);
        ConvertGbPunctuation(t);
        std::size_t high = 0;
        while (high < t.size() && !isHighByte(t[high])) ++high;
        r.SetEnglish(std::string_view(t).substr(0, high));
        r.SetChinese(std::string_view(t).substr(high));
        return;
    }
    // The Chinese is the next input line. Reading it here consumes it, so the import loop never
    // sees that line, whatever it holds. At the end of the input the record is left without a new
    // Chinese text.
    r.SetEnglish(text);
    std::string chinese;
    if (in.next(chinese)) r.SetChinese(TrimTrailingBlanks(chinese));
}

// The pending start and the record in progress of the lyric scheme.
class LyricBook {
public:
    explicit LyricBook(const LyricOptions& o) : options_(o) { record.Clear(); }

    bool pending() const { return pending_.has_value(); }

    // A timed line at time t; returns true when it wrote the record in progress.
    void timed(long long t, std::uint32_t endFlags, bool writeEmpty = true) {
        // The first timed line has no sentence before it, so it only stores its start. With zero
        // offsets, lines at 1000 and 3000 work like this: the first call stores 1000, the caller
        // fills the record, and the second call writes it as 1000 to 3000 and stores 3000.
        if (!pending_) {
            const long long start = t + options_.startOffset;
            pending_ = start < 0 ? 0 : clampInt(start);
            return;
        }
        record.start = *pending_;
        record.end = clampInt(t + options_.endOffset);
        // Added to the flags and not assigned, because the record may already carry the paragraph
        // start set when it was filled.
        record.flags |= endFlags;
        // Even when an empty record is skipped, the pending start below moves on, so the next text
        // does not begin at the time of the skipped one.
        if (writeEmpty || hasText()) book.append(record);
        pending_ = clampInt(t + options_.startOffset);
    }

    void finishPending(bool writeEmpty = true) {
        // Without a pending start there was no timed line to give the record a time, so nothing is
        // written.
        if (!pending_) return;
        record.start = *pending_;
        // No later line supplies an end, so -1 stands in its place.
        record.end = -1;
        if (writeEmpty || hasText()) book.append(record);
        // The next timed line after this counts as a first one again and writes nothing.
        pending_.reset();
    }

    void clearPending() { pending_.reset(); }
    bool hasText() const { return !record.GetEnglishText().empty() || !record.Chinese().empty(); }

    CSentence record{};
    BookWriter book;

private:
    LyricOptions options_;
    // Optional, because 0 is a valid start and cannot also mean "none".
    std::optional<int> pending_;
};

// The text of a sync line: markup dropped, a line-break tag read as a blank and
// character references decoded (after the markup is gone, so a decoded "<" is text).
std::string samiText(std::string_view rest) {
    std::string out;
    for (std::size_t i = 0; i < rest.size();) {
        if (rest[i] == '<') {
            const std::size_t close = rest.find('>', i);
            // A tag that is never closed drops the rest of the line.
            if (close == std::string_view::npos) break;
            if (startsWithNoCase(rest.substr(i), "<br")) out += ' ';
            i = close + 1;
        } else if (const DecodedReference decoded = decodeReferenceAt(rest, i); decoded.length > 0) {
            out += decoded.text;
            i += decoded.length;
        } else {
            out += rest[i++];
        }
    }
    return SqueezeSpaces(TrimTrailingBlanks(TrimLeadingBlanks(out)));
}

}  // namespace

int lrcTagTime(std::string_view line) {
    // Position 1 skips the opening bracket, so the tag must be at the very start of the line.
    std::size_t pos = 1;
    const long long minutes = readInt(line, pos);
    const std::size_t colon = line.find(':');
    const std::size_t bracket = line.find(']');
    long long ms = 0;
    // Seconds count only when the colon lies inside the tag; a colon in the lyric text after the
    // bracket is ignored. "[01:02.50]" gives 1 * 60000 + 2500 = 62500.
    if (colon != std::string_view::npos && (bracket == std::string_view::npos || colon < bracket))
        ms = readSecondsMs(line.substr(
            colon + 1, bracket == std::string_view::npos ? std::string_view::npos : bracket - colon - 1));
    return clampInt(minutes * 60000 + ms);
}

int importLrc(std::string_view soundPath, std::string_view lrcPath, std::string_view bookPath,
              const LyricOptions& options) {
    auto in = readInputLines(lrcPath);
    if (!in) return -1;
    LyricBook lyric(options);
    std::string sound(soundPath);
    bool lastWasParagraph = false;
    std::string line;
    while (in->nextTrimmed(line)) {
        if (line.empty()) continue;
        if (line[0] == '$') {
            // The sentence before the title must be written before the record is reset and reused
            // for the title.
            lyric.finishPending();
            std::string text = line.substr(1);
            const std::size_t bars = text.find("||");
            if (bars != std::string::npos) {
                sound = soundBeside(lrcPath, text.substr(bars + 2));
                text.resize(bars);
            } else {
                sound = soundPath;
            }
            lyric.record.Reset();
            lyric.record.SetChinese(text);
            lyric.record.titleFlag = 1;
            lyric.book.append(lyric.record);
            // The same record object serves the sentences that follow, so the title mark is taken
            // off at once.
            lyric.record.titleFlag = 0;
            lastWasParagraph = false;
            continue;
        }
        bool paragraph = false;
        if (line[0] == '&') {
            std::size_t i = 0;
            while (i < line.size() && line[i] == '&') ++i;
            while (i < line.size() && line[i] == ' ') ++i;
            // The marks and blanks go so that the time tag comes first, as lrcTagTime expects: "&&
            // [00:05.00]Hi" becomes "[00:05.00]Hi".
            line.erase(0, i);
            paragraph = true;
        } else if (line[0] == '#') {
            // The record in progress is still the sentence above, so the comment is attached to
            // that one.
            lyric.record.AppendComment(std::string_view(line).substr(1), true);
        } else {
            // A plain line returns to the book's own sound. Lines starting with "&" or "#" keep
            // the path given by the last title.
            sound = soundPath;
        }
        lastWasParagraph = paragraph;
        const std::size_t bracket = line.find(']');
        if (bracket == std::string::npos || line.find(':') == std::string::npos) continue;
        // A new paragraph line also ends the paragraph before it, so the end flag goes to the
        // record being written and the start flag to the one begun below. The call must come
        // before the reset, which discards the old texts.
        lyric.timed(lrcTagTime(line), paragraph ? kFlagParaEnd : 0);
        lyric.record.Reset();
        if (paragraph) lyric.record.flags |= kFlagParaStart;
        // The sound path first: should the texts not fit, they give way, not the path.
        lyric.record.SetSoundFile(sound);
        setTexts(lyric.record, TrimLeadingBlanks(std::string_view(line).substr(bracket + 1)), options, *in);
    }
    // No further line follows to close the last paragraph, so its end is flagged here.
    if (lastWasParagraph) lyric.record.flags |= kFlagParaEnd;
    lyric.record.SetSoundFile(sound);
    lyric.finishPending();
    return lyric.book.commit(bookPath) ? 0 : -1;
}

int importSmil(std::string_view mediaPath, std::string_view smilPath, std::string_view bookPath,
               const LyricOptions& options) {
    auto in = readInputLines(smilPath);
    if (!in) return -1;
    LyricBook lyric(options);
    std::string line;
    auto isBlankText = [](std::string_view t) {
        return t.empty() || (t.size() == 6 && startsWithNoCase(t, "&nbsp;"));
    };
    while (in->nextTrimmed(line)) {
        if (line.empty()) continue;
        if (line[0] == '<') {
            const std::size_t gt = line.find('>');
            // A tag must close on its own line to be read; otherwise the line is skipped.
            if (gt == std::string::npos) continue;
            const std::string_view head = std::string_view(line).substr(0, gt);
            std::size_t attr = std::string_view::npos;
            for (std::string_view name : {"Start=", "start=", "START="})
                if (attr == std::string_view::npos && head.find(name) != std::string_view::npos)
                    attr = head.find(name) + name.size();
            if (attr == std::string_view::npos) continue;
            std::size_t pos = attr;
            // The value may be quoted or bare: Start="1500" and Start=1500 both give 1500, taken
            // as milliseconds.
            if (pos < head.size() && head[pos] == '"') ++pos;
            // A sync with no text (or only &nbsp;) ends the subtitle before it:
            // records without text are not written.
            lyric.timed(readInt(head, pos), 0, false);
            lyric.record.Reset();
            lyric.record.SetSoundFile(mediaPath);
            const std::string text = samiText(std::string_view(line).substr(gt + 1));
            // A blank text is left unset, so the next sync finds no text in the record and skips
            // it.
            if (!isBlankText(text)) lyric.record.SetEnglish(text);
            continue;
        }
        // Decoded first, so that a line of only a non-breaking space (by any of its
        // references) is as blank as one of "&nbsp;".
        const std::string text(TrimTrailingBlanks(TrimLeadingBlanks(decodeCharacterReferences(line))));
        if (text.empty()) continue;
        // A line without a tag replaces the texts of the record but not its pending start, so a
        // text below its sync line still gets that sync's time. Of several such lines the last one
        // stays.
        lyric.record.Reset();
        lyric.record.SetSoundFile(mediaPath);
        setTexts(lyric.record, text, options, *in);
    }
    lyric.record.SetSoundFile(mediaPath);
    // A last sync with text is written with an open end; one without text adds no record.
    lyric.finishPending(false);
    return lyric.book.commit(bookPath) ? 0 : -1;
}

}  // namespace pellow

using platform::codepage::fromC;

CVN_EXPORT int CVN_STDCALL bcPellowBook_ImportMp3Lrc(const char* soundPath, const char* lrcPath,
                                                     const char* bookPath, int startOffset, int endOffset,
                                                     unsigned char hasChinese, unsigned char sameLine) {
    // The braces fill LyricOptions by position, so their order must follow its declaration.
    return pellow::importLrc(fromC(soundPath), fromC(lrcPath), fromC(bookPath),
                             {startOffset, endOffset, hasChinese != 0, sameLine != 0});
}

CVN_EXPORT int CVN_STDCALL bcPellowBook_ImportSmil(const char* mediaPath, const char* smilPath,
                                                   const char* bookPath, int startOffset, int endOffset,
                                                   unsigned char hasChinese, unsigned char sameLine) {
    return pellow::importSmil(fromC(mediaPath), fromC(smilPath), fromC(bookPath),
                              {startOffset, endOffset, hasChinese != 0, sameLine != 0});
}

CVN_EXPORT void CVN_STDCALL bcPellowBook_AddChnSrtToBook(const char*, const char*) {}
