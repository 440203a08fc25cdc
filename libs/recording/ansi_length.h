// The length in characters of a code page 936 byte string, as the library's
// functions return it: n bytes of which h have the high bit set count as
// n - h / 2, plus one when h is odd.
#pragma once

#include <string_view>

namespace cvn::recording {

inline int ansiLength(std::string_view text) {
    int high = 0;
    for (char c : text) high += (static_cast<unsigned char>(c) & 0x80) ? 1 : 0;
    return static_cast<int>(text.size()) - high / 2 + (high % 2);
}

}  // namespace cvn::recording
