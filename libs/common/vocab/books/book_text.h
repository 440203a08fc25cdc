// The texts of a short notebook entry read at the fixed lengths of the book
// library functions: the word, the phonetic and the explanation.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

#include "vocab/books/book_library.h"

namespace cvn::vocab {

inline constexpr std::size_t kWordRead = 40;
inline constexpr std::size_t kExplainRead = 98;

unsigned char bookSeparator(const BookRecord* book);

// The word of the entry at offset as it is listed: at most 29 characters when
// longer than 30, trailing bytes of 0x80 and above removed.
std::string listedWord(std::FILE* data, long offset);
// The word as it is drawn: up to "[", trailing bytes of 0x80 and above removed.
std::string drawnWord(std::FILE* data, long offset);
// The explanation after the phonetic, without a "{dd}" prefix, line breaks as blanks.
std::string explanationAt(std::FILE* data, long offset, unsigned char separator);
// The phonetic with its brackets, or false when the entry has none before its separator.
bool drawnPhonetic(std::FILE* data, long offset, unsigned char separator, std::string* phonetic);
// The explanation as it is drawn, with its "{dd}" prefix (whose width counts) kept.
std::string drawnExplanation(std::FILE* data, long offset, unsigned char separator);

// Drops a leading "{" digit digit "}".
std::string withoutNumberPrefix(const std::string& text);

}  // namespace cvn::vocab
