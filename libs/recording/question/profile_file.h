// Reads one value of an INI-style profile file ("[section]" lines, then
// "key=value" lines; names compare without regard to ASCII case).
#pragma once

#include <string>
#include <string_view>

namespace cvn::recording::question {

// The value, blanks around it removed (and a pair of enclosing double quotes);
// the default when the file, the section or the key is missing.
std::string readProfileString(std::string_view ansiFile, std::string_view section, std::string_view key,
                              std::string_view defaultValue);

}  // namespace cvn::recording::question
