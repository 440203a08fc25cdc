// Lays a script's text out into lines of a given width, the way the paged
// script viewer shows it: lines break after a blank, before punctuation, at a
// line end or at the width, and never inside a double-byte character. Words
// are runs of letters and digits.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace cvn::recording::question {

// Widths of the 256 byte values; a byte from 128 up is half a double-byte character.
using ByteWidths = std::array<int, 256>;

struct LaidLine {
    std::size_t start = 0;  // first byte
    std::size_t end = 0;    // one past the last byte shown
};

struct Word {
    std::size_t start = 0;
    std::size_t length = 0;
};

struct PageLayout {
    std::vector<LaidLine> lines;
    std::size_t next = 0;    // where the next page starts
    bool textEnded = false;  // the text (or its NUL) was reached
};

// Lays out up to maxLines lines from `from`. With crSkipsTwo (a loaded page) a
// CR always ends its line and the byte after it; otherwise a CR or LF ends the
// line and one more CR or LF after it is skipped too.
PageLayout layoutPage(std::string_view text, std::size_t from, const ByteWidths& widths, int lineWidth,
                      int maxLines, bool crSkipsTwo);

// The words of a line, in order.
std::vector<Word> wordsOf(std::string_view text, const LaidLine& line);

// True for the bytes words are made of (ASCII letters and digits).
bool isWordByte(char c);

}  // namespace cvn::recording::question
