// The per-record exports: getters and setters on one record of an open book,
// all going through the slot's cached record.
#include "pellow_exports.h"

#include "book_slots.h"
#include "platform/codepage.h"
#include "platform/export.h"
#include "sound_path.h"

using namespace pellow;
using platform::codepage::fromC;

namespace {

// Setter result: the bytes written back, or -1 when a text had to be cut or
// the write failed.
int storeBack(int slot, bool fits) {
    // The record is written even when a text was cut: the shortened text reaches the file although
    // the caller gets -1.
    const int written = writeBackCache(slot);
    return fits ? written : -1;
}

// Shared by the key-word and new-word setters, which differ only in the pair of marks they pass.
// Answers -1 for a bad slot or record or a failed write, 0 for a word number the sentence lacks,
// and otherwise what ToggleWordMarker returned.
int markWordByNo(int slot, int recordNo, char open, char close, int wordNo, int length, int addOnly,
                 int* marked) {
    // Cleared before the first early return, so a failed call leaves 0 in the caller's variable
    // and not an old value.
    if (marked) *marked = 0;
    CSentence* r = cachedRecord(slot, recordNo);
    if (!r) return -1;
    const int position = r->WordPosition(wordNo);
    if (position < 0) return 0;  // no such word: the record stays as it is
    const int result = r->ToggleWordMarker(open, close, position, length, addOnly != 0, marked);
    // The write happens whatever the toggle answered; only a negative write count replaces that
    // answer.
    const int written = writeBackCache(slot);
    return written < 0 ? -1 : result;
}

}  // namespace

// A bad slot or record gives an empty text and the result 0. Otherwise the result is the length
// copied, such as 7 for "a b c d".
CVN_EXPORT int CVN_STDCALL bcSentence_GetPureEnglish(int slot, int recordNo, char* buffer) {
    CSentence* r = cachedRecord(slot, recordNo);
    return copyOut(buffer, kFieldBufferSize, r ? r->GetPureEnglish() : std::string());
}

// Here the marks stay visible: a sentence whose words "b c" are key words comes out as "a [b c]
// d", where bcSentence_GetPureEnglish gives "a b c d".
CVN_EXPORT int CVN_STDCALL bcSentence_GetMiddleEnglish(int slot, int recordNo, char* buffer) {
    CSentence* r = cachedRecord(slot, recordNo);
    return copyOut(buffer, kFieldBufferSize, r ? r->GetMiddleEnglish() : std::string());
}

CVN_EXPORT int CVN_STDCALL bcSentence_GetFileNameEnglish(int slot, int recordNo, char* buffer, int) {
    // The length argument is not a buffer size: the lesson player passes 80 and
    // names the learner's clip after the whole English, so nothing is cut here.
    CSentence* r = cachedRecord(slot, recordNo);
    return copyOut(buffer, kFieldBufferSize, r ? r->GetFileNameEnglish() : std::string());
}

// An empty Chinese text and a bad record look alike to the caller, since both leave an empty
// buffer.
CVN_EXPORT int CVN_STDCALL bcSentence_GetChinese(int slot, int recordNo, char* buffer) {
    CSentence* r = cachedRecord(slot, recordNo);
    return copyOut(buffer, kFieldBufferSize, r ? r->Chinese() : std::string());
}

CVN_EXPORT int CVN_STDCALL bcSentence_GetComment(int slot, int recordNo, char* buffer) {
    CSentence* r = cachedRecord(slot, recordNo);
    return copyOut(buffer, kFieldBufferSize, r ? r->Comment() : std::string());
}

// Joins English and Chinese in one text, with \x06 before the English and \x07 before the Chinese,
// so a reader can split it at these bytes. "The cat sat" with two bytes of Chinese makes 1 + 11 +
// 1 + 2 = 15 bytes.
CVN_EXPORT int CVN_STDCALL bcSentence_GetSentenceAsWordSample(int slot, int recordNo, char* buffer) {
    CSentence* r = cachedRecord(slot, recordNo);
    // Without a record not even the two control bytes are written.
    if (!r) return copyOut(buffer, kWordSampleBufferSize, "");
    return copyOut(buffer, kWordSampleBufferSize, "\x06" + r->GetPureEnglish() + "\x07" + r->Chinese());
}

// Unlike the text getters this answers 1 or -1, not a length. A bad record, an unknown word and an
// empty meaning all give -1 with an empty buffer.
CVN_EXPORT int CVN_STDCALL bcSentence_GetWordMean(int slot, int recordNo, const char* word, char* buffer) {
    CSentence* r = cachedRecord(slot, recordNo);
    const std::string meaning = r ? r->FindWordMean(fromC(word)) : std::string();
    copyOut(buffer, kFieldBufferSize, meaning);
    return meaning.empty() ? -1 : 1;
}

// Returns the caller's own buffer, for a bad record too, so failure shows only as an empty text.
CVN_EXPORT char* CVN_STDCALL bcSentence_GetSrcSndFile(int slot, int recordNo, char* buffer) {
    CSentence* r = cachedRecord(slot, recordNo);
    copyOut(buffer, kFieldBufferSize, r ? resolveSoundPath(r->SoundFile()) : std::string());
    return buffer;
}

