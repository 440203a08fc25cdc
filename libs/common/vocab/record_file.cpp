/*
 * Moves fixed-size records between one stdio stream and the caller's memory, finding record n by
 * seeking to n times the record size. The forms that take a number seek first and then hand over
 * to the sequential ones, which continue at the stream position. Transfers return byte counts, so
 * a caller has to compare them with the record size to notice a short one. Key bytes are only kept
 * beside the path and are not applied to the data here. Counts come either from the open stream,
 * whose position is put back, or from a second handle opened by path.
 */
#include "vocab/record_file.h"

#include <sys/types.h>

#include <utility>

#include "platform/paths.h"

namespace {

// Measures by seeking to the end and then returns to the earlier position, so a count between two
// sequential reads does not disturb them. Gives -1 when the end cannot be reached.
long fileSize(std::FILE* f) {
    long here = std::ftell(f);
    if (std::fseek(f, 0, SEEK_END) != 0) return -1;
    long size = std::ftell(f);
    std::fseek(f, here, SEEK_SET);
    return size;
}

}  // namespace

TRecordFile TRecordFile::CopyWithKey(std::string_view path, std::string_view key) {
    TRecordFile file;
    file.SetFileName(path);
    file.AppendKeyBytes(key.data(), static_cast<int>(key.size()));
    return file;
}

// The source gives up its stream, because its destructor would otherwise close the one that now
// belongs to this object.
TRecordFile::TRecordFile(TRecordFile&& other) noexcept
    : path_(std::move(other.path_)),
      stream_(std::exchange(other.stream_, nullptr)),
      key_(std::move(other.key_)) {}

// The key bytes stay as they are; only Destroy clears them.
void TRecordFile::SetFileName(std::string_view path) {
    Close();
    path_ = path;
}

// A stream that is already open is closed first, so after a failed Open the object has none. A
// null mode means "rb".
int TRecordFile::Open(const char* mode) {
    Close();
    stream_ = platform::paths::openFile(path_, mode ? mode : "rb");
    return stream_ ? 1 : -1;
}

void TRecordFile::Rewind() {
    if (stream_) std::rewind(stream_);
}

void TRecordFile::Close() {
    if (stream_) std::fclose(stream_);
    stream_ = nullptr;
}

// Adds to the bytes already held. The count sets the length, so zero bytes inside the key are
// kept; a null pointer or a count below 1 changes nothing.
void TRecordFile::AppendKeyBytes(const void* bytes, int count) {
    if (bytes && count > 0) key_.append(static_cast<const char*>(bytes), static_cast<std::size_t>(count));
}

void TRecordFile::Destroy() {
    Close();
    key_.clear();
    path_.clear();
}

// Near the end of the file the result can be short: a file of 100 bytes gives 48, 48, 4 and then
// 0.
int TRecordFile::ReadHistoryRecord(void* record) {
    if (!stream_ || !record) return 0;
    return static_cast<int>(std::fread(record, 1, kHistoryRecordSize, stream_));
}

// Record 2 starts at byte 96. Seeking past the end succeeds in stdio, so a number that is too
// large shows up as a read of 0 bytes.
int TRecordFile::ReadHistoryRecordAt(int n, void* record) {
    if (!stream_ || n < 0 || std::fseek(stream_, static_cast<long>(n) * kHistoryRecordSize, SEEK_SET) != 0)
        return 0;
    return ReadHistoryRecord(record);
}

int TRecordFile::WriteHistoryRecord(const void* record) {
    if (!stream_ || !record) return 0;
    // Between a read and a write the stream must be positioned.
    std::fseek(stream_, 0, SEEK_CUR);
    return static_cast<int>(std::fwrite(record, 1, kHistoryRecordSize, stream_));
}

// On a stream opened with "ab" the seek has no effect on where the data goes, since stdio then
// appends every write.
int TRecordFile::WriteHistoryRecordAt(int n, const void* record) {
    if (!stream_ || n < 0 || std::fseek(stream_, static_cast<long>(n) * kHistoryRecordSize, SEEK_SET) != 0)
        return 0;
    return WriteHistoryRecord(record);
}

