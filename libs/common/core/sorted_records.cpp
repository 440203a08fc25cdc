// Bisection over a file of fixed-size records sorted by their leading text
// key, reading one record per step so large dictionaries are never loaded.
#include <strings.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/files.h"

namespace hxcomm {

// Sizes are in bytes but move by whole records: above spans from p, included, to the end of the
// range, and below spans what lies before p. A positive comparison goes forward by half of above,
// a negative one back by half of below, until the half rounds down to zero. With four 10-byte
// records and a key between the second and third, p goes 0, 20, 10 and stops there.
RecordBisection bisectSortedRecords(long total, int recordSize,
                                    const std::function<std::optional<int>(long position)>& compareAt) {
    const long r = recordSize;
    long p = 0, below = 0, above = total;
    while (total > 0) {
        const std::optional<int> cmp = compareAt(p);
        if (!cmp) return {p, false, true};
        if (*cmp == 0) return {p, true, false};
        long step;
        if (*cmp > 0) {
            step = r * ((above / r) / 2);
            p += step;
            below = step;
            above -= step;
        } else {
            step = r * ((below / r) / 2);
            p -= step;
            below -= step;
            above = step;
        }
        if (step <= 0) break;
    }
    return {p, false, false};
}

}  // namespace hxcomm

namespace {

long search(int* found, std::FILE* stream, const char* key, int recordSize, int keyLength, bool withCase) {
    if (found) *found = 0;
    if (!stream || !key || recordSize <= 0 || keyLength <= 0 || keyLength > recordSize) return -1;
    std::string wanted(key);
    if (wanted.size() > static_cast<std::size_t>(keyLength)) wanted.resize(keyLength - 1);
    if (std::fseek(stream, 0, SEEK_END) != 0) return -1;
    const long size = std::ftell(stream);
    const long r = recordSize;
    // A trailing partial record is left out, so a probe does not run into the end of the file.
    const long total = size / r * r;
    if (total <= 0) return -1;

    std::vector<char> record(static_cast<std::size_t>(recordSize));
    const hxcomm::RecordBisection stop =
        hxcomm::bisectSortedRecords(total, recordSize, [&](long p) -> std::optional<int> {
            if (std::fseek(stream, p, SEEK_SET) != 0 ||
                std::fread(record.data(), 1, record.size(), stream) != record.size())
                return std::nullopt;
            // Ends the key for the string comparison, which therefore sees at most keyLength - 1
            // bytes of it.
            record[static_cast<std::size_t>(keyLength - 1)] = '\0';
            return withCase ? std::strcmp(wanted.c_str(), record.data())
                            : strcasecmp(wanted.c_str(), record.data());
        });
    if (stop.failed) return -1;
    const long p = stop.position;
    if (stop.found) {
        if (found) *found = 1;
        return p;
    }
    if (!found) return -1;
    // A miss gives the record after the stop, or the last record itself: with total 40 and r 10, a
    // stop at 10 gives 20 and a stop at 30 gives 30.
    return p + r < total ? p + r : p;
}

}  // namespace

long SearchSortedRecordFile(std::FILE* stream, const char* key, int recordSize, int keyLength) {
    return search(nullptr, stream, key, recordSize, keyLength, false);
}

long SearchSortedRecordFileClosest(int* found, std::FILE* stream, const char* key, int recordSize,
                                   int keyLength, int caseSensitive) {
    // search returns a position on a miss only when it gets a non-null pointer, so a null found is
    // replaced here.
    int dummy = 0;
    return search(found ? found : &dummy, stream, key, recordSize, keyLength, caseSensitive != 0);
}
