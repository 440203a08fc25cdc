// The notebook files in their short form: a data file that starts with one 00
// and holds word, phonetic and meaning followed by 00 per entry, its index of
// offsets and its tag file.
#include <QString>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "vocab/books/book_files.h"
#include "vocab/books/book_library.h"

namespace {

using namespace cvn::vocab;

constexpr int kHeaderValues = 100;
// Built by count because a string made from the literal "\0" would be empty.
const std::string kZero(1, '\0');

void notebookMessage(const char* utf8) {
    platform::ui::messageBox(QString::fromUtf8(utf8), QString::fromUtf8("Corvane英语"));
}

// Without a line break find_first_of gives npos, and substr then takes the whole text.
std::string firstLine(std::string_view text) {
    return std::string(text.substr(0, text.find_first_of("\r\n")));
}

// The error code keeps remove from throwing; a file that is missing or cannot be removed is passed
// over.
void removePath(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove(platform::paths::fromAnsi(path), ec);
}

// Opens the file for appending (creating it) and closes it again.
bool canAppend(const std::string& path) {
    // Mode "ab" leaves existing content alone but creates a missing file, so a caller that gives
    // up afterwards has to undo that with cutBack.
    std::FILE* f = platform::paths::openFile(path, "ab");
    if (f) std::fclose(f);
    return f != nullptr;
}

// Cuts a file back to the length it had before a failed append (-1: it did not exist).
void cutBack(const std::string& path, long length) {
    std::error_code ec;
    if (length < 0)
        removePath(path);
    else
        std::filesystem::resize_file(platform::paths::fromAnsi(path), static_cast<std::uintmax_t>(length),
                                     ec);
}

}  // namespace

// The single 00 is the leading byte of the first entry, so the next append finds a length of 1 and
// uses offset 0.
CVN_EXPORT int CVN_STDCALL vcMakeBlankNoteBook(const char* dataPath) {
    return dataPath && platform::files::writeAtomically(platform::paths::fromAnsi(dataPath), kZero) ? 1 : -1;
}

CVN_EXPORT int CVN_STDCALL vcFullAppendBlankNoteTags(const char* indexPath, int n) {
    if (!indexPath) return -1;
    const std::string path = std::string(indexPath) + ".tag";
    const bool fresh = fileSize(path) < 0;
    // A new file gets the header as well: n = 1 writes 101 values, 404 bytes, against 4 bytes for
    // an existing file. A negative n counts as 0.
    const std::size_t values = (fresh ? kHeaderValues : 0) + static_cast<std::size_t>(n > 0 ? n : 0);
    return appendBytes(path, std::string(values * 4, '\0')) < 0 ? -1 : 0;
}

CVN_EXPORT int CVN_STDCALL vcFullAppendNotebook(const char* indexPath, const char* word, const char* meaning,
                                                const char* phonetic, int firstLineOnly) {
    if (!indexPath) return -1;
    const std::string index = indexPath;
    const std::string data = index + ".lib";
    // The lengths must be taken before canAppend, which may create the files; -1 then tells
    // cutBack to remove a file rather than shorten it.
    const long dataBefore = fileSize(data), indexBefore = fileSize(index);
    if (!canAppend(data)) {
        notebookMessage("笔记本词库打不开.");
        return -1;
    }
    if (!canAppend(index)) {
        cutBack(data, dataBefore);
        notebookMessage("笔记本文件打不开.");
        return -1;
    }
    // A new data file starts with the 00 that opens the first entry; every later
    // entry starts at the closing 00 of the one before.
    const bool fresh = dataBefore <= 0;
    // With 20 bytes of data the closing 00 is byte 19, which becomes the new entry's offset. A
    // missing or empty file starts at 0 and gets its leading 00 below.
    const std::int32_t offset = fresh ? 0 : static_cast<std::int32_t>(dataBefore - 1);
    std::string entry = fresh ? kZero : std::string();
    entry += platform::codepage::fromC(word);
    // No brackets are added here, so the phonetic must bring its own "[" and "]", which the
    // readers search for.
    entry += platform::codepage::fromC(phonetic);
    const std::string_view text = platform::codepage::fromC(meaning);
    entry += firstLineOnly ? firstLine(text) : std::string(text);
    entry += kZero;
    // The data goes first so that the index does not point at an entry that was not written.
    // appendBytes restores the length it found, but canAppend may have created both files, and
    // cutBack removes those.
    if (appendBytes(data, entry) < 0) {
        cutBack(data, dataBefore);
        cutBack(index, indexBefore);
        notebookMessage("笔记本词库写错误.");
        return -1;
    }
    // The data file has already grown at this point, so the new entry is cut off again.
    if (appendBytes(index, int32Bytes(&offset, 1)) < 0) {
        cutBack(data, dataBefore);
        cutBack(index, indexBefore);
        notebookMessage("笔记本文件写错误.");
        return -1;
    }
    // A failure here is reported to the user but does not undo the entry, and the result stays 0.
    if (vcFullAppendBlankNoteTags(indexPath, 1) < 0) notebookMessage("笔记本标志文件写失败");
    return 0;
}

