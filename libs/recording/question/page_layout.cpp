/*
 * Lays text out by adding up byte widths. layoutPage calls layoutLine once per line and feeds the
 * offset it returns in as the next start, so every start must fall on a character boundary.
 * wordsOf then splits one laid line into words. Lines and words are offsets into the caller's
 * text, with no copy made, so they hold only for that same text.
 */
#include "question/page_layout.h"

#include <algorithm>

namespace cvn::recording::question {
namespace {

bool high(char c) {
    return (static_cast<unsigned char>(c) & 0x80) != 0;
}
bool letterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
bool lineEnd(char c) {
    return c == '\r' || c == '\n';
}

// The first byte of the character that the byte at `at` belongs to: in a run
// of high-bit bytes, lead and trail bytes alternate from the run's start.
std::size_t characterStart(std::string_view text, std::size_t lineStart, std::size_t at) {
    // Parity decides: with high bytes from 4 on and `at` 7, run is 3, so 7 is a trail byte and 6
    // is returned.
    if (!high(text[at])) return at;
    std::size_t run = 0;
    while (at - run > lineStart && high(text[at - run - 1])) ++run;
    return run % 2 == 0 ? at : at - 1;
}

// `next` can lie past `line.end`, because line-end bytes and a blank that did not fit are skipped
// without being shown.
struct OneLine {
    LaidLine line;
    std::size_t next = 0;
    bool textEnded = false;
};

OneLine layoutLine(std::string_view text, std::size_t start, const ByteWidths& widths, int lineWidth,
                   bool crSkipsTwo) {
    // Reading past the view gives NUL, so the end of the text and a NUL inside it end the layout
    // alike.
    const auto byteAt = [&](std::size_t i) { return i < text.size() ? text[i] : '\0'; };
    int sum = 0;
    std::size_t i = start;
    std::size_t lastBlank = std::string_view::npos;
    // Two at signs at a line start count as two blanks.
    if (byteAt(i) == '@' && byteAt(i + 1) == '@') {
        sum = 2 * widths[' '];
        lastBlank = i + 1;
        i += 2;
    }
    for (;; ++i) {
        const char c = byteAt(i);
        if (c == '\0') return {{start, i}, i, true};
        if (lineEnd(c)) {
            std::size_t next = i + 1;
            if (c == '\r' && crSkipsTwo)
                next = i + 2;
            else if (lineEnd(byteAt(next)))
                ++next;
            return {{start, i}, std::min(next, text.size()), false};
        }
        const int w = widths[static_cast<unsigned char>(c)];
        // The first byte is taken even when it is wider than the line; otherwise a page would
        // never advance.
        if (sum + w > lineWidth && i > start) break;
        sum += w;
        if (c == ' ') lastBlank = i;
    }
    // The byte at i does not fit.
    const char c = text[i];
    if (high(c)) {
        const std::size_t first = characterStart(text, start, i);
        // The whole character moves to the next line, never its trail byte alone.
        if (first > start) return {{start, first}, first, false};
        // A character wider than the line: it takes the line alone, whole.
        const std::size_t after = std::min(first + 2, text.size());
        return {{start, after}, after, false};
    }
    if (c == ' ' || (static_cast<unsigned char>(c) < '!' && c != '\t')) return {{start, i}, i + 1, false};
    if (c == '"' && i - 1 > start) return {{start, i - 1}, i - 1, false};
    if (!letterOrDigit(c) && c != '\'') return {{start, i}, i, false};
    // With every width 1 and lineWidth 8, "the quick fox" stops at the 'k' (byte 8); lastBlank is
    // 3, so the line is 0 to 4 and the next starts at "quick". Without a blank the word is cut at
    // the width.
    if (lastBlank != std::string_view::npos && lastBlank + 1 > start)
        return {{start, lastBlank + 1}, lastBlank + 1, false};
    return {{start, i}, i, false};
}

}  // namespace

bool isWordByte(char c) {
    return letterOrDigit(c);
}

PageLayout layoutPage(std::string_view text, std::size_t from, const ByteWidths& widths, int lineWidth,
                      int maxLines, bool crSkipsTwo) {
    PageLayout page;
    page.next = from;
    std::size_t at = from;
    while (static_cast<int>(page.lines.size()) < maxLines) {
        const OneLine one = layoutLine(text, at, widths, lineWidth, crSkipsTwo);
        page.lines.push_back(one.line);
        page.next = one.next;
        // The ending line is stored too, even if empty: "ab\n" gives "ab" and an empty line. If
        // maxLines is 1, textEnded stays false there.
        if (one.textEnded) {
            page.textEnded = true;
            break;
        }
        at = one.next;
    }
    return page;
}

std::vector<Word> wordsOf(std::string_view text, const LaidLine& line) {
    std::vector<Word> words;
    std::size_t i = line.start;
    const std::size_t end = std::min(line.end, text.size());
    while (i < end) {
        if (!letterOrDigit(text[i])) {
            ++i;
            continue;
        }
        // An apostrophe splits words here, though layoutLine keeps it with its letters: "don't"
        // yields "don" and "t".
        const std::size_t first = i;
        while (i < end && letterOrDigit(text[i])) ++i;
        words.push_back({first, i - first});
    }
    return words;
}

}  // namespace cvn::recording::question
