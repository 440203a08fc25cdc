// Full-width punctuation of sentence texts (ANSI code page) turned into ASCII,
// as the sentence-sound script tools expect it.
#pragma once

#include <string>
#include <string_view>

namespace cvn::wave {

// Replaces each full-width comma, semicolon, quotes, colon, exclamation and
// question marks, full stop and the full-width blank by its ASCII form, only
// where the double-byte character starts on a character boundary.
std::string NormalizePunctuation(std::string_view text);

}  // namespace cvn::wave
