// The sizes of the caller buffers that this library's question, article and
// script functions fill, and the one way they are filled: cut to the size,
// never split inside a double-byte character, always NUL-terminated.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cvn::recording::question {

inline constexpr std::size_t kTextBufferBytes = 32768;  // question, choice, article and grammar texts
inline constexpr std::size_t kPathBufferBytes = 260;    // file names
inline constexpr std::size_t kTitleBufferBytes = 150;   // article titles
inline constexpr std::size_t kWordBufferBytes = 256;    // a selected word
inline constexpr std::size_t kWordListBytes = 4096;     // NUL-separated word lists
inline constexpr std::size_t kAnswerEntries = 4096;     // answers of a question index, one per record

// Copies text into a buffer of `size` bytes; returns what was copied (nothing for a null buffer).
std::string copyText(char* buffer, std::size_t size, std::string_view text);

}  // namespace cvn::recording::question
