// Exports of the sentence file, the bookmark block and "tmp.sen".
#include "qbsupervtr_exports.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/codepage.h"
#include "platform/export.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/ui/messages.h"
#include "sentence_file.h"
#include "wave/wave_format.h"

using cvn::recording::BookmarkRecord;
using platform::codepage::fromC;
namespace rec = cvn::recording;

namespace {
constexpr unsigned kLbAddString = 0x0180;
constexpr unsigned kPbmSetRange = 0x0401;
constexpr unsigned kPbmSetPos = 0x0402;

// The context points at an int holding the window handle, so that int must outlive the operation.
// vcDeleteSentenceInFile passes its own parameter, which lives until deleteSentences returns. A
// zero handle turns reporting off.
void sendProgress(void* context, int percent) {
    const int window = *static_cast<int*>(context);
    if (window != 0) platform::ui::sendMessage(window, kPbmSetPos, percent);
}
}  // namespace

// Parses the whole file just to count, so a file that vcReadSentenceFile rejects gives -1 here
// too. A file with nothing but the bookmark block gives 0, which is not an error.
CVN_EXPORT int CVN_STDCALL vcGetNumBySentenceFile(const char* path) {
    const auto file = rec::readSentenceFile(fromC(path));
    return file ? static_cast<int>(file->starts.size()) : -1;
}

// The caller sizes `starts` from vcGetNumBySentenceFile.
CVN_EXPORT int CVN_STDCALL vcReadSentenceFile(const char* path, BookmarkRecord* bookmarks, std::int32_t* starts) {
    const auto file = rec::readSentenceFile(fromC(path));
    if (!file) return -1;
    // Either output may be null to fetch just the other. The bookmarks are the tidied ones, so
    // they can differ from the bytes on disk.
    if (bookmarks) std::memcpy(bookmarks, file->bookmarks, sizeof file->bookmarks);
    if (starts && !file->starts.empty())
        std::memcpy(starts, file->starts.data(), file->starts.size() * sizeof(std::int32_t));
    return static_cast<int>(file->starts.size());
}

// A medium of one sentence is written too, so its bookmarks are kept.
CVN_EXPORT void CVN_STDCALL vcWriteSentenceFile(const char* path, const std::int32_t* starts, int count,
                                                const BookmarkRecord* bookmarks) {
    rec::writeSentenceFile(fromC(path), starts, count, bookmarks);
}

CVN_EXPORT void CVN_STDCALL vcWriteMarkIdx(const char* path, const std::int32_t* starts, int count) {
    // Fewer than two starts leave an existing file untouched. Otherwise the file is bare
    // little-endian values with no header: three starts make 12 bytes.
    if (count < 2 || !starts) return;
    std::string bytes;
    for (int i = 0; i < count; ++i) {
        unsigned char t[4];
        cvn::wave::writeLe32(t, static_cast<std::uint32_t>(starts[i]));
        bytes.append(reinterpret_cast<const char*>(t), 4);
    }
    platform::files::writeAtomically(platform::paths::fromAnsi(fromC(path)), bytes);
}

// Kept for callers of the library's interface; nothing extra is stored.
CVN_EXPORT void CVN_STDCALL vcOpenSentenceFile(int) {}
CVN_EXPORT void CVN_STDCALL vcReadSentenceData(int, int) {}
CVN_EXPORT void CVN_STDCALL vcWriteExtraFileData(const char*, const std::int32_t*, int) {}
// No mark-index file is ever opened by this library: nothing to read.
CVN_EXPORT int CVN_STDCALL vcGetSentence(int, std::int32_t*, std::int32_t*) { return -1; }
CVN_EXPORT int CVN_STDCALL vcGetTimeToDisplay() { return 0; }

