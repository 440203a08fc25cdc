// The RTF pieces of the word lists: the document prologue and epilogue with the
// fonts the entries use, the run texts, text escaping and tab padding.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace hxcomm::rtf {

// Run texts of the entries.
inline constexpr std::string_view kBoldWord = "\\plain\\f4\\fs21\\b ";
inline constexpr std::string_view kPhonetic = "\\plain\\f6\\fs21 ";
inline constexpr std::string_view kMeaning = "\\plain\\lang2052\\f3\\fs21 ";
inline constexpr std::string_view kTab = "\\tab ";
inline constexpr std::string_view kEntryStart = "\\par ";
inline constexpr std::string_view kLineInEntry = "\\par";
// Escaped meanings are held in a buffer of this size.
inline constexpr std::size_t kEscapeCapacity = 2400;

void appendPrologue(std::string& out);
void appendEpilogue(std::string& out);

// Tab becomes "\tab ", "\" "{" "}" are escaped, bytes of 0x80 and above become
// "\'hh". Escaping stops once the result holds capacity - 5 bytes or more.
std::string escapeText(std::string_view text, std::size_t capacity = kEscapeCapacity);
// The short column texts (word, mark, count) keep their bytes as they stand, a
// Chinese mark included; only "\" "{" "}", which would break the document, are escaped.
std::string escapeSyntax(std::string_view text);

// Padding after a column text of this length: three "\tab " below the first
// bound, two below the second, one below the third, else one blank.
std::string tabsAfter(std::size_t length, std::size_t first = 6, std::size_t second = 14,
                      std::size_t third = 22);

}  // namespace hxcomm::rtf
