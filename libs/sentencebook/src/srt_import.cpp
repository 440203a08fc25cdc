// SRT subtitles: numbered entries with a time line and one or more text lines,
// English and Chinese in either order.
#include "pellow_exports.h"

#include <cstdint>
#include <limits>
#include <string>

#include "book_writer.h"
#include "lyric_subtitle_import.h"
#include "platform/codepage.h"
#include "platform/export.h"
#include "text_input.h"
#include "text_rules.h"

namespace pellow {
namespace {

bool isTimeLine(std::string_view line) {
    return line.find("-->") != std::string_view::npos && line.size() > 5 && line[2] == ':' && line[5] == ':';
}

// "hh:mm:ss,mmm" (a dot is accepted for the comma); -1 when unreadable or
// beyond what a time in milliseconds can hold.
int srtTime(std::string_view s) {
    int part[4] = {0, 0, 0, 0};
    int index = 0;
    bool any = false;
    for (std::size_t i = 0; i < s.size() && index < 4; ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            if (part[index] < 10000000) part[index] = part[index] * 10 + (c - '0');
            any = true;
        } else if ((c == ':' && index < 2) || ((c == ',' || c == '.') && index == 2)) {
            ++index;
        } else if (c != ' ' || any) {
            if (any) break;
        }
    }
    if (!any) return -1;
    const std::int64_t ms = std::int64_t(part[0]) * 3600000 + std::int64_t(part[1]) * 60000 +
                            std::int64_t(part[2]) * 1000 + part[3];
    return ms > std::numeric_limits<int>::max() ? -1 : static_cast<int>(ms);
}

bool isQuote(char c) {
    return c == '\'' || c == '"';
}

bool oddCount(std::string_view s, char c) {
    std::size_t n = 0;
    for (char x : s) n += x == c;
    return n % 2 == 1;
}

// Votes on the first text line of each entry: does the English come first?
bool SniffSrtLayout(InputLines& in) {
    int english = 0, chinese = 0;
    bool afterTime = false;
    std::string line;
    while (in.nextTrimmed(line)) {
        if (line.empty()) continue;
        if (isTimeLine(line)) {
            afterTime = true;
            continue;
        }
        if (!afterTime) continue;
        afterTime = false;
        switch (ClassifyLine(line)) {
            case 0:
                ++chinese;
                break;
            case 1:
                ++english;
                break;
            case 2: {
                std::size_t i = 0;
                while (i < line.size() && IsPunctChar(line[i])) ++i;
                if (i < line.size() && isHighByte(line[i]))
                    ++chinese;
                else
                    ++english;
                break;
            }
            default:
                break;
        }
    }
    in.rewind();
    return english > chinese;
}

void splitSubtitle(std::string text, bool englishFirst, CSentence& r) {
    const std::size_t length = text.size();
    ConvertGbPunctuation(text);
    FixOcrLetters(text);
    std::string english, chinese;
    if (englishFirst) {
        std::size_t run = 0;
        int letters = 0;
        while (run < length && text[run] >= '\x01' && !isHighByte(text[run]))
            letters += IsAsciiLetter(text[run++]);
        std::size_t s = run;
        while (s > 0 && text[s - 1] == ' ') --s;  // s: one past the last non-blank of the run
        std::size_t split = s;
        if (s >= 2 && isQuote(text[s - 2]) && oddCount(std::string_view(text).substr(0, s - 1), text[s - 2]))
            split = s - 1;
        if (letters == 0 || (letters <= 2 && length >= 8) || (letters == 1 && length >= 4)) {
            chinese = text;
        } else {
            english = text.substr(0, split);
            chinese = text.substr(split);
        }
    } else {
        // The end of the last Chinese character (whole characters, never half of
        // one). Only a lone high byte at the very start does not count: a one-character
        // Chinese part ("好 OK") is split off like a longer one.
        std::size_t q = std::string::npos;
        for (std::size_t i = 0; i < text.size();) {
            const std::size_t n = platform::codepage::charLength(text, i);
            if (isHighByte(text[i]) && i + n >= 2) q = i + n;
            i += n;
        }
        if (q == std::string::npos) {
            english = text;
        } else {
            while (q < text.size() && (text[q] == ' ' || text[q] == '!' || text[q] == '?' || text[q] == '.' ||
                                       text[q] == ']' || text[q] == ')'))
                ++q;
            if (q < text.size() && isQuote(text[q]) && oddCount(std::string_view(text).substr(q), text[q]))
                ++q;
            english = text.substr(q);
            chinese = text.substr(0, q);
        }
    }
    r.SetEnglish(english);
    r.SetChinese(chinese);
}

}  // namespace

int importSrt(std::string_view mediaPath, std::string_view srtPath, std::string_view bookPath) {
    auto in = readInputLines(srtPath);
    if (!in) return -1;
    const bool english = SniffSrtLayout(*in);
    BookWriter book;
    CSentence record{};
    record.Clear();
    bool inEntry = false, collecting = false;
    std::string text, line;
    auto finish = [&] {
        if (inEntry && collecting) {
            splitSubtitle(text, english, record);
            book.append(record);
        }
        text.clear();
        collecting = false;
    };
    while (in->nextTrimmed(line)) {
        if (line.empty() || IsDigitLine(line)) continue;
        if (isTimeLine(line)) {
            finish();
            record.Reset();
            record.SetSoundFile(mediaPath);
            const std::size_t arrow = line.find("-->");
            record.start = srtTime(std::string_view(line).substr(0, arrow));
            record.end = srtTime(std::string_view(line).substr(arrow + 3));
            inEntry = true;
            continue;
        }
        // Text before the first time line belongs to no subtitle.
        if (!inEntry) continue;
        if (!collecting)
            text = line;
        else
            text += " " + line;
        collecting = true;
    }
    // The last subtitle keeps the end its time line gave.
    finish();
    return book.commit(bookPath) ? 0 : -1;
}

}  // namespace pellow

CVN_EXPORT int CVN_STDCALL bcPellowBook_ImportSrt(const char* mediaPath, const char* srtPath,
                                                  const char* bookPath, int, int) {
    using platform::codepage::fromC;
    return pellow::importSrt(fromC(mediaPath), fromC(srtPath), fromC(bookPath));
}
