// ANSI code page text (GB18030, a superset of code page 936) and its conversions.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/export.h"

namespace platform::codepage {

// Conversions. Invalid input sequences become '?' (one per bad byte) so a
// damaged file never stops a conversion; nothing is silently dropped.
PLATFORM_API std::string ansiToUtf8(std::string_view ansi);
PLATFORM_API std::string utf8ToAnsi(std::string_view utf8);
PLATFORM_API std::u16string ansiToUtf16(std::string_view ansi);
PLATFORM_API std::string utf16ToAnsi(std::u16string_view utf16);
PLATFORM_API std::string utf16ToUtf8(std::u16string_view utf16);
PLATFORM_API std::u16string utf8ToUtf16(std::string_view utf8);

// Validity of a whole text in either encoding.
PLATFORM_API bool isValidUtf8(std::string_view text);
PLATFORM_API bool isValidAnsi(std::string_view text);

// A lead byte of a multi-byte ANSI character (0x81..0xFE).
inline bool isLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// Length in bytes of the ANSI character that starts at text[pos]: 1, 2 or 4.
// A lead byte without a valid follower counts as one byte.
PLATFORM_API std::size_t charLength(std::string_view text, std::size_t pos);

// Lower-cases ASCII letters only; bytes inside multi-byte characters stay untouched.
PLATFORM_API std::string ansiLower(std::string_view text);
PLATFORM_API void ansiLowerInPlace(char* text);
PLATFORM_API std::string ansiUpper(std::string_view text);

// The largest prefix length <= limit that ends on a character boundary.
PLATFORM_API std::size_t cutPoint(std::string_view text, std::size_t limit);

// Copies text into a caller buffer of bufferSize bytes, always NUL-terminated,
// cut on a character boundary. Returns the number of bytes copied (without NUL).
// A null buffer or a size of 0 writes nothing.
PLATFORM_API std::size_t copyToBuffer(char* buffer, std::size_t bufferSize, std::string_view text);

// Reads a NUL-terminated text from a caller pointer; null gives "".
inline std::string_view fromC(const char* text) { return text ? std::string_view(text) : std::string_view(); }

}  // namespace platform::codepage
