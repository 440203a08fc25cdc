// The compact question index (three 32-bit values per question: two keys and a
// code with a mark bit) and the selection of questions by ranges, codes, the
// mark and a list of allowed questions.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "dict/ec_dict_format.h"
#include "platform/paths.h"
#include "qbank/qbank_exports.h"

namespace {

constexpr int kRecordSize = 12;
constexpr std::uint32_t kCodeValue = 0x7FFFFFFFu, kCodeMark = 0x80000000u;

struct QtIndexRecord {
    std::int32_t first, second;
    std::uint32_t code;
};

QtIndexRecord decode(const std::uint8_t* bytes) {
    return {cvn::dict::loadLe32(bytes), cvn::dict::loadLe32(bytes + 4),
            static_cast<std::uint32_t>(cvn::dict::loadLe32(bytes + 8))};
}

struct Selection {
    int low1, high1, low2, high2;
    int codeCount;
    const int* codes;
    const int* allowed;  // count, then ascending record numbers

    bool selects(int i, const QtIndexRecord& r) const {
        if (allowed && !std::binary_search(allowed + 1, allowed + 1 + std::max(allowed[0], 0), i))
            return false;
        if (low1 != -1 && high1 != -1 && low2 != -1 && (r.first < low1 || r.first > high1)) return false;
        if (low2 != -1 && high2 != -1 && (r.second < low2 || r.second > high2)) return false;
        if (codeCount > 0 && codes &&
            std::find(codes, codes + codeCount, static_cast<int>(r.code & kCodeValue)) == codes + codeCount)
            return false;
        return low2 != -2 || (r.code & kCodeMark) != 0;
    }
};

}  // namespace

CVN_EXPORT int CVN_STDCALL vcReadAllQtIdx(const char* path, int* records) {
    std::FILE* file = path ? platform::paths::openFile(path, "rb") : nullptr;
    if (!file) return -1;
    int count = 0;
    std::uint8_t bytes[kRecordSize];
    for (std::size_t n; count < kQbankIndexEntries && (n = std::fread(bytes, 1, kRecordSize, file)) > 0;
         ++count) {
        // A shorter last piece counts as a record; only the bytes read reach the buffer.
        if (!records) continue;
        std::fill(bytes + n, bytes + kRecordSize, 0);
        const QtIndexRecord r = decode(bytes);
        const std::int32_t values[3] = {r.first, r.second, static_cast<std::int32_t>(r.code)};
        std::memcpy(records + 3 * count, values, n);
    }
    std::fclose(file);
    return count;
}

CVN_EXPORT int CVN_STDCALL vcChoseQts(const char* path, int, int low1, int high1, int codeCount,
                                      const int* codes, int, int low2, int high2, const int* allowed,
                                      int* selected) {
    std::FILE* file = path ? platform::paths::openFile(path, "rb") : nullptr;
    if (!file) return -1;
    const Selection selection{low1, high1, low2, high2, codeCount, codes, allowed};
    int count = 0;
    std::uint8_t bytes[kRecordSize];
    for (int i = 0; count < kQbankIndexEntries && std::fread(bytes, 1, kRecordSize, file) == kRecordSize;
         ++i) {
        if (!selection.selects(i, decode(bytes))) continue;
        if (selected) selected[count] = i;
        ++count;
    }
    std::fclose(file);
    return count;
}
