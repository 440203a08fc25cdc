/*
 * Compares spellings as raw bytes, for display and for scoring. The contrast drawing matches the
 * two texts position by position, while the similarity score rests on their longest common
 * subsequence, so a dropped letter hurts the first far more than the second. Words are cut to a
 * fixed length before they reach the subsequence table, which is sized for that limit.
 */
#include "spelling.h"

#include <strings.h>
#include <array>
#include <cstdio>

#include "platform/canvas.h"
#include "platform/codepage.h"

namespace lexpad {
namespace {

// Also keeps the subsequence lengths within the unsigned char cells of the table.
constexpr std::size_t kLongestWord = 99;
constexpr platform::canvas::Bgr kBlack = 0x000000;
constexpr platform::canvas::Bgr kGreen = 0x008000;
constexpr platform::canvas::Bgr kRed = 0x0000FF;
constexpr int kSecondRow = 22;

// Allowed length differences by the first word's length (0..9): when it is the longer one, and otherwise.
constexpr std::array<int, 10> kToleranceLonger = {0, 0, 0, 0, 1, 1, 1, 2, 2, 2};
// Equal lengths use this table too, with a difference of 0 that always passes. A first word of 4
// letters accepts a second of 5 but not of 6.
constexpr std::array<int, 10> kToleranceShorter = {0, 0, 1, 1, 1, 2, 2, 2, 3, 3};

std::string_view cut(std::string_view word) {
    return word.substr(0, kLongestWord);
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes must match first, since string views carry no terminator and strncasecmp is given
    // a single length.
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// Draws text character by character from x on, each coloured by colourAt(first byte position).
template <typename ColourAt>
int drawRow(platform::canvas::Canvas& canvas, int x, int y, std::string_view text, std::size_t offset,
            ColourAt colourAt) {
    for (std::size_t pos = 0; pos < text.size();) {
        // Steps by whole characters, so a multi-byte one is measured, coloured and drawn in one
        // piece.
        const std::size_t length = platform::codepage::charLength(text, pos);
        const std::string_view ch = text.substr(pos, length);
        canvas.setTextColour(colourAt(offset + pos, length));
        canvas.drawText(x, y, ch);
        x += canvas.textWidth(ch);
        pos += length;
    }
    return x;
}

}  // namespace

std::string StripMarks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c < 1 || c > 4) out.push_back(c);
    return out;
}

void DrawSpellingContrast(int canvasHandle, std::string_view reference, std::string_view answer) {
    platform::canvas::Canvas* canvas = platform::canvas::canvasFor(canvasHandle);
    if (!canvas) return;
    reference = cut(reference);
    std::string shown = answer.size() >= kLongestWord ? std::string("Too long.") : std::string(answer);
    // "Too long." is padded as well: against a 12-byte reference it gets three question marks.
    if (shown.size() < reference.size()) shown.append(reference.size() - shown.size(), '?');
    // Equality is by position, without realignment: for "cat" answered as "at", the row shows
    // "at?" and no letter matches.
    const auto same = [&](std::size_t pos, std::size_t length) {
        return pos + length <= shown.size() && pos + length <= reference.size() &&
               shown.compare(pos, length, reference.substr(pos, length)) == 0;
    };
    drawRow(*canvas, 0, 0, reference, 0,
            [&](std::size_t pos, std::size_t length) { return same(pos, length) ? kBlack : kGreen; });
    const std::string_view within = std::string_view(shown).substr(0, reference.size());
    const int x = drawRow(*canvas, 0, kSecondRow, within, 0, [&](std::size_t pos, std::size_t length) {
        return same(pos, length) ? kBlack : kRed;
    });
    // Whatever exceeds the reference has no counterpart, so it is red throughout and continues at
    // the x where the first part ended.
    drawRow(*canvas, x, kSecondRow, std::string_view(shown).substr(within.size()), within.size(),
            [](std::size_t, std::size_t) { return kRed; });
}

std::string FormatFixed(double value, int decimals) {
    char text[512];
    // Text beyond the buffer is cut off by snprintf, still terminated.
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

int LcsLength(std::string_view first, std::string_view second) {
    first = cut(first);
    second = cut(second);
    // Shared by all calls, so two threads must not run this at once. Old contents do no harm: each
    // cell is rewritten before it is read.
    static std::array<std::array<unsigned char, kLongestWord + 1>, kLongestWord + 1> table{};
    for (std::size_t i = 0; i <= first.size(); ++i)
        for (std::size_t j = 0; j <= second.size(); ++j) {
            if (i == 0 || j == 0)
                table[i][j] = 0;
            else if (first[i - 1] == second[j - 1])
                table[i][j] = static_cast<unsigned char>(table[i - 1][j - 1] + 1);
            else
                table[i][j] = std::max(table[i - 1][j], table[i][j - 1]);
        }
    return table[first.size()][second.size()];
}

// The order of the words matters, as tolerance and ratio follow the first. "colour" against
// "color" differs by 1, costing 1000, and shares 5 of 6 letters, costing about 167, which gives
// 28834; swapped, the score is 29000.
int WordSimilarity(std::string_view first, std::string_view second) {
    first = cut(first);
    second = cut(second);
    if (sameIgnoringCase(first, second)) return 50000;
    const int la = static_cast<int>(first.size());
    const int lb = static_cast<int>(second.size());
    const int fallback =
        la >= 3 && lb >= 3 && sameIgnoringCase(first.substr(0, 3), second.substr(0, 3)) ? 1 : 0;
    int penalty = 0;
    if (la >= 10) {
        // Long first words may differ by up to 3 bytes, at no cost for the difference itself.
        if (std::abs(la - lb) > 3) return fallback;
    } else {
        const int difference = la > lb ? la - lb : lb - la;
        const int tolerance = la > lb ? kToleranceLonger[la] : kToleranceShorter[la];
        if (difference > tolerance) return fallback;
        penalty = 1000 * difference;
    }
    // Case counts here and in the subsequence, unlike in the comparisons above.
    if (first.empty() || second.empty() || first[0] != second[0]) penalty += 4000;
    const int common = LcsLength(first, second);
    // More than half of the first word must be shared: of 6 letters, 3 fail and 4 pass. An empty
    // first word also ends here, before the division by la.
    if (common <= la / 2) return 0;
    return 30000 - static_cast<int>((1.0 - static_cast<double>(common) / la) * 1000 + penalty);
}

}  // namespace lexpad
