#include "html_text.h"

#include <cstdio>

namespace pellow {

std::string cssText(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != '<' && c != '>') out += c;
    return out;
}

std::string FormatHexColour(int colour) {
    char text[16];
    std::snprintf(text, sizeof text, "%06x", static_cast<unsigned>(colour));
    return text;
}

}  // namespace pellow
