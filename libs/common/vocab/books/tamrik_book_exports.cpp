// The word-book handle table and the exports that reach a book by handle.
#include "vocab/books/tamrik_book_exports.h"

#include <array>
#include <cstring>
#include <memory>
#include <string>

#include "core/slot_table.h"
#include "platform/codepage.h"
#include "vocab/books/word_book.h"
#include "vocab/tamrik_book.h"

namespace {

using cvn::vocab::WordRecordText;
using platform::codepage::fromC;

// The sizes in bytes that the caller's output buffers must have; the phonetic uses the word's
// size.
constexpr std::size_t kWordBuffer = 200, kMeaningBuffer = 600, kSourceBuffer = 1000, kExtraBuffer = 8000;

// The table is a local static, so it is built on first use and shared by the exports below.
hxcomm::SlotTable<CTamrikBook, 29>& books() {
    static hxcomm::SlotTable<CTamrikBook, 29> table;
    return table;
}

// The result is null when the handle has no book, which the callers test for before they use it.
CTamrikBook* bookFor(int handle) {
    return books().get(handle);
}

void copyField(char* out, std::size_t size, const std::string& text) {
    platform::codepage::copyToBuffer(out, size, text);
}

// Fields whose output pointer is null are not requested from the book. The texts start empty, so
// without a book or an offset the outputs receive empty texts, while number is left untouched.
void readRecord(CTamrikBook* book, const std::uint32_t* offset, char* word, char* meaning, char* phonetic,
                char* source, char* extra, int* number) {
    std::string w, m, p, s, e;
    if (book && offset)
        book->ReadWordRecord(*offset, word ? &w : nullptr, meaning ? &m : nullptr, phonetic ? &p : nullptr,
                             source ? &s : nullptr, extra ? &e : nullptr, number);
    copyField(word, kWordBuffer, w);
    copyField(meaning, kMeaningBuffer, m);
    copyField(phonetic, kWordBuffer, p);
    copyField(source, kSourceBuffer, s);
    copyField(extra, kExtraBuffer, e);
}

// The next 32-bit entry of an open index file.
bool readNextEntry(std::FILE* index, std::uint32_t* value) {
    // The lowest byte comes first: 10 01 00 00 in hexadecimal is 16 + 256 = 272. Putting the value
    // together byte by byte makes it independent of the machine's byte order. One to three bytes
    // left at the end count as the end of the file, and value then keeps its old content.
    unsigned char b[4];
    if (std::fread(b, 1, 4, index) != 4) return false;
    *value = b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24;
    return true;
}

// Entries of an open index file; its position is kept.
int entryCount(std::FILE* index) {
    // The position is restored because vcCTamrikBook_ReadWholeIdx and vcCTamrikBook_WriteWholeIdx
    // go on from where the stream stands. An incomplete last entry is not counted: 10 bytes give
    // 2.
    const long here = std::ftell(index);
    if (here < 0 || std::fseek(index, 0, SEEK_END) != 0) return -1;
    const long size = std::ftell(index);
    std::fseek(index, here, SEEK_SET);
    return size < 0 ? -1 : static_cast<int>(size / 4);
}

WordRecordText recordText(const char* word, const char* meaning, const char* phonetic, const char* source,
                          const char* extra) {
    // The values are matched to the fields of WordRecordText by position, so this order must
    // follow its declaration.
    return {fromC(word), fromC(meaning), fromC(phonetic), fromC(source), fromC(extra)};
}

}  // namespace

CVN_EXPORT int CVN_STDCALL vcCTamrikBook_NewEx(int separator) {
    // Tested first so that no book is constructed without a slot to hold it; 0 tells the caller
    // that there is no handle.
    if (!books().hasFree()) return 0;
    return books().adopt(std::make_unique<CTamrikBook>(static_cast<unsigned char>(separator & 0xFF)));
}

CVN_EXPORT int CVN_STDCALL vcCTamrikBook_New() {
    return vcCTamrikBook_NewEx(0);
}

CVN_EXPORT void CVN_STDCALL vcCTamrikBook_SetBookFileName(int handle, const char* indexPath,
                                                          const char* dataPath) {
    // A null data path is passed on as null, while the index path goes through fromC first.
    if (CTamrikBook* book = bookFor(handle)) book->SetFileNames(fromC(indexPath), dataPath);
}

CVN_EXPORT void CVN_STDCALL vcCTamrikBook_Delete(int handle) {
    books().release(handle);  // the destructor closes its files
}

CVN_EXPORT int CVN_STDCALL vcCTamrikBook_OpenIdx(int handle, const char* mode) {
    CTamrikBook* book = bookFor(handle);
    return book && mode ? book->OpenIdxWithMode(mode) : -1;
}

CVN_EXPORT void CVN_STDCALL vcCTamrikBook_CloseIdx(int handle) {
    if (CTamrikBook* book = bookFor(handle)) book->CloseIdxFile();
}

CVN_EXPORT int CVN_STDCALL vcCTamrikBook_OpenLib(int handle, const char* mode) {
    CTamrikBook* book = bookFor(handle);
    return book && mode ? book->OpenLibWithMode(mode) : -1;
}

CVN_EXPORT void CVN_STDCALL vcCTamrikBook_CloseLib(int handle) {
    if (CTamrikBook* book = bookFor(handle)) book->CloseLibFile();
}

