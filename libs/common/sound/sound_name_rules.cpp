/*
 * Maps text to file names byte by byte: one form keeps its punctuation recognisable, the other
 * guarantees a single path component.
 */
#include "sound/sound_name_rules.h"

#include "platform/codepage.h"

namespace cvn::sound {

char fileNameChar(char c) {
    switch (c) {
        case '"':
            return '^';
        case '/':
            return '&';
        case ':':
            return '#';
        case '?':
            return '@';
        default:
            return c;
    }
}

std::string fileNameForm(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Bytes 1 to 4 are dropped; those from 0x80 up stay, whether char is signed or not.
    for (char c : text)
        if (c < 1 || c > 4) out += fileNameChar(c);
    return out;
}

std::optional<std::string> safeFileName(std::string_view text, std::size_t maxBytes) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) continue;
        out += (c == '/' || c == '\\') ? '&' : c;
    }
    // Cut before the dots check: "...a" cut to three bytes is dots only.
    out.resize(platform::codepage::cutPoint(out, maxBytes));
    if (out.find_first_not_of('.') == std::string::npos) return std::nullopt;  // "", ".", ".."
    return out;
}

}  // namespace cvn::sound
