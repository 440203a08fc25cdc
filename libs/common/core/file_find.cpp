/*
 * Lets callers walk through the files matching a pattern, one per call, and answers simple
 * questions about a single file. FindFile collects all matches on its first call, keeps them under
 * a handle written into the caller's record, and steps through them on later calls. The record's
 * count must be 0 to start a search, and MyFindClose must follow to free the list. The searches
 * are shared by all threads under one mutex.
 */
#include <sys/stat.h>

#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "core/files.h"
#include "core/patterns.h"
#include "platform/codepage.h"
#include "platform/paths.h"

namespace fs = std::filesystem;
namespace cp = platform::codepage;

namespace {

struct Search {
    std::vector<fs::path> entries;
    // Index of the entry that the next FindFile call returns.
    std::size_t next = 0;
};

std::mutex gMutex;
std::map<std::int32_t, Search> gSearches;
// Handles start at 1 and only count up, so -1 in a record matches no search.
std::int32_t gNextHandle = 1;

void putLe32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void putFileTime(std::uint8_t* p, const timespec& t) {
    // 100 ns units since 1601-01-01.
    constexpr std::uint64_t kEpochDifference = 116444736000000000ULL;
    // One second is 10,000,000 units and 100 ns is one. The sum needs 64 bits and is stored as two
    // 32-bit halves, low half first.
    std::uint64_t v = kEpochDifference + static_cast<std::uint64_t>(t.tv_sec) * 10000000ULL +
                      static_cast<std::uint64_t>(t.tv_nsec) / 100;
    putLe32(p, static_cast<std::uint32_t>(v));
    putLe32(p + 4, static_cast<std::uint32_t>(v >> 32));
}

void fillFindData(std::uint8_t* data, const fs::path& path, const std::string& ansiName) {
    std::memset(data, 0, 320);
    struct stat st {};
    // If the file has gone since the search began, the attributes, times and size stay zero, but
    // the name is still filled in.
    if (::stat(path.c_str(), &st) == 0) {
        std::uint32_t attributes = S_ISDIR(st.st_mode) ? 0x10 : 0x80;  // directory : normal
        // The normal value 0x80 is valid only on its own, so a read-only file becomes 0x01, while
        // a read-only directory becomes 0x11.
        if (!(st.st_mode & S_IWUSR)) attributes = (attributes == 0x80 ? 0 : attributes) | 0x01;
        putLe32(data + kFindDataAttributes, attributes);
        putFileTime(data + 4, st.st_ctim);
        putFileTime(data + 12, st.st_atim);
        putFileTime(data + kFindDataWriteTime, st.st_mtim);
        auto size = static_cast<std::uint64_t>(st.st_size);
        putLe32(data + kFindDataSizeHigh, static_cast<std::uint32_t>(size >> 32));
        putLe32(data + kFindDataSizeLow, static_cast<std::uint32_t>(size));
    }
    cp::copyToBuffer(reinterpret_cast<char*>(data + kFindDataName), kFindDataNameSize, ansiName);
}

}  // namespace

CVN_EXPORT int CVN_STDCALL FindFile(FindFileRecord* record, char* name) {
    if (!record) return 0;
    std::lock_guard lock(gMutex);
    if (record->count == 0) {
        std::string_view pattern(record->pattern, strnlen(record->pattern, sizeof record->pattern));
        Search search{hxcomm::findEntries(pattern), 0};
        if (search.entries.empty()) {
            record->handle = -1;
            return 0;
        }
        record->handle = gNextHandle++;
        gSearches[record->handle] = std::move(search);
    }
    auto it = gSearches.find(record->handle);
    // A finished search returns 0 but keeps its list until MyFindClose erases it.
    if (it == gSearches.end() || it->second.next >= it->second.entries.size()) return 0;
    const fs::path& path = it->second.entries[it->second.next++];
    std::string ansiName = cp::utf8ToAnsi(path.filename().string());
    fillFindData(record->findData, path, ansiName);
    // Makes the next call continue this search and not start a new one.
    record->count = 1;
    // File names hold at most 255 bytes; the caller's buffer is a path buffer.
    return static_cast<int>(cp::copyToBuffer(name, kFindDataNameSize, ansiName));
}

// Leaves count as it is, so the caller must set it to 0 before using the record for another
// search. A count of 0 means no file was found, hence nothing to close.
CVN_EXPORT int CVN_STDCALL MyFindClose(FindFileRecord* record) {
    if (!record || record->count == 0) return -1;
    std::lock_guard lock(gMutex);
    if (gSearches.erase(record->handle) == 0) return -1;
    record->handle = -1;
    return 1;
}

CVN_EXPORT int CVN_STDCALL vcIfFileExist(const char* path) {
    // The path is used as a pattern, so a wildcard counts as existing when at least one entry
    // matches.
    return hxcomm::findEntries(cp::fromC(path)).empty() ? 0 : 1;
}

CVN_EXPORT int CVN_STDCALL vcGetFileLength(const char* path) {
    if (!path) return -1;
    std::error_code ec;
    fs::path p = platform::paths::fromAnsi(path);
    if (!fs::is_regular_file(p, ec)) return -1;
    auto size = fs::file_size(p, ec);
    if (ec) return -1;
    // Sizes beyond the int range are reported as 0x7FFFFFFF, not as a negative number.
    return size > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(size);
}

CVN_EXPORT int CVN_STDCALL vcIsUnicodeFile(const char* path) {
    if (!path) return 0;
    std::FILE* f = platform::paths::openFile(path, "rb");
    if (!f) return 0;
    unsigned char mark[2] = {0, 0};
    std::size_t n = std::fread(mark, 1, 2, f);
    std::fclose(f);
    // Tests for the little-endian UTF-16 byte order mark; a file shorter than two bytes gives 0.
    return n == 2 && mark[0] == 0xFF && mark[1] == 0xFE ? 1 : 0;
}
