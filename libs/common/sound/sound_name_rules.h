// The file-name rules of sound files that the common library and the programs
// share: the file-name form of a sentence and the safe single-component names that
// recordings and clips are stored and looked up under.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace cvn::sound {

// A character of a sentence as it stands in a sound's file name: '"', '/', ':'
// and '?' become '^', '&', '#' and '@'; every other character stays.
char fileNameChar(char c);
// Marker bytes dropped, the other characters as fileNameChar gives them.
std::string fileNameForm(std::string_view text);
// Longest name a recording or clip may have, in bytes (before its extension).
inline constexpr std::size_t kMaxNameBytes = 200;

// A text made fit to be one file name: separators become '&', control bytes are
// dropped, a name of dots only is refused, the length is capped on a character
// boundary. nullopt when nothing usable is left.
std::optional<std::string> safeFileName(std::string_view text, std::size_t maxBytes = kMaxNameBytes);

}  // namespace cvn::sound
