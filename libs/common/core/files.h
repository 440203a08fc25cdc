// File-system functions of the common library: its file exports
// (core/file_exports.h), the helpers the other areas share and the
// sorted-record search. Paths are ANSI text (GB18030, '\' or '/' between folders).
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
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

// Where a bisection over sorted fixed-size records stopped: the last record
// probed, whether its key was the one wanted, or that a record did not read.
struct RecordBisection {
    long position = 0;
    bool found = false;
    bool failed = false;
};
// Bisects the records in the first `total` bytes (a whole number of records).
// compareAt(position) reads the record there and gives the wanted key compared
// with the record's (below, equal or above 0), or nullopt when it does not read.
RecordBisection bisectSortedRecords(long total, int recordSize,
                                    const std::function<std::optional<int>(long position)>& compareAt);

}  // namespace hxcomm

// Sorted-record search in a headerless file of records of recordSize bytes,
// each beginning with a NUL-padded text key of keyLength bytes.
// Byte offset of the equal record (ASCII case ignored), or -1.
long SearchSortedRecordFile(std::FILE* stream, const char* key, int recordSize, int keyLength);
// As above; without an equal record *found is 0 and the result is a neighbour's
// offset. caseSensitive non-zero compares byte by byte.
long SearchSortedRecordFileClosest(int* found, std::FILE* stream, const char* key, int recordSize,
                                   int keyLength, int caseSensitive);
