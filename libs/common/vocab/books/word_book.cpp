#include "vocab/books/word_book.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/paths.h"
#include "vocab/books/book_files.h"
#include "vocab/tamrik_book.h"

namespace cvn::vocab {
namespace {

constexpr std::size_t kTagHeader = 100;

bool readValues(std::string_view path, std::vector<std::int32_t>* offsets) {
    const auto bytes = platform::files::readAll(platform::paths::fromAnsi(path));
    if (!bytes) return false;
    *offsets = int32Values(*bytes);
    return true;
}

bool writeValues(std::string_view path, const std::vector<std::int32_t>& offsets) {
    return platform::files::writeAtomically(platform::paths::fromAnsi(path),
                                            int32Bytes(offsets.data(), offsets.size()));
}

// Writes the record at the end of the book's open data file; its offset, or -1.
long appendToOpenData(std::FILE* data, const std::string& record) {
    if (!data || std::fseek(data, 0, SEEK_END) != 0) return -1;
    const long offset = std::ftell(data);
    if (offset < 0 || std::fwrite(record.data(), 1, record.size(), data) != record.size() ||
        std::fflush(data) != 0)
        return -1;
    return offset;
}

}  // namespace

long addWordRecord(CTamrikBook& book, bool dataOpen, int position, const WordRecordText& text,
                   bool firstLineOnly) {
    std::vector<std::int32_t> offsets;
    const bool indexExists = readValues(book.IndexPath(), &offsets);
    if (position >= 0 && (!indexExists || position > static_cast<int>(offsets.size()))) return -1;
    const std::string record = encodeWordRecord(text, kWordBookSeparator, firstLineOnly);
    const long dataLength = fileSize(book.DataPath());
    const long offset = dataOpen ? appendToOpenData(book.LibFile(), record)
                                 : (appendBytes(book.DataPath(), record) < 0 ? -1 : std::max(dataLength, 0L));
    if (offset < 0 || offset > INT32_MAX) return -1;
    const auto entry = static_cast<std::int32_t>(offset);
    bool entered;
    if (position < 0) {
        entered = appendBytes(book.IndexPath(), int32Bytes(&entry, 1)) >= 0;
    } else {
        offsets.insert(offsets.begin() + position, entry);
        entered = writeValues(book.IndexPath(), offsets);
    }
    // A record whose index entry could not be written is taken back when this call wrote it.
    if (!entered && !dataOpen) {
        std::error_code ec;
        if (dataLength < 0)
            std::filesystem::remove(platform::paths::fromAnsi(book.DataPath()), ec);
        else
            std::filesystem::resize_file(platform::paths::fromAnsi(book.DataPath()),
                                         static_cast<std::uintmax_t>(dataLength), ec);
    }
    return entered ? offset : -1;
}

int wordInBook(CTamrikBook& book, std::string_view word) {
    std::vector<std::int32_t> offsets;
    if (!readValues(book.IndexPath(), &offsets)) return 0;
    auto data = platform::files::readAll(platform::paths::fromAnsi(book.DataPath()));
    if (!data) return -1;
    // The records are read from memory: one pass over a book of any size.
    std::FILE* stream = fmemopen(data->data(), data->size(), "rb");
    if (!stream) return -1;
    std::string found;
    int result = 0;
    for (std::int32_t offset : offsets) {
        readWordRecord(stream, static_cast<std::uint32_t>(offset), RecordDialect::WordBook, book.Separator(),
                       {.word = &found});
        if (found == word) {
            result = 1;
            break;
        }
    }
    std::fclose(stream);
    return result;
}

int deleteIndexEntry(CTamrikBook& book, int n) {
    std::vector<std::int32_t> offsets;
    if (!readValues(book.IndexPath(), &offsets) || n < 0 || n >= static_cast<int>(offsets.size())) return -1;
    offsets.erase(offsets.begin() + n);
    return writeValues(book.IndexPath(), offsets) ? 1 : -1;
}

int insertTag(std::string_view tagPath, int n) {
    const std::int32_t blank = 0;
    if (n == -1) return appendBytes(tagPath, int32Bytes(&blank, 1)) < 0 ? -1 : 1;
    std::vector<std::int32_t> tags;
    if (!readValues(tagPath, &tags) || n < 0 || static_cast<std::size_t>(n) + kTagHeader > tags.size())
        return -1;
    tags.insert(tags.begin() + static_cast<std::ptrdiff_t>(n + kTagHeader), blank);
    return writeValues(tagPath, tags) ? 1 : -1;
}

int deleteTag(std::string_view tagPath, int n) {
    std::vector<std::int32_t> tags;
    if (!readValues(tagPath, &tags) || n < 0 || static_cast<std::size_t>(n) + kTagHeader >= tags.size())
        return -1;
    tags.erase(tags.begin() + static_cast<std::ptrdiff_t>(n + kTagHeader));
    return writeValues(tagPath, tags) ? 1 : -1;
}

}  // namespace cvn::vocab
