// Small file steps of the book library: reading bytes at an offset, 32-bit
// value files, and replacing several files together once all are written.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cvn::vocab {

// Up to count bytes of the stream at offset (fewer at the end of the file).
std::string readBytesAt(std::FILE* stream, long offset, std::size_t count);
// The whole stream from its first byte; false on a read error.
bool readWholeStream(std::FILE* stream, std::string* bytes);

std::string int32Bytes(const std::int32_t* values, std::size_t count);
std::vector<std::int32_t> int32Values(std::string_view bytes);

// Writes every file to a temporary file beside it and renames them into place
// only when all were written; false leaves every target as it was.
bool replaceFilesTogether(const std::vector<std::pair<std::string, std::string>>& files);

// Appends bytes to a file (created when missing); on failure the file is cut back
// to its old length (a file the call created is removed). Its old length, or -1.
long appendBytes(std::string_view path, std::string_view bytes);

// The size of a file, -1 when it does not exist.
long fileSize(std::string_view path);

}  // namespace cvn::vocab
