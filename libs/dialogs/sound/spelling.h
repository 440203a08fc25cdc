// Text helpers of the practice dialogs and the pop-up: mark bytes, the
// letter-by-letter contrast of a typed answer, number formatting and how
// similar two spellings are.
#pragma once

#include <string>
#include <string_view>

namespace lexpad {

// The text without the key-word and new-word mark bytes 01..04.
std::string StripMarks(std::string_view text);

// Two rows on a canvas handle: the reference at (0, 0), letters the answer
// misses in green; the answer at (0, 22), padded with "?", wrong letters in red.
// An answer of 99 bytes or more is shown as "Too long.".
void DrawSpellingContrast(int canvas, std::string_view reference, std::string_view answer);

// The number with n decimals ("%.nf").
std::string FormatFixed(double value, int decimals);

// Longest common subsequence of the bytes of two words (each read up to 99 bytes).
int LcsLength(std::string_view first, std::string_view second);
// 50000 for equal words (ignoring case); otherwise a score above 22500 and at
// most 30000 for a near spelling, or the fallback 1 (the first three letters
// agree) or 0.
int WordSimilarity(std::string_view first, std::string_view second);

}  // namespace lexpad
