// A file of fixed-size records reached by number: the learning-history files
// (48-byte records) and the list files (32-bit entries) of the vocabulary code,
// and records of any size at 64-bit offsets (the question banks).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

class TRecordFile {
public:
    static constexpr int kHistoryRecordSize = 48;

    TRecordFile() = default;
    ~TRecordFile() { Close(); }
    TRecordFile(const TRecordFile&) = delete;
    TRecordFile& operator=(const TRecordFile&) = delete;

    // An object for a path with its key bytes and no stream.
    static TRecordFile CopyWithKey(std::string_view path, std::string_view key);
    TRecordFile(TRecordFile&& other) noexcept;

    // Stores the (ANSI) path; the object has no open stream afterwards.
    void SetFileName(std::string_view path);
    const std::string& FileName() const { return path_; }
    // stdio modes "rb", "wb", "r+b", "ab"; 1, or -1 when the file does not open.
    int Open(const char* mode);
    void Rewind();
    void Close();
    bool IsOpen() const { return stream_ != nullptr; }
    std::FILE* Stream() const { return stream_; }

    void AppendKeyBytes(const void* bytes, int count);
    const std::string& KeyBytes() const { return key_; }
    // Forgets the key and the path (the stream is closed first when still open).
    void Destroy();

    // Byte counts read or written (48 / 4 on success).
    int ReadHistoryRecord(void* record);
    int ReadHistoryRecordAt(int n, void* record);
    int WriteHistoryRecord(const void* record);
    int WriteHistoryRecordAt(int n, const void* record);
    int ReadListEntry(std::int32_t* value);
    int WriteListEntry(std::int32_t value);

    // Records of recordSize bytes: record n lies at n * recordSize (64-bit
    // offsets). Byte counts read or written; 0 without a stream or at a
    // negative index. The sequential forms continue at the stream position.
    int ReadRecordAt(std::int64_t n, void* record, int recordSize);
    int WriteRecordAt(std::int64_t n, const void* record, int recordSize);
    int ReadRecord(void* record, int recordSize);
    int WriteRecord(const void* record, int recordSize);
    // Whole records of the open stream (file size / recordSize); 0 without a stream.
    std::int64_t RecordCount(int recordSize) const;
    bool Flush();

    // Records of the open file.
    int HistoryRecordCount() const;
    // Open, count, close; -1 when the file does not open.
    int CountHistoryRecords() const;
    int CountListEntries() const;

private:
    int countRecords(int size) const;

    std::string path_;
    std::FILE* stream_ = nullptr;
    std::string key_;
};
