#include "sentence_sound.h"

#include "book_slots.h"
#include "sound/sound_name_rules.h"

CVN_EXPORT int CVN_STDCALL bcSentence_MakeSndFile(int slot, int recordNo, int soundCentre, char allowSpeech,
                                                  int* usedSpeech, const char* targetBase, int toWav,
                                                  char userSound) {
    pellow::BookSlot* s = pellow::openSlot(slot);
    if (!s || recordNo < 0 || recordNo >= s->file.openRecordCount()) return -1;
    // Always read afresh: the record may have been changed on disk by another slot.
    CSentence record{};
    if (!s->file.ReadRecord(recordNo, record)) return -1;
    s->cache = record;
    s->cachedNo = recordNo;
    pellow::SoundRequest r;
    r.soundCentre = soundCentre;
    r.allowSpeech = allowSpeech != 0;
    r.usedSpeech = usedSpeech;
    r.targetBase = targetBase ? targetBase : "";
    r.toWav = toWav != 0;
    r.userSound = userSound != 0;
    // The result code names a file at the target base: a source that was not cut does not count.
    r.acceptOtherSource = false;
    const std::string made = pellow::MakeSoundFile(s->cache, r);
    if (made.empty()) return -1;
    return made.size() >= 3 && made.compare(made.size() - 3, 3, "mp3") == 0 ? 2 : 1;
}

CVN_EXPORT void CVN_STDCALL bcConvertSentenceToFileName(const char* text, char* buffer) {
    if (!buffer) return;
    char* out = buffer;
    for (const char* p = text ? text : ""; *p; ++p) {
        switch (*p) {
            case '\x01':
            case '\x02':
            case '[':
            case ']':
                break;
            default:
                *out++ = cvn::sound::fileNameChar(*p);
        }
    }
    *out = '\0';
}
