// File-system functions of the common library: its file exports
// (core/file_exports.h), the helpers the other areas share and the
// sorted-record search. Paths are ANSI text (GB18030, '\' or '/' between folders).
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/file_exports.h"

// Internal helpers.
namespace hxcomm {

// Appends '\' unless the text already ends with '\' or '/'.
void AppendBackslash(std::string& path);

// The folder that stands for the system's own folder: the program folder.
std::filesystem::path systemFolder();

// Makes a file writable for its owner (the "normal" attributes).
bool makeNormal(const std::filesystem::path& path);

}  // namespace hxcomm

// Sorted-record search in a headerless file of records of recordSize bytes,
// each beginning with a NUL-padded text key of keyLength bytes.
// Byte offset of the equal record (ASCII case ignored), or -1.
long SearchSortedRecordFile(std::FILE* stream, const char* key, int recordSize, int keyLength);
// As above; without an equal record *found is 0 and the result is a neighbour's
// offset. caseSensitive non-zero compares byte by byte.
long SearchSortedRecordFileClosest(int* found, std::FILE* stream, const char* key, int recordSize,
                                   int keyLength, int caseSensitive);
