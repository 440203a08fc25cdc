// Text that goes into a lesson page: escaping and colour values.
#pragma once

#include <string>
#include <string_view>

#include "text/html_escape.h"

namespace pellow {

// & < > " and ' as character references (the pages run in a scripting view).
using cvn::text::escapeHtml;
// CSS for a style element: nothing that could end the element.
std::string cssText(std::string_view text);
// Six lower-case hexadecimal digits of the integer as given (a negative value gives eight).
std::string FormatHexColour(int colour);

// GB2312 texts of the pages.
inline constexpr std::string_view kSongTi = "\xCB\xCE\xCC\xE5";

}  // namespace pellow
