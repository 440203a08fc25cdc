// Whether a text from outside (a setting, a name the learner typed) can stand
// as one file name inside a folder of ours without leading anywhere else.
#pragma once

#include <string_view>

namespace platform::files {

// Not empty, not "." or "..", no '/' or '\' and no control character (bytes
// of UTF-8 or code page 936 text).
inline bool isPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F) return false;
    }
    return true;
}

}  // namespace platform::files
