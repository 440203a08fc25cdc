#include "html_text.h"

namespace pellow {

std::string cssText(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != '<' && c != '>') out += c;
    return out;
}

std::string FormatHexColour(int colour) {
    // As "%06x" writes it; a page writes one per sentence, where printf's cost shows.
    constexpr char kDigits[] = "0123456789abcdef";
    char text[8];
    int start = sizeof text;
    for (unsigned value = static_cast<unsigned>(colour); value != 0 || start > 2; value >>= 4)
        text[--start] = kDigits[value & 0xF];
    return std::string(text + start, sizeof text - start);
}

}  // namespace pellow