CVN_EXPORT void CVN_STDCALL vcDeleteNoteBook(BookRecord* book, const char* indexPath) {
    const std::string index = indexPath ? std::string(indexPath)
                              : book    ? std::string(book->indexPath)
                                        : std::string();
    if (index.empty()) return;
    removePath(index);
    removePath(index + ".tag");
    // The data file is reset to its leading 00 instead of being removed, so the notebook can be
    // appended to again; the next append creates a new index and tag file.
    vcMakeBlankNoteBook((index + ".lib").c_str());
}

CVN_EXPORT int CVN_STDCALL vcDeleteNoteBookWords(BookRecord* book, const std::int32_t* offsets,
                                                 const std::int32_t* tags, const std::int32_t* deleteFlags,
                                                 int count) {
    if (!book || !offsets || !tags || !deleteFlags || count < 0) return -1;
    std::string data;
    if (!readWholeStream(book->data, &data)) return -1;
    const char separator = static_cast<char>(book->separator & 0xFF);
    std::vector<std::int32_t> newOffsets, newTags(kHeaderValues, 0);
    std::string newData;
    for (int i = 0; i < count; ++i) {
        if (deleteFlags[i] != 0) continue;
        // Each kept entry is copied with its leading byte and its closing separator, so neighbours
        // no longer share one. With 00 "ab" 00 "cd" 00 and offsets 0 and 3, keeping both copies 4
        // bytes each and gives offsets 0 and 4.
        newOffsets.push_back(static_cast<std::int32_t>(newData.size()));
        newTags.push_back(tags[kHeaderValues + i]);
        // The leading byte, then everything up to and including the next separator.
        const auto from = static_cast<std::size_t>(offsets[i] < 0 ? data.size() : offsets[i]);
        // Negative offsets were turned into the data's length and end here too. The index and tag
        // values are already stored, so those two lists stay equally long.
        if (from >= data.size()) continue;
        // The search starts after the leading byte, which would itself match when the separator is
        // 0. Without a closing separator the rest of the data is taken.
        const std::size_t end = data.find(separator, from + 1);
        newData += data.substr(from, end == std::string::npos ? std::string::npos : end - from + 1);
    }
    // Closed before the replacement because Windows normally refuses to replace a file that is
    // still open. The field stays null on success and on failure, so the caller must open the data
    // file again.
    std::fclose(book->data);
    book->data = nullptr;
    if (newOffsets.empty()) {
        vcDeleteNoteBook(book, nullptr);
        return 0;
    }
    const std::string index = book->indexPath;
    // The three files change together because the new offsets fit only the new data, and tags
    // belong to index entries by position.
    const bool replaced = replaceFilesTogether({{index + ".lib", newData},
                                                {index + ".tag", int32Bytes(newTags.data(), newTags.size())},
                                                {index, int32Bytes(newOffsets.data(), newOffsets.size())}});
    return replaced ? 0 : -1;
}
