/*
 * Narrows a wildcard search of a sorted record file to two byte offsets. A leading wildcard gives
 * the whole file; otherwise two closest-key searches, for the literal prefix and for the prefix
 * with "zzz" added, give the ends.
 */
#include "dict/wildcard_scan.h"

#include <string>

#include "core/files.h"

namespace cvn::dict {

ScanRange wildcardScanRange(std::FILE* index, const char* pattern, int recordSize, int keyLength,
                            int caseSensitive, std::int64_t lastRecord) {
    if (pattern[0] == '*' || pattern[0] == '?') return {0, lastRecord};
    std::string prefix;
    // Stops at the first character outside 'a' to 'z': "ab?c*" gives "ab", while "Run*" gives an
    // empty prefix.
    for (const char* p = pattern; *p >= 'a' && *p <= 'z'; ++p) prefix += *p;
    int found = 0;
    ScanRange range;
    range.first =
        SearchSortedRecordFileClosest(&found, index, prefix.c_str(), recordSize, keyLength, caseSensitive);
    // The check keeps the first record at 0 and passes a negative failure value through unchanged.
    if (range.first >= recordSize) range.first -= recordSize;
    range.last = SearchSortedRecordFileClosest(&found, index, (prefix + "zzz").c_str(), recordSize, keyLength,
                                               caseSensitive);
    return range;
}

}  // namespace cvn::dict
