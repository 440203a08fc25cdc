// A headerless file of fixed-size records addressed by number; the sentence
// book is TRecordFile<CSentence>.
#pragma once

#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "platform/paths.h"
#include "sentence.h"

template <typename Record>
class TRecordFile {
public:
    static constexpr long kRecordSize = static_cast<long>(Record::kSize);

    TRecordFile() = default;
    TRecordFile(const TRecordFile&) = delete;
    TRecordFile& operator=(const TRecordFile&) = delete;
    ~TRecordFile() { Close(); }

    void SetFileName(std::string_view path) {
        Close();
        name_ = path;
    }
    const std::string& fileName() const { return name_; }
    bool isOpen() const { return stream_ != nullptr; }

    int OpenWithModeText(const char* mode) {
        Close();
        stream_ = platform::paths::openFile(name_, mode);
        return stream_ ? 1 : -1;
    }

    // 0 "rb" (returns the record count), 1 "wb", 2 "r+b", 3 "ab".
    int Open(int mode) {
        static const char* const kModes[] = {"rb", "wb", "r+b", "ab"};
        if (mode < 0 || mode > 3 || OpenWithModeText(kModes[mode]) < 0) return -1;
        return mode == 0 ? openRecordCount() : 1;
    }

    void Close() {
        if (stream_) std::fclose(stream_);
        stream_ = nullptr;
    }

    void Rewind() {
        if (stream_) std::fseek(stream_, 0, SEEK_SET);
    }

    bool ReadRecord(int n, Record& record) { return seek(n) && ReadNext(record) == kRecordSize; }
    int WriteRecord(int n, const Record& record) { return seek(n) ? Append(record) : 0; }

    // Bytes read; only a whole record is copied into the caller's record.
    int ReadNext(Record& record) {
        if (!stream_) return 0;
        unsigned char bytes[Record::kSize];
        const std::size_t got = std::fread(bytes, 1, sizeof bytes, stream_);
        if (got == sizeof bytes) record.fromBytes(bytes);
        return static_cast<int>(got);
    }

    // Bytes written (flushed at once, so other readers of the file see them).
    int Append(const Record& record) {
        if (!stream_) return 0;
        unsigned char bytes[Record::kSize];
        record.toBytes(bytes);
        // A read may have come before: the stream needs a positioning call in between.
        std::fseek(stream_, 0, SEEK_CUR);
        const std::size_t put = std::fwrite(bytes, 1, sizeof bytes, stream_);
        if (std::fflush(stream_) != 0) return 0;
        return static_cast<int>(put);
    }

    int CountRecords() const {
        std::FILE* f = platform::paths::openFile(name_, "rb");
        if (!f) return -1;
        struct stat st {};
        const int r = ::fstat(fileno(f), &st) == 0 ? static_cast<int>(st.st_size / kRecordSize) : -1;
        std::fclose(f);
        return r;
    }

    // Records in the open file (writes are flushed as they happen).
    int openRecordCount() const {
        struct stat st {};
        if (!stream_ || ::fstat(fileno(stream_), &st) != 0) return -1;
        return static_cast<int>(st.st_size / kRecordSize);
    }

private:
    bool seek(int n) {
        if (!stream_) return false;
        // Record numbers wrap at 2^24, as the file format always had it.
        const long long offset = static_cast<long long>(static_cast<unsigned>(n) & 0xFFFFFFu) * kRecordSize;
        return ::fseeko(stream_, static_cast<off_t>(offset), SEEK_SET) == 0;
    }

    std::string name_;
    std::FILE* stream_ = nullptr;
};

using TCSentenceFile = TRecordFile<CSentence>;