// Reads up to `count` starts from "tmp.sen" in the current folder and deletes it.
CVN_EXPORT int CVN_STDCALL vcReadTmpIdx(std::int32_t* starts, int count) {
    std::FILE* f = platform::paths::openFile("tmp.sen", "rb");
    if (!f) return -1;
    // A null array or a count of 0 reads nothing, yet the file is still deleted below. If the file
    // is short, the remaining entries keep what the caller put there.
    for (int i = 0; starts && i < count; ++i) {
        unsigned char t[4];
        if (std::fread(t, 1, 4, f) != 4) break;
        starts[i] = static_cast<std::int32_t>(cvn::wave::readLe32(t));
    }
    std::fclose(f);
    return std::remove("tmp.sen") == 0 ? 0 : -1;
}

CVN_EXPORT int CVN_STDCALL vcAddBookMark(int time, const char* text, BookmarkRecord* block) {
    if (!block) return -1;
    return rec::addBookmark(block, time, fromC(text));
}

// Hands back the index it was given whether or not a record was removed, so the result says
// nothing about success.
CVN_EXPORT int CVN_STDCALL vcDeleteBookMark(BookmarkRecord* block, int index) {
    if (block) rec::deleteBookmark(block, index);
    return index;
}

CVN_EXPORT void CVN_STDCALL vcDeleteAllBookMark(BookmarkRecord* block) {
    if (!block) return;
    // A time of 0 is enough to free a record; the name bytes stay behind it.
    for (int i = 0; i < rec::kBookmarks; ++i) block[i].time = 0;
}

CVN_EXPORT int CVN_STDCALL vcGetTotalBookMarks(const BookmarkRecord* block) {
    return block ? rec::countBookmarks(block) : 0;
}

CVN_EXPORT int CVN_STDCALL vcGetBookMarkTime(int index, const BookmarkRecord* block) {
    // An index outside the block gives 0, the same value as a free record.
    if (!block || index < 0 || index >= rec::kBookmarks) return 0;
    return block[index].time;
}

// Lists the bookmarks as "mm:ss   name". Bookmarks at or past the media length
// are dropped from the block one by one; the others stay.
CVN_EXPORT int CVN_STDCALL vcFillBookMarkList(int listBox, int mediaLengthMs, BookmarkRecord* block) {
    if (!block) return 0;
    // Dropping comes before counting because it moves later records down; afterwards the used ones
    // are 0 to n - 1. The caller's block changes even when there is no list box.
    rec::dropBookmarksFrom(block, mediaLengthMs);
    const int n = rec::countBookmarks(block);
    for (int i = 0; i < n; ++i) {
        const int t = block[i].time;
        // One byte larger than the stored name and zeroed, so a name that fills its 12 bytes
        // without a NUL still ends.
        char name[sizeof block[i].text + 1] = {};
        std::memcpy(name, block[i].text, sizeof block[i].text);
        char line[64];
        // 125000 ms gives 02:05. Minutes are not carried into hours, so 3725000 ms gives 62:05.
        std::snprintf(line, sizeof line, "%02d:%02d   %s", t / 60000, (t % 60000) / 1000, name);
        if (listBox != 0)
            platform::ui::sendMessage(listBox, kLbAddString, 0, reinterpret_cast<platform::ui::MessageParam>(line));
    }
    return n;
}

CVN_EXPORT int CVN_STDCALL vcDeleteSentenceInFile(const char* wavPath, const char* sentencePath, int count,
                                                  const std::int32_t* flags, const std::int32_t* starts,
                                                  int progressBar, BookmarkRecord* bookmarks) {
    // The range travels packed in one value, minimum in the low 16 bits and maximum in the high
    // 16: 0 to 100.
    if (progressBar != 0) platform::ui::sendMessage(progressBar, kPbmSetRange, 0, 100 << 16);
    rec::DeleteRequest r;
    r.wavPath = fromC(wavPath);
    r.sentencePath = fromC(sentencePath);
    r.count = count;
    r.flags = flags;
    r.starts = starts;
    r.bookmarks = bookmarks;
    return rec::deleteSentences(r, sendProgress, &progressBar) ? 0 : -1;
}
