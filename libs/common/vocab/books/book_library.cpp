// Opening a caller's book record, reading words and explanations at fixed
// lengths, exporting the words, and the book's tag file.
#include "vocab/books/book_library.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "vocab/books/book_files.h"
#include "vocab/books/book_text.h"

namespace {

using namespace cvn::vocab;

constexpr int kHeaderValues = 100;

// Takes the pointer by reference so that the record's own field becomes null: closing twice does
// nothing the second time. A non-null field is passed to fclose, so the caller must set the
// record's stream fields to null before its first open call.
void closeStream(std::FILE*& stream) {
    if (stream) std::fclose(stream);
    stream = nullptr;
}

// A base path from the caller wins over the index path stored in the record, which is filled when
// the index is opened.
std::string tagPath(const BookRecord* book, const char* basePath) {
    return std::string(basePath ? basePath : book->indexPath) + ".tag";
}

// The values a caller sizes its tag array for: the header and one per word of the
// book's index at base.
std::size_t tagValuesFor(const std::string& base) {
    // A missing index gives -1, and -1 / 4 is 0, so the room is then just the header. An index of
    // 12 bytes gives 100 + 3 = 103 values.
    return kHeaderValues + static_cast<std::size_t>(std::max(0L, fileSize(base) / 4));
}

// Copies at most room values of values into out.
void copyValues(std::int32_t* out, const std::vector<std::int32_t>& values, std::size_t room) {
    // The smaller of the two counts limits the copy, so a tag file longer than the index calls for
    // cannot run past the caller's array. A shorter file leaves the end of the array as it was.
    if (out) std::memcpy(out, values.data(), std::min(values.size(), room) * 4);
}

int copyText(char* out, std::size_t size, const std::string& text) {
    return static_cast<int>(platform::codepage::copyToBuffer(out, size, text));
}

}  // namespace

CVN_EXPORT int CVN_STDCALL vcOpenBookIdxAndReturnNum(BookRecord* book, const char* indexPath) {
    if (!book || !indexPath) return -1;
    // Both open functions reset the separator to 0, so a caller that needs another one must set it
    // after the last open.
    book->separator = 0;
    platform::codepage::copyToBuffer(book->indexPath, sizeof book->indexPath, indexPath);
    closeStream(book->index);
    book->index = platform::paths::openFile(indexPath, "rb");
    // The count comes from the file's length, not from reading it: 4 bytes per word, with an
    // incomplete last entry dropped. The stream stays at its start for vcReadBookIndex.
    return book->index ? static_cast<int>(fileSize(indexPath) / 4) : -1;
}

CVN_EXPORT int CVN_STDCALL vcOpenBookLib(BookRecord* book, const char* dataPath) {
    if (!book) return -1;
    book->separator = 0;
    // Without a data path the name is built from the record's index path, so the index must have
    // been opened, or indexPath filled, before this call.
    const std::string path = dataPath ? std::string(dataPath) : std::string(book->indexPath) + ".lib";
    closeStream(book->data);
    book->data = platform::paths::openFile(path, "rb");
    return book->data ? static_cast<int>(fileSize(path)) : -1;
}

CVN_EXPORT int CVN_STDCALL vcReadBookIndex(BookRecord* book, std::int32_t* offsets, int count) {
    if (!book || !book->index || !offsets || count < 0) return -2;
    // Reading starts where the stream stands, so successive calls walk through the index in
    // portions.
    const std::vector<std::int32_t> values =
        int32Values(readBytesAt(book->index, std::ftell(book->index), 4u * count));
    // The offsets that were read are handed over even when there are fewer than count and the
    // result is -2.
    std::memcpy(offsets, values.data(), values.size() * 4);
    return static_cast<int>(values.size()) == count ? 0 : -2;
}

CVN_EXPORT void CVN_STDCALL vcCloseBookIdx(BookRecord* book) {
    if (book) closeStream(book->index);
}

CVN_EXPORT void CVN_STDCALL vcCloseBookLib(BookRecord* book) {
    if (book) closeStream(book->data);
}

// Unlike the open function, this gives 0 for a missing file, so the result does not tell a missing
// notebook from an empty one.
CVN_EXPORT int CVN_STDCALL vcGetBookWordNum(const char* indexPath) {
    const long size = indexPath ? fileSize(indexPath) : -1;
    return size < 0 ? 0 : static_cast<int>(size / 4);
}

CVN_EXPORT int CVN_STDCALL vcGetTamrikNotebookWordNum(const char* indexPath) {
    return vcGetBookWordNum(indexPath);
}

CVN_EXPORT int CVN_STDCALL vcGetEnglishWordFromBook(BookRecord* book, int offset, char* out) {
    const std::string word = book ? listedWord(book->data, offset) : std::string();
    return copyText(out, kWordRead, word);
}

