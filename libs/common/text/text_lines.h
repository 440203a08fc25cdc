// Whole-line reading of 8-bit text files and the blank trims that the text
// tools and question banks apply to the lines they read.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace hxcomm {

// The next line of any length without its LF (and a CR before it); false at
// the end of the file when nothing was read.
bool readWholeLine(std::FILE* in, std::string& line);

// Blanks and tabs at the start (as Ltrim does).
std::string_view trimLeadingBlanks(std::string_view text);
// Blanks, tabs, CR and LF at the end (as StrongRtrim does).
std::string_view trimTrailingSpace(std::string_view text);
// Both of the above.
std::string_view trimLine(std::string_view text);

// The text cut to at most limit bytes on a character boundary (GB18030).
std::string cutText(std::string_view text, std::size_t limit);

}  // namespace hxcomm
