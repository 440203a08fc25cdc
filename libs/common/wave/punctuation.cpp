#include "wave/punctuation.h"

namespace cvn::wave {
namespace {

struct Replacement {
    unsigned char first, second;
    char ascii;
};

// In the order they are applied.
constexpr Replacement kReplacements[] = {
    {0xA3, 0xAC, ','}, {0xA3, 0xBB, ';'}, {0xA1, 0xAE, '\''}, {0xA3, 0xA0, ' '},
    {0xA3, 0xA7, '\''}, {0xA3, 0xBA, ':'}, {0xA3, 0xA1, '!'},  {0xA3, 0xBF, '?'},
    {0xA1, 0xB0, '"'},  {0xA1, 0xB1, '"'}, {0xA1, 0xA3, '.'},  {0xA1, 0xAF, '\''},
};

// A lead byte starts a character when the run of high-bit bytes ending with it has odd length.
bool startsCharacter(const std::string& s, std::size_t i) {
    std::size_t run = 0;
    for (std::size_t k = i + 1; k-- > 0 && (static_cast<unsigned char>(s[k]) & 0x80);) ++run;
    return run % 2 == 1;
}

}  // namespace

std::string NormalizePunctuation(std::string_view text) {
    std::string s(text);
    for (const Replacement& r : kReplacements) {
        for (std::size_t i = 0; i + 1 < s.size(); ++i) {
            if (static_cast<unsigned char>(s[i]) != r.first || static_cast<unsigned char>(s[i + 1]) != r.second) continue;
            if (!startsCharacter(s, i)) continue;
            s[i] = r.ascii;
            s.erase(i + 1, 1);
        }
    }
    return s;
}

}  // namespace cvn::wave
