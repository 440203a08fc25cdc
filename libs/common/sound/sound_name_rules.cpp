#include "sound/sound_name_rules.h"

#include "platform/codepage.h"

namespace cvn::sound {

std::string fileNameForm(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case 1:
            case 2:
            case 3:
            case 4:
                break;
            case '"':
                out += '^';
                break;
            case '/':
                out += '&';
                break;
            case ':':
                out += '#';
                break;
            case '?':
                out += '@';
                break;
            default:
                out += c;
        }
    }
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
    out.resize(platform::codepage::cutPoint(out, maxBytes));
    if (out.find_first_not_of('.') == std::string::npos) return std::nullopt;  // "", ".", ".."
    return out;
}

}  // namespace cvn::sound
