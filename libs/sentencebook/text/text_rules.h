// Small text rules shared by the lyric, subtitle, article and line-file
// converters (all on code-page-936 text).
#pragma once

#include <string>
#include <string_view>

namespace pellow {

bool IsAsciiLetter(char c);
bool isHighByte(char c);
// Every byte is a digit 0-9 (an empty text is not).
bool IsDigitLine(std::string_view s);
// At most 6 bytes of 0x80 and above, and at least as many bytes below 0x80.
bool IsMostlyEnglish(std::string_view s);
bool IsPunctChar(char c);
// 0 Chinese, 1 English, 2 mixed, 3 number.
int ClassifyLine(std::string_view s);

// Nine full-width punctuation characters become an ASCII mark and a blank (same length).
void ConvertGbPunctuation(std::string& s);
// Twelve full-width punctuation characters become one ASCII byte (the text shrinks).
std::string ReplaceChinesePunctuation(std::string_view s);
// OCR mix-ups of 1, l and I in subtitles.
void FixOcrLetters(std::string& s);
// Drops the leading run of digits and dots.
std::string StripLeadingNumber(std::string_view s);
// Runs of blanks become one blank.
std::string SqueezeSpaces(std::string_view s);
std::string_view TrimLeadingBlanks(std::string_view s);
// Blanks, tabs, CR and LF.
std::string_view TrimTrailingBlanks(std::string_view s);
bool startsWithNoCase(std::string_view s, std::string_view prefix);
bool endsWithNoCase(std::string_view s, std::string_view suffix);

}  // namespace pellow
