/*
 * Reads, rewrites and extends files of fixed-size history records and files of 32-bit list
 * entries. Reading goes through TRecordFile, with the shared user name as key for history files.
 * Whole files are replaced through writeAtomically or the integer array writer, while
 * appendRecords extends a file in place and cuts it back to its old length on failure. After
 * single records are written through a TRecordFile, finishWrites tells whether they went out.
 */
#include "vocab/wizard/history_file.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "core/int_arrays.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace cvn::vocab {
namespace {

constexpr int kRecordSize = HistoryRecord::kSize;

// The error flag is checked too, because a flush can succeed after an earlier write has failed.
bool flushed(std::FILE* f) {
    return f && std::fflush(f) == 0 && !std::ferror(f);
}

}  // namespace

// Returned by reference, so callers set the name through it. It is created on the first call and
// shared by the whole process.
std::string& wizardUserName() {
    static std::string name;
    return name;
}

TRecordFile historyFileObject(std::string_view path) {
    return TRecordFile::CopyWithKey(path, wizardUserName());
}

bool readRecord(TRecordFile& file, HistoryRecord* record) {
    std::uint8_t bytes[kRecordSize];
    // A short read means the end of the file or a partial record; the caller's record is then left
    // unchanged.
    if (file.ReadHistoryRecord(bytes) != kRecordSize) return false;
    *record = HistoryRecord::decode(bytes);
    return true;
}

bool readRecordAt(TRecordFile& file, int n, HistoryRecord* record) {
    std::uint8_t bytes[kRecordSize];
    if (file.ReadHistoryRecordAt(n, bytes) != kRecordSize) return false;
    *record = HistoryRecord::decode(bytes);
    return true;
}

bool writeRecordAt(TRecordFile& file, int n, const HistoryRecord& record) {
    std::uint8_t bytes[kRecordSize];
    record.encode(bytes);
    return file.WriteHistoryRecordAt(n, bytes) == kRecordSize;
}

// The check comes before Close, since the stream and its error flag are gone afterwards.
bool finishWrites(TRecordFile& file) {
    const bool ok = flushed(file.Stream());
    file.Close();
    return ok;
}

// If the file does not open, the caller's vector keeps its old content. Reading stops at the first
// short record, so 100 bytes give two records.
bool readAllRecords(std::string_view path, std::vector<HistoryRecord>* records) {
    TRecordFile file = historyFileObject(path);
    if (file.Open("rb") != 1) return false;
    records->clear();
    records->reserve(static_cast<std::size_t>(file.HistoryRecordCount()));
    HistoryRecord record;
    while (readRecord(file, &record)) records->push_back(record);
    return true;
}

bool readListEntries(std::string_view path, std::vector<std::int32_t>* entries) {
    TRecordFile file;
    file.SetFileName(path);
    if (file.Open("rb") != 1) return false;
    entries->clear();
    std::int32_t value = 0;
    while (file.ReadListEntry(&value) == 4) entries->push_back(value);
    return true;
}

bool rewriteRecords(std::string_view path, const std::vector<HistoryRecord>& records) {
    return rewriteRecords(path, records.size(), [&](std::size_t i) { return records[i]; });
}

// Calls recordAt in order from 0 while the output is being written. A short write ends the loop
// and reports failure to writeAtomically. A count of 0 writes no bytes.
bool rewriteRecords(std::string_view path, std::size_t count,
                    const std::function<HistoryRecord(std::size_t)>& recordAt) {
    return platform::files::writeAtomically(platform::paths::fromAnsi(path), [&](std::FILE* f) {
        std::uint8_t bytes[kRecordSize];
        for (std::size_t i = 0; i < count; ++i) {
            recordAt(i).encode(bytes);
            if (std::fwrite(bytes, 1, kRecordSize, f) != kRecordSize) return false;
        }
        return true;
    });
}

// The path is copied into a string because a string_view need not end in a zero byte.
bool rewriteList(std::string_view path, const std::vector<std::int32_t>& entries) {
    // A list file is an integer array file.
    return vcWriteIntArrayToFile(std::string(path).c_str(), entries.data(),
                                 static_cast<int>(entries.size())) == 0;
}

// Calls make with the position each record will have in the file, so a record can depend on its
// own number. Returns 1 on success and -1 on failure.
int appendRecords(std::string_view path, std::size_t count,
                  const std::function<HistoryRecord(int position)>& make) {
    std::error_code ec;
    const auto native = platform::paths::fromAnsi(path);
    const bool existed = std::filesystem::exists(native, ec);
    // "r+b" keeps the old records. An append mode would not do, because on Linux pwrite then
    // ignores its offset and writes at the end.
    std::FILE* f = platform::paths::openFile(path, existed ? "r+b" : "wb");
    if (!f) return -1;
    // Written straight to the descriptor, so that no buffered bytes follow a failure.
    const int fd = ::fileno(f);
    const off_t oldLength = ::lseek(fd, 0, SEEK_END);
    // With 100 bytes, first is 2 and writing starts at byte 96.
    const off_t first = oldLength / kRecordSize;
    bool ok = oldLength >= 0;
    // A trailing partial record is overwritten, so that record k stays at 48 k.
    off_t at = first * kRecordSize;
    // Chunks bound the memory used: 2500 records go out as 1024, 1024 and 452.
    constexpr std::size_t kChunk = 1024;
    std::string bytes;
    for (std::size_t i = 0; ok && i < count; i += kChunk) {
        const std::size_t n = std::min(kChunk, count - i);
        bytes.assign(n * kRecordSize, '\0');
        for (std::size_t k = 0; k < n; ++k)
            make(static_cast<int>(first + static_cast<off_t>(i + k)))
                .encode(reinterpret_cast<std::uint8_t*>(bytes.data()) + k * kRecordSize);
        // A partial write counts as a failure, just like -1.
        ok = ::pwrite(fd, bytes.data(), bytes.size(), at) == static_cast<ssize_t>(bytes.size());
        at += static_cast<off_t>(bytes.size());
    }
    if (!ok && oldLength >= 0) {
        [[maybe_unused]] const int cut = ::ftruncate(fd, oldLength);  // nothing half-written stays behind
    }
    const bool closed = std::fclose(f) == 0;
    // Only a file created by this call is removed; one that existed before stays.
    if (!existed && !ok) std::filesystem::remove(native, ec);
    return ok && closed ? 1 : -1;
}

// Also true when the file was already missing, since the result tests for absence and not for a
// removal.
bool removeFile(std::string_view path) {
    std::error_code ec;
    const auto native = platform::paths::fromAnsi(path);
    std::filesystem::remove(native, ec);
    return !std::filesystem::exists(native, ec);
}

}  // namespace cvn::vocab
