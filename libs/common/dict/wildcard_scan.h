// Where a wildcard search of a sorted key file looks: the one rule the
// dictionary's and the explanation dictionary's wildcard searches share.
#pragma once

#include <cstdint>
#include <cstdio>

namespace cvn::dict {

// Byte offsets of the first and last record to match against the pattern.
struct ScanRange {
    std::int64_t first = 0;
    std::int64_t last = 0;
};

// A pattern that starts with '*' or '?' can match any record: first to lastRecord.
// Otherwise the leading run of 'a'..'z' bounds the range: from one record before
// the closest key to that prefix (the closest search names the record after the
// last one it probed, which can lie one past the first key with the prefix) to the
// closest key to the prefix + "zzz". Negative offsets when the search failed.
ScanRange wildcardScanRange(std::FILE* index, const char* pattern, int recordSize, int keyLength,
                            int caseSensitive, std::int64_t lastRecord);

}  // namespace cvn::dict