int TRecordFile::ReadListEntry(std::int32_t* value) {
    if (!stream_ || !value) return 0;
    unsigned char b[4];
    std::size_t n = std::fread(b, 1, 4, stream_);
    // The lowest byte comes first whatever the host's byte order: 01 02 00 00 gives 513. After a
    // short read the caller's value is left unchanged.
    if (n == 4)
        *value = static_cast<std::int32_t>(
            static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
            (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24));
    return static_cast<int>(n);
}

int TRecordFile::WriteListEntry(std::int32_t value) {
    if (!stream_) return 0;
    // Shifting the unsigned form gives the same four bytes for negative values on every host: -2
    // is stored as FE FF FF FF.
    auto v = static_cast<std::uint32_t>(value);
    unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                          static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    std::fseek(stream_, 0, SEEK_CUR);
    return static_cast<int>(std::fwrite(b, 1, 4, stream_));
}

// The number is widened before it is multiplied, so the offset is not limited to int: record
// 50,000,000 of 48 bytes lies at 2,400,000,000.
int TRecordFile::ReadRecordAt(std::int64_t n, void* record, int recordSize) {
    if (!stream_ || n < 0 || recordSize <= 0 ||
        fseeko(stream_, static_cast<off_t>(n) * recordSize, SEEK_SET) != 0)
        return 0;
    return ReadRecord(record, recordSize);
}

int TRecordFile::WriteRecordAt(std::int64_t n, const void* record, int recordSize) {
    if (!stream_ || n < 0 || recordSize <= 0 ||
        fseeko(stream_, static_cast<off_t>(n) * recordSize, SEEK_SET) != 0)
        return 0;
    return WriteRecord(record, recordSize);
}

int TRecordFile::ReadRecord(void* record, int recordSize) {
    if (!stream_ || !record || recordSize <= 0) return 0;
    return static_cast<int>(std::fread(record, 1, static_cast<std::size_t>(recordSize), stream_));
}

int TRecordFile::WriteRecord(const void* record, int recordSize) {
    if (!stream_ || !record || recordSize <= 0) return 0;
    std::fseek(stream_, 0, SEEK_CUR);
    return static_cast<int>(std::fwrite(record, 1, static_cast<std::size_t>(recordSize), stream_));
}

// An incomplete record at the end is not counted: 100 bytes hold two records of 48. Seeking to the
// end also writes out buffered data, so records just written are included.
std::int64_t TRecordFile::RecordCount(int recordSize) const {
    if (!stream_ || recordSize <= 0) return 0;
    const off_t here = ftello(stream_);
    if (fseeko(stream_, 0, SEEK_END) != 0) return 0;
    const off_t size = ftello(stream_);
    fseeko(stream_, here, SEEK_SET);
    return size < 0 ? 0 : static_cast<std::int64_t>(size) / recordSize;
}

bool TRecordFile::Flush() {
    return stream_ && std::fflush(stream_) == 0;
}

int TRecordFile::HistoryRecordCount() const {
    if (!stream_) return 0;
    long size = fileSize(stream_);
    return size < 0 ? 0 : static_cast<int>(size / kHistoryRecordSize);
}

// Uses its own handle, so it works whether or not the object is open and leaves that stream alone.
// Records still in the buffer of an open stream are not seen until they are flushed. A file that
// does not open gives -1, unlike HistoryRecordCount, which gives 0 without a stream.
int TRecordFile::countRecords(int size) const {
    std::FILE* f = platform::paths::openFile(path_, "rb");
    if (!f) return -1;
    long bytes = fileSize(f);
    std::fclose(f);
    return bytes < 0 ? -1 : static_cast<int>(bytes / size);
}

int TRecordFile::CountHistoryRecords() const {
    return countRecords(kHistoryRecordSize);
}
int TRecordFile::CountListEntries() const {
    return countRecords(4);
}
