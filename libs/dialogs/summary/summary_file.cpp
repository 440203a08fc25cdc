/*
 * Reads single word records from a summary file pair by their number. The index gives the offset
 * of the record in the data file, and the bytes from there are split at their fixed separators.
 * Opening must succeed before a read can, and closing brings the object back to its empty state.
 */
#include "summary_file.h"

#include <sys/stat.h>

#include <cstdint>
#include <string_view>

#include "platform/paths.h"
#include "vocab/notebook_record.h"

namespace lexpad {
namespace {

// A damaged file cannot make a read run on for ever.
constexpr std::size_t kMaxRecordBytes = 1 << 22;

}  // namespace

bool SummaryFile::Open(const std::string& indexPath, const std::string& dataPath) {
    // Lets one object be opened again without leaking the files it held.
    Close();
    index_ = platform::paths::openFile(indexPath, "rb");
    if (!index_) return false;
    data_ = platform::paths::openFile(dataPath, "rb");
    if (!data_) {
        Close();
        return false;
    }
    struct stat st {};
    // Each index entry takes four bytes, so 4000 bytes mean 1000 words; a size that cannot be read
    // leaves an empty summary.
    count_ = ::fstat(fileno(index_), &st) == 0 ? static_cast<int>(st.st_size / 4) : 0;
    return true;
}

void SummaryFile::Close() {
    if (index_) std::fclose(index_);
    if (data_) std::fclose(data_);
    index_ = data_ = nullptr;
    count_ = 0;
}

bool SummaryFile::ReadRecordByNo(int n, std::string* word, std::string* extra) const {
    if (word) word->clear();
    if (extra) extra->clear();
    std::uint32_t offset = 0;
    if (!isOpen() || n < 0 || n >= count_ || !cvn::vocab::readIndexEntry(index_, n, &offset)) return false;
    // A record starts with 00, so any other byte at the offset means that the index and the data
    // do not match.
    if (::fseeko(data_, static_cast<off_t>(offset), SEEK_SET) != 0 || std::fgetc(data_) != 0) return false;
    // The record after its leading 00: word "[]" 00 01 00 extra 00 FF. Neither the
    // word nor the extra field holds a 00, so the fourth 00 ends the extra field.
    std::string body;
    int zeros = 0;
    for (int c; zeros < 3 && body.size() < kMaxRecordBytes && (c = std::fgetc(data_)) != EOF;) {
        if (c == 0) ++zeros;
        body += static_cast<char>(c);
    }
    const std::string_view record(body);
    std::size_t wordEnd = record.find(std::string_view("[]\0", 3));
    if (wordEnd == std::string_view::npos) wordEnd = record.find_first_of(std::string_view("[\0", 2));
    if (word) *word = record.substr(0, wordEnd);
    // For "cat[]" 00 01 00 the word ends at 3, this separator is found at 5, and the extra field
    // begins at 8.
    const std::size_t source = record.find(std::string_view("\0\x01\0", 3), wordEnd);
    if (extra && source != std::string_view::npos) {
        const std::string_view rest = record.substr(source + 3);
        *extra = rest.substr(0, rest.find('\0'));
    }
    return true;
}

}  // namespace lexpad