// Reads from the stream's current position to its end and returns the number of entries. With a
// null array it just counts, but that also leaves the stream at the end, so a second call gives 0.
// To size the array, use vcCTamrikBook_GetBookWordNum, which keeps the position of an open index.
CVN_EXPORT int CVN_STDCALL vcCTamrikBook_ReadWholeIdx(int handle, std::uint32_t* offsets) {
    CTamrikBook* book = bookFor(handle);
    if (!book || !book->IdxFile()) return -1;
    int n = 0;
    std::uint32_t offset = 0;
    while (readNextEntry(book->IdxFile(), &offset)) {
        if (offsets) offsets[n] = offset;
        ++n;
    }
    return n;
}

// Writes from the stream's current position and stops at the first entry that fails, so a result
// below n means that just the first entries went in. The index must have been opened in a mode
// that allows writing.
CVN_EXPORT int CVN_STDCALL vcCTamrikBook_WriteWholeIdx(int handle, const std::uint32_t* offsets, int n) {
    CTamrikBook* book = bookFor(handle);
    if (!book || !book->IdxFile() || !offsets) return -1;
    int written = 0;
    while (written < n && cvn::vocab::writeIndexEntry(book->IdxFile(), offsets[written])) ++written;
    // Buffered entries may fail as late as the flush, in which case the count would be wrong and
    // -1 is returned.
    return std::fflush(book->IdxFile()) == 0 ? written : -1;
}

// The offset is passed by pointer; a null one gives empty texts, as an unknown handle does.
CVN_EXPORT void CVN_STDCALL vcCTamrikBook_GetWord(int handle, const std::uint32_t* offset, char* word,
                                                  char* meaning, char* phonetic, char* source, char* extra,
                                                  int* number) {
    readRecord(bookFor(handle), offset, word, meaning, phonetic, source, extra, number);
}

CVN_EXPORT void CVN_STDCALL vcCTamrikBook_GetWordByNo(int handle, int n, char* word, char* meaning,
                                                      char* phonetic, char* source, char* extra,
                                                      int* number) {
    CTamrikBook* book = bookFor(handle);
    std::uint32_t offset = 0;
    // The entry number is first turned into an offset through the index. When that fails, a null
    // book goes to readRecord, which empties the texts instead of reading at offset 0.
    const bool found = book && book->ReadIndexEntry(n, &offset);
    readRecord(found ? book : nullptr, &offset, word, meaning, phonetic, source, extra, number);
}

// Returns the offset that addWordRecord gives, or -1. The unnamed int parameter is ignored and
// just keeps its place in the argument list.
CVN_EXPORT int CVN_STDCALL vcCTamrikBook_AddWord(int handle, int dataOpen, int position, const char* word,
                                                 const char* meaning, const char* phonetic,
                                                 const char* source, const char* extra, int,
                                                 int firstLineOnly) {
    CTamrikBook* book = bookFor(handle);
    // A negative position is refused because addWordRecord takes -1 from vcCTamrikBook_AppendWord
    // as the request to append.
    if (!book || position < 0) return -1;
    const long offset =
        cvn::vocab::addWordRecord(*book, dataOpen != 0, position,
                                  recordText(word, meaning, phonetic, source, extra), firstLineOnly != 0);
    return static_cast<int>(offset);
}

CVN_EXPORT int CVN_STDCALL vcCTamrikBook_AppendWord(int handle, int dataOpen, const char* word,
                                                    const char* meaning, const char* phonetic,
                                                    const char* source, const char* extra,
                                                    int firstLineOnly) {
    CTamrikBook* book = bookFor(handle);
    if (!book) return -1;
    // The offset is reduced to 1 or -1 here, so a caller that needs it must use
    // vcCTamrikBook_AddWord. Offset 0 counts as success.
    return cvn::vocab::addWordRecord(*book, dataOpen != 0, -1,
                                     recordText(word, meaning, phonetic, source, extra),
                                     firstLineOnly != 0) < 0
               ? -1
               : 1;
}

CVN_EXPORT int CVN_STDCALL vcCTamrikBook_IfWordInBook(int handle, const char* word) {
    CTamrikBook* book = bookFor(handle);
    return book ? cvn::vocab::wordInBook(*book, fromC(word)) : -1;
}

// Works on a tag file by its path, without a handle, so no book has to exist for it.
CVN_EXPORT int CVN_STDCALL vcCTamrikBook_InsertTag(const char* tagPath, int n) {
    return tagPath ? cvn::vocab::insertTag(tagPath, n) : -1;
}

CVN_EXPORT int CVN_STDCALL vcCTamrikBook_DeleteTag(const char* tagPath, int n) {
    return tagPath ? cvn::vocab::deleteTag(tagPath, n) : -1;
}

CVN_EXPORT int CVN_STDCALL vcCTamrikBook_GetBookWordNum(int handle) {
    CTamrikBook* book = bookFor(handle);
    if (!book) return -1;
    // An index that is already open is counted in place and stays open at the same position.
    if (book->IdxFile()) return entryCount(book->IdxFile());
    // Otherwise the index is opened just for the count, which is the result of OpenIdxWithMode,
    // and closed again, so the book is left as it was found.
    const int count = book->OpenIdxWithMode("rb");
    book->CloseIdxFile();
    return count;
}

CVN_EXPORT int CVN_STDCALL vcCTamrikBook_DeleteWord(int handle, int n) {
    CTamrikBook* book = bookFor(handle);
    return book ? cvn::vocab::deleteIndexEntry(*book, n) : -1;
}
