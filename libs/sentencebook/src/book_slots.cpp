// Book slots and the book-level exports: open, close, rewind, sequential
// reading and writing, lesson look-up and record count.
#include "book_slots.h"

#include <memory>

#include "core/slot_table.h"
#include "pellow_exports.h"
#include "platform/codepage.h"
#include "platform/export.h"

namespace pellow {
namespace {

// Shared by the exports of this file: bcPellowBook_Open hands a finished slot to the table, and
// bcPellowBook_Close gives it up by number.
hxcomm::SlotTable<BookSlot, kSlotCount> g_slots;

}  // namespace

BookSlot* openSlot(int slot) {
    return g_slots.get(slot);
}

// The pointer leads into the slot's single cache, so a call for another record number overwrites
// what an earlier pointer showed. Changes to the record need writeBackCache before that.
CSentence* cachedRecord(int slot, int recordNo) {
    BookSlot* s = openSlot(slot);
    if (!s || recordNo < 0) return nullptr;
    // A hit skips the file, so changes in the cache that are not written yet stay visible.
    if (recordNo == s->cachedNo) return &s->cache;
    if (recordNo >= s->file.openRecordCount()) return nullptr;
    // Read into a local first, so a failed read leaves cache and cachedNo matching each other.
    CSentence record{};
    if (!s->file.ReadRecord(recordNo, record)) return nullptr;
    s->cache = record;
    s->cachedNo = recordNo;
    return &s->cache;
}

int writeBackCache(int slot) {
    BookSlot* s = openSlot(slot);
    if (!s || s->cachedNo < 0) return -1;
    const int written = s->file.WriteRecord(s->cachedNo, s->cache);
    if (written == static_cast<int>(CSentence::kSize)) return written;
    // The change did not reach the file (a book opened for reading): forget it.
    s->cachedNo = -1;
    return -1;
}

int copyOut(char* buffer, std::size_t size, std::string_view text) {
    return static_cast<int>(platform::codepage::copyToBuffer(buffer, size, text));
}

}  // namespace pellow

using namespace pellow;

CVN_EXPORT int CVN_STDCALL bcPellowBook_Open(const char* path, const char* mode) {
    // Room is checked before the file is opened, so a full table leaves the file untouched.
    if (!path || !mode || !g_slots.hasFree()) return -1;
    auto slot = std::make_unique<BookSlot>();
    slot->file.SetFileName(path);
    if (slot->file.OpenWithModeText(mode) < 0) return -1;
    slot->cache.Clear();
    return g_slots.adopt(std::move(slot));
}

CVN_EXPORT int CVN_STDCALL bcPellowBook_Close(int slot) {
    return g_slots.release(slot) ? 1 : -1;
}

CVN_EXPORT int CVN_STDCALL bcPellowBook_Rewind(int slot) {
    BookSlot* s = openSlot(slot);
    if (!s) return -1;
    s->file.Rewind();
    return 0;
}

// Returns 1 for a sentence, 2 for a title, 3 for a filler, and -1 at the end of the book or for a
// bad slot. On -1 the texts are emptied, so an earlier sentence does not linger in the buffers.
CVN_EXPORT int CVN_STDCALL bcPellowBook_GetNextSentence(int slot, char* english, char* chinese,
                                                        char* comment) {
    BookSlot* s = openSlot(slot);
    CSentence record{};
    if (!s || s->file.ReadNext(record) != static_cast<int>(CSentence::kSize)) {
        copyOut(english, kBookTextBufferSize, "");
        copyOut(chinese, kBookTextBufferSize, "");
        copyOut(comment, kBookTextBufferSize, "");
        return -1;
    }
    copyOut(english, kBookTextBufferSize, record.GetPureEnglish());
    copyOut(chinese, kBookTextBufferSize, record.Chinese());
    copyOut(comment, kBookTextBufferSize, record.Comment());
    if (record.isFiller()) return 3;
    return record.isTitle() ? 2 : 1;
}

CVN_EXPORT int CVN_STDCALL bcPellowBook_WriteSentence(int slot, const char* english, const char* chinese,
                                                      const char* comment, int soundFlag, int startMs,
                                                      int endMs) {
    BookSlot* s = openSlot(slot);
    if (!s) return -1;
    using platform::codepage::fromC;
    CSentence record{};
    record.Clear();
    bool fits = true;
    // The setter stands in front of && so that it runs even when an earlier text did not fit.
    if (english) fits = record.SetEnglish(english) && fits;
    if (chinese) fits = record.SetChinese(chinese) && fits;
    if (comment) fits = record.SetComment(comment) && fits;
    // With the flag set, comment also serves as the sound file name, and only then are the times
    // stored.
    if (soundFlag != 0) {
        fits = record.SetSoundFile(fromC(comment)) && fits;
        record.start = startMs;
        record.end = endMs;
    }
    // The write may overwrite the cached record; drop the cache so that a later
    // setter cannot write the old contents back.
    s->cachedNo = -1;
    const int written = s->file.Append(record);
    // A text that did not fit is reported after the append, so -1 does not prove that the file is
    // unchanged.
    if (written != static_cast<int>(CSentence::kSize)) return -1;
    return fits ? written : -1;
}

// Lessons count from 0 at the title records. The count includes the title but no fillers: a title
// with three sentences gives 4. A lesson that is not found still returns 1, with a count of 0 and
// title and firstRecord untouched. The scan moves the position that bcPellowBook_GetNextSentence
// reads from.
CVN_EXPORT int CVN_STDCALL bcPellowBook_GetLessonInfo(int slot, int lessonNo, int* firstRecord, int* count,
                                                      char* title) {
    BookSlot* s = openSlot(slot);
    if (count) *count = 0;
    if (!s) return -1;
    s->file.Rewind();
    int lesson = -1;
    CSentence record{};
    for (int n = 0; s->file.ReadNext(record) == static_cast<int>(CSentence::kSize); ++n) {
        if (record.isTitle()) {
            ++lesson;
            if (lesson == lessonNo) {
                copyOut(title, kBookTextBufferSize, record.Chinese());
                if (firstRecord) *firstRecord = n;
                if (count) *count = 1;
            } else if (lesson > lessonNo) {
                break;
            }
        } else if (!record.isFiller() && lesson == lessonNo && count) {
            ++*count;
        }
    }
    return 1;
}

CVN_EXPORT int CVN_STDCALL bcGetPellowBookSentenceNum(const char* path) {
    if (!path) return -1;
    // A file object local to the call, so counting takes up no slot.
    TCSentenceFile file;
    file.SetFileName(path);
    return file.CountRecords();
}
