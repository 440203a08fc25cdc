// Text-file encodings: ANSI (GB18030) files to UTF-8 with phonetic lines shown
// as phonetic symbols, UTF-16LE files to ANSI, and the stream helpers that the
// UTF-8 report writers share.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/export.h"

CVN_EXPORT int CVN_STDCALL vcAnsiFileToUtf8(const char* sourcePath, const char* destinationPath);
CVN_EXPORT int CVN_STDCALL vcAnsiWordListFileToUtf8(const char* sourcePath, const char* destinationPath);
CVN_EXPORT int CVN_STDCALL vcUnicodeFileToAnsi(const char* sourcePath, const char* destinationPath);
// In place; the buffer holds 100 bytes and a longer conversion is cut at 99.
CVN_EXPORT void CVN_STDCALL vcPronConvert(char* text);

// EF BB BF.
void WriteUtf8Bom(std::FILE* out);
// Converts ANSI text to UTF-8 and writes it without a terminator; the bytes written.
int WriteAnsiAsUtf8(std::string_view ansi, std::FILE* out);
// Skips the UTF-16LE byte-order mark FF FE at the start of a file; any other
// first two bytes are text and stay to be read.
void SkipUtf16LeBom(std::FILE* in);
// The next UTF-16LE line (CR dropped, LF ends it); true when a byte was read.
bool ReadUtf16LeLine(std::FILE* in, std::u16string& line);
std::string IntToString(int value);
std::string CharToString(char c);

namespace hxcomm {

// A line that is a phonetic transcription: "[" ... "]" that is not an LRC
// time tag ("[00:12.34]", several in a row) nor, when lrcTags is set, an LRC
// ID tag ("[ti:...]", "[ar:...]", "[offset:...]", ...).
bool isPhoneticLine(std::string_view line, bool lrcTags);

// ANSI text as UTF-8; ASCII text is the same in both and is not converted.
std::string utf8FromAnsi(std::string_view ansi);

}  // namespace hxcomm
