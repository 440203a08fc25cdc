// ASS/SSA subtitles: the Dialogue lines of the [Events] section.
#include "pellow_exports.h"

#include <string>
#include <vector>

#include "book_writer.h"
#include "lyric_subtitle_import.h"
#include "platform/codepage.h"
#include "platform/export.h"
#include "text_input.h"
#include "text_rules.h"

namespace pellow {
namespace {

// "h:mm:ss.cc" as milliseconds from its digits.
int assTime(std::string_view s) {
    // Hours, minutes and seconds fill from the left. "0:01:02.50" gives 0, 1 and 2, so 62000 ms,
    // and the fraction adds 5 * 100 + 0 * 10 for 62500.
    long long parts[3] = {0, 0, 0};
    int index = 0;
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    for (; i < s.size() && index < 3; ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            // Further digits are dropped once a part reaches this bound, which keeps the products
            // below well inside long long.
            if (parts[index] < 10000000) parts[index] = parts[index] * 10 + (c - '0');
        } else if (c == ':' && index < 2) {
            ++index;
        } else {
            break;
        }
    }
    long long ms = parts[0] * 3600000 + parts[1] * 60000 + parts[2] * 1000;
    if (i < s.size() && s[i] == '.') {
        int scale = 100;
        for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
            ms += (s[i] - '0') * scale;
            // The scale runs 100, 10, 1, 0, so digits past the third add nothing.
            scale /= 10;
        }
    }
    return ms > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(ms);
}

std::string trimmed(std::string_view s) {
    return std::string(TrimTrailingBlanks(TrimLeadingBlanks(s)));
}

std::string removeBraceBlocks(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '{') {
            const std::size_t close = s.find('}', i);
            // An unclosed brace drops the rest: "Hi {b" becomes "Hi ".
            if (close == std::string_view::npos) break;
            i = close;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Column layout of the Dialogue lines, from the [Events] Format line.
struct EventFormat {
    std::size_t fields = 10;  // Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text
    std::size_t start = 1;
    std::size_t end = 2;
};

EventFormat readFormat(std::string_view fields) {
    EventFormat f;
    std::vector<std::string> names;
    std::size_t begin = 0;
    // The <= lets a trailing comma yield a last, empty name; begin then passes the size and the
    // loop ends.
    while (begin <= fields.size()) {
        std::size_t comma = fields.find(',', begin);
        if (comma == std::string_view::npos) comma = fields.size();
        names.push_back(platform::codepage::ansiLower(trimmed(fields.substr(begin, comma - begin))));
        begin = comma + 1;
    }
    // The text must be the last column because importAss takes everything after the counted commas
    // as text. Other layouts fall back to the standard one.
    if (names.size() < 3 || names.back() != "text") return f;
    f.fields = names.size();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == "start") f.start = i;
        if (names[i] == "end") f.end = i;
    }
    // Start and End must be columns before the text (a short layout without
    // them keeps the standard one).
    if (f.start + 1 >= f.fields || f.end + 1 >= f.fields) return EventFormat{};
    return f;
}

}  // namespace

// Walks the lines once, carrying the section and column layout along, and appends one record per
// usable Dialogue line. A Format line affects only the Dialogue lines after it. Returns 0 when the
// book was committed, and -1 when the subtitles could not be read or the commit failed.
int importAss(std::string_view mediaPath, std::string_view assPath, std::string_view bookPath,
              bool splitChinese) {
    auto in = readInputLines(assPath);
    if (!in) return -1;
    BookWriter book;
    CSentence record{};
    record.Clear();
    EventFormat format;
    bool inEvents = false;
    std::string line;
    while (in->nextTrimmed(line)) {
        if (!line.empty() && line[0] == '[') {
            // Any other section header turns this off, so the Format line of a styles section is
            // not taken for the event layout.
            inEvents = startsWithNoCase(line, "[Events]");
            continue;
        }
        if (inEvents && startsWithNoCase(line, "Format:")) {
            format = readFormat(std::string_view(line).substr(7));
            continue;
        }
        if (!startsWithNoCase(line, "Dialogue:")) continue;
        // The text is the last field and may itself hold commas.
        std::vector<std::string_view> fields;
        const std::string_view rest = std::string_view(line).substr(9);
        std::size_t begin = 0;
        // With 10 columns this stops after nine commas, so a text such as "Well, yes" stays whole.
        while (fields.size() + 1 < format.fields) {
            const std::size_t comma = rest.find(',', begin);
            if (comma == std::string_view::npos) break;
            fields.push_back(rest.substr(begin, comma - begin));
            begin = comma + 1;
        }
        // Too few commas means there is no text column, and the time fields may be absent as well,
        // so the line is skipped before they are indexed.
        if (fields.size() + 1 < format.fields) continue;
        std::string text = removeBraceBlocks(rest.substr(begin));
        // One record serves the whole loop, and the branches without a split set no Chinese, so
        // they rely on this reset to drop the previous line's.
        record.Reset();
        record.SetSoundFile(mediaPath);
        record.start = assTime(fields[format.start]);
        record.end = assTime(fields[format.end]);
        const std::size_t br = text.find("\\N");
        if (br == std::string::npos) {
            record.SetEnglish(text);
        } else if (!splitChinese) {
            text.replace(br, 2, "  ");
            record.SetEnglish(text);
        } else {
            const std::string first = text.substr(0, br), second = text.substr(br + 2);
            // The second part alone decides the order: if it is mostly English it becomes the
            // English and the first part the Chinese, otherwise the parts keep their places.
            const bool secondEnglish = IsMostlyEnglish(second);
            record.SetEnglish(secondEnglish ? second : first);
            record.SetChinese(secondEnglish ? first : second);
        }
        book.append(record);
    }
    return book.commit(bookPath) ? 0 : -1;
}

}  // namespace pellow

// The two unnamed ints have no effect; any nonzero splitChinese turns the split on.
CVN_EXPORT int CVN_STDCALL bcPellowBook_ImportAss(const char* mediaPath, const char* assPath,
                                                  const char* bookPath, int, int, int splitChinese) {
    using platform::codepage::fromC;
    return pellow::importAss(fromC(mediaPath), fromC(assPath), fromC(bookPath), splitChinese != 0);
}
