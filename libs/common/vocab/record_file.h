// A file of fixed-size records reached by number: the learning-history files
// (48-byte records) and the list files (32-bit entries) of the vocabulary code.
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