// Either pointer may be null. Both times become -1 for a bad slot or record, as there is no result
// to report it.
CVN_EXPORT void CVN_STDCALL bcSentence_GetSrcSndFilePos(int slot, int recordNo, int* startMs, int* endMs) {
    CSentence* r = cachedRecord(slot, recordNo);
    if (startMs) *startMs = r ? r->start : -1;
    if (endMs) *endMs = r ? r->end : -1;
}

// Answers -1 for a bad record, 0 for a record without a sound field and 1 for one with it.
CVN_EXPORT int CVN_STDCALL bcSentence_GetSrcSndInfo(int slot, int recordNo, char* buffer, int* startMs,
                                                    int* endMs) {
    CSentence* r = cachedRecord(slot, recordNo);
    if (startMs) *startMs = r ? r->start : -1;
    if (endMs) *endMs = r ? r->end : -1;
    // The outputs are filled before the record is tested, so a failed call also leaves an empty
    // path and times of -1.
    copyOut(buffer, kFieldBufferSize, r ? resolveSoundPath(r->SoundFile()) : std::string());
    if (!r) return -1;
    return r->hasSoundField() ? 1 : 0;
}

// The yes/no getters answer 0 for a bad slot or record: their callers take any
// value other than 0 as yes.
CVN_EXPORT int CVN_STDCALL bcSentence_GetDegree(int slot, int recordNo) {
    CSentence* r = cachedRecord(slot, recordNo);
    // Goes through readDegree and not the raw field: a stored 7, for example, reads as 0.
    return r ? r->readDegree() : 0;
}

CVN_EXPORT int CVN_STDCALL bcSentence_IsParaStart(int slot, int recordNo) {
    CSentence* r = cachedRecord(slot, recordNo);
    // The mask test yields the flag's own bit value; the conditional turns it into exactly 1 or 0.
    return r && (r->flags & kFlagParaStart) ? 1 : 0;
}

CVN_EXPORT int CVN_STDCALL bcSentence_IsParaEnd(int slot, int recordNo) {
    CSentence* r = cachedRecord(slot, recordNo);
    return r && (r->flags & kFlagParaEnd) ? 1 : 0;
}

CVN_EXPORT int CVN_STDCALL bcSentence_SetDegree(int slot, int recordNo, int degree) {
    CSentence* r = cachedRecord(slot, recordNo);
    if (!r) return -1;
    r->degree = degree;
    // No text changes here, so nothing can be cut and the result depends on the write alone.
    return storeBack(slot, true);
}

CVN_EXPORT int CVN_STDCALL bcSentence_SetSrcSndFile(int slot, int recordNo, const char* path) {
    CSentence* r = cachedRecord(slot, recordNo);
    if (!r) return -1;
    // Stored as given: lower-casing would lose the file on a case-sensitive system.
    return storeBack(slot, r->SetSoundFile(fromC(path)));
}

CVN_EXPORT int CVN_STDCALL bcSentence_SetSrcSndFilePos(int slot, int recordNo, int startMs, int endMs) {
    CSentence* r = cachedRecord(slot, recordNo);
    if (!r) return -1;
    r->start = startMs;
    r->end = endMs;
    return storeBack(slot, true);
}

CVN_EXPORT int CVN_STDCALL bcSentence_SetAWordMean(int slot, int recordNo, const char* word,
                                                   const char* meaning) {
    CSentence* r = cachedRecord(slot, recordNo);
    if (!r) return -1;
    return storeBack(slot, r->SetWordMean(fromC(word), fromC(meaning)));
}

// With separate set, the new text starts on its own line: "c2" added to "c1" gives "c1\r\nc2".
CVN_EXPORT int CVN_STDCALL bcSentence_AddComment(int slot, int recordNo, const char* text, int separate) {
    CSentence* r = cachedRecord(slot, recordNo);
    if (!r) return -1;
    return storeBack(slot, r->AppendComment(fromC(text), separate != 0));
}

// A null argument leaves its field as it is, while an empty string clears it.
CVN_EXPORT int CVN_STDCALL bcSentence_Modify(int slot, int recordNo, const char* english, const char* chinese,
                                             const char* comment) {
    CSentence* r = cachedRecord(slot, recordNo);
    if (!r) return -1;
    bool fits = true;
    if (english) {
        fits = r->SetEnglish(english) && fits;
        // Only a zero-length English makes the record a title. Three blanks leave the flag at 0,
        // even though the English then reads back empty.
        r->titleFlag = english[0] == '\0' ? 1 : 0;
    }
    // The setter stands left of && so that it runs even when an earlier text was cut; the other
    // way round, short-circuiting would skip it.
    if (chinese) fits = r->SetChinese(chinese) && fits;
    if (comment) fits = r->SetComment(comment) && fits;
    // Must follow SetEnglish, because meanings are kept or dropped by the new text: going from
    // "The cat sat" to "The cat" drops the meaning of "sat".
    fits = r->PruneWordMeans() && fits;
    return storeBack(slot, fits);
}

CVN_EXPORT int CVN_STDCALL bcSentence_SetKeywordByNo(int slot, int recordNo, int wordNo, int length,
                                                     int addOnly, int* marked) {
    return markWordByNo(slot, recordNo, kKeywordOpen, kKeywordClose, wordNo, length, addOnly, marked);
}

CVN_EXPORT int CVN_STDCALL bcSentence_SetNewwordByNo(int slot, int recordNo, int wordNo, int length,
                                                     int addOnly, int* marked) {
    return markWordByNo(slot, recordNo, kNewwordOpen, kNewwordClose, wordNo, length, addOnly, marked);
}