CVN_EXPORT int CVN_STDCALL vcGetEnglishWordFromBookByNo(BookRecord* book, int n, char* out) {
    // Index entry n lies at byte 4 * n, so n = 3 reads bytes 12 to 15. This read moves the index
    // stream, which vcReadBookIndex and vcExportBookWords continue from.
    const std::vector<std::int32_t> entry =
        book && n >= 0 ? int32Values(readBytesAt(book->index, 4L * n, 4)) : std::vector<std::int32_t>();
    // A negative n or one past the end gives an empty word in place of an old one.
    if (entry.empty()) return copyText(out, kWordRead, {});
    return vcGetEnglishWordFromBook(book, entry[0], out);
}

CVN_EXPORT int CVN_STDCALL vcGetExplainFromBook(BookRecord* book, int offset, char* out) {
    const std::string explanation =
        book ? explanationAt(book->data, offset, bookSeparator(book)) : std::string();
    return copyText(out, kExplainRead, explanation);
}

CVN_EXPORT int CVN_STDCALL vcExportBookWords(BookRecord* book, const char* outputPath) {
    if (!book || !outputPath) return -3;
    std::string text;
    if (book->index) {
        // The position has to be taken before readWholeStream moves it. The export covers the
        // entries from there on: after two offsets were read it is 8, and the first two words are
        // left out.
        const long from = std::ftell(book->index);
        std::string rest;
        if (readWholeStream(book->index, &rest)) {
            const std::vector<std::int32_t> offsets =
                int32Values(std::string_view(rest).substr(std::max(0L, from)));
            for (std::int32_t offset : offsets)
                text += listedWord(book->data, offset) + "\r\n" +
                        explanationAt(book->data, offset, bookSeparator(book)) + "\r\n";
        }
    }
    // With no index open the text is empty, and an empty file is still written with result 0.
    return platform::files::writeAtomically(platform::paths::fromAnsi(outputPath), text) ? 0 : -3;
}

CVN_EXPORT int CVN_STDCALL vcOpen_Read_CloseBookTag(BookRecord* book, std::int32_t* values,
                                                    const char* basePath) {
    if (!book) return -1;
    const auto bytes = platform::files::readAll(platform::paths::fromAnsi(tagPath(book, basePath)));
    if (!bytes) return -1;
    const std::vector<std::int32_t> read = int32Values(*bytes);
    // The values are copied before the length is checked, so a file that is too short or not a
    // multiple of 4 still fills what it can while the result is -2.
    copyValues(values, read, tagValuesFor(basePath ? basePath : book->indexPath));
    return read.size() < kHeaderValues || bytes->size() % 4 != 0 ? -2 : 0;
}

CVN_EXPORT int CVN_STDCALL vcOpenBookTagAndReturnNum(BookRecord* book, const char* basePath) {
    if (!book) return -1;
    const std::string path = tagPath(book, basePath);
    // A missing tag file is created with zeros for the header and each word. An index of 40 bytes
    // gives 110 values or 440 bytes, and the result below is then (440 - 400) / 4 = 10.
    if (fileSize(path) < 0) {
        const long indexSize = fileSize(book->indexPath);
        if (indexSize < 0) return -1;
        const std::string zeros(static_cast<std::size_t>(indexSize / 4 + kHeaderValues) * 4, '\0');
        if (!platform::files::writeAtomically(platform::paths::fromAnsi(path), zeros)) return -1;
    }
    closeStream(book->tags);
    book->tags = platform::paths::openFile(path, "rb");
    return book->tags ? static_cast<int>((fileSize(path) - 4 * kHeaderValues) / 4) : -1;
}

CVN_EXPORT int CVN_STDCALL vcReadWordTagThenCloseTag(BookRecord* book, std::int32_t* values) {
    if (!book || !book->tags) return -2;
    std::string bytes;
    const bool read = readWholeStream(book->tags, &bytes);
    // The stream is closed whether or not the read succeeded, so a second call returns -2 until
    // the tag file is opened again.
    closeStream(book->tags);
    copyValues(values, int32Values(bytes), tagValuesFor(book->indexPath));
    return read ? 0 : -2;
}

CVN_EXPORT int CVN_STDCALL vcWriteWordTagFile(BookRecord* book, const char* basePath,
                                              const std::int32_t* values, int n) {
    if (!book || !values || n < 0) return -3;
    // n counts the words without the header, so values must hold n + 100 values: n = 5 writes 105
    // values, 420 bytes.
    const std::string bytes = int32Bytes(values, static_cast<std::size_t>(n) + kHeaderValues);
    return platform::files::writeAtomically(platform::paths::fromAnsi(tagPath(book, basePath)), bytes) ? 0
                                                                                                       : -3;
}
