/*
 * Opens the two files of a book and hands their streams to the shared record readers. A lookup
 * takes two steps: the index entry gives an offset, and the record is read from the data file at
 * that offset. Names must be set before opening, and the destructor closes whichever stream is
 * still open.
 */
#include "vocab/tamrik_book.h"

#include "platform/paths.h"
#include "vocab/notebook_record.h"

namespace {

// Closes a stream left from an earlier open, so reopening in another mode leaks nothing. On
// success the stream stands at its start again.
int openWithMode(std::FILE*& stream, const std::string& path, const char* mode) {
    if (stream) std::fclose(stream);
    stream = platform::paths::openFile(path, mode ? mode : "rb");
    if (!stream) return -1;
    if (std::fseek(stream, 0, SEEK_END) != 0) return -1;
    long size = std::ftell(stream);
    std::rewind(stream);
    return size < 0 ? -1 : static_cast<int>(size > 0x7FFFFFFF ? 0x7FFFFFFF : size);
}

}  // namespace

CTamrikBook::~CTamrikBook() {
    CloseIdxFile();
    CloseLibFile();
}

void CTamrikBook::SetFileNames(std::string_view indexPath, const char* dataPath) {
    indexPath_ = indexPath;
    dataPath_ = dataPath ? std::string(dataPath) : indexPath_ + ".lib";
}

int CTamrikBook::OpenIdxWithMode(const char* mode) {
    int size = openWithMode(index_, indexPath_, mode);
    // 14 bytes count as 3 entries; a trailing partial entry is dropped.
    return size < 0 ? -1 : size / 4;
}

int CTamrikBook::OpenLibWithMode(const char* mode) {
    return openWithMode(data_, dataPath_, mode);
}

void CTamrikBook::CloseIdxFile() {
    if (index_) std::fclose(index_);
    index_ = nullptr;
}

void CTamrikBook::CloseLibFile() {
    if (data_) std::fclose(data_);
    data_ = nullptr;
}

bool CTamrikBook::ReadIndexEntry(int n, std::uint32_t* offset) {
    return cvn::vocab::readIndexEntry(index_, n, offset);
}

void CTamrikBook::ReadWordRecord(std::uint32_t offset, std::string* word, std::string* meaning,
                                 std::string* phonetic, std::string* source, std::string* extra,
                                 int* number) {
    cvn::vocab::readWordRecord(data_, offset, cvn::vocab::RecordDialect::WordBook, separator_,
                               {word, meaning, phonetic, source, extra, number});
}
