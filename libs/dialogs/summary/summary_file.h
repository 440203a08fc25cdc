// Reading a word-summary file back: its index of offsets and its data file of
// word records. The extra field of a record is read whole, to its closing 00:
// the file is the library's own, so no byte inside a sentence cuts it short.
#pragma once

#include <cstdio>
#include <string>

namespace lexpad {

class SummaryFile {
public:
    SummaryFile() = default;
    ~SummaryFile() { Close(); }
    SummaryFile(const SummaryFile&) = delete;
    SummaryFile& operator=(const SummaryFile&) = delete;

    // Paths ANSI. False when the index or the data file does not open (nothing stays open).
    bool Open(const std::string& indexPath, const std::string& dataPath);
    void Close();
    bool isOpen() const { return index_ && data_; }
    // Index size / 4.
    int WordCount() const { return count_; }
    // Record n (0-based): its word and its extra field; false when it cannot be read.
    bool ReadRecordByNo(int n, std::string* word, std::string* extra) const;

private:
    std::FILE* index_ = nullptr;
    std::FILE* data_ = nullptr;
    int count_ = 0;
};

}  // namespace lexpad
