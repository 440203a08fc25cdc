#include "sentence_sound.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "book_slots.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "sound/imports.h"
#include "sound/sound_centre.h"
#include "sound_path.h"

namespace pellow {
namespace {

bool exists(const std::string& ansiPath) {
    std::error_code ec;
    return !ansiPath.empty() && std::filesystem::is_regular_file(platform::paths::fromAnsi(ansiPath), ec);
}

void remove(const std::string& ansiPath) {
    std::error_code ec;
    std::filesystem::remove(platform::paths::fromAnsi(ansiPath), ec);
}

// True when the first occurrence of ext lies at the end of path.
bool endsWithFirst(std::string_view path, std::string_view ext) {
    std::size_t at = path.find(ext);
    return at != std::string_view::npos && at + ext.size() == path.size();
}

// The first existing of: the stored path, its file name in the current folder, "SndFiles\" + file name.
std::string findSource(const CSentence& sentence) {
    if (!sentence.hasSoundField()) return {};
    const std::string stored = platform::codepage::ansiLower(sentence.SoundFile());
    if (stored.empty()) return {};
    const std::string name = stored.substr(stored.find_last_of("\\/") + 1);
    for (const std::string& candidate : {stored, name, "SndFiles\\" + name}) {
        std::string found = resolveSoundPath(candidate);
        if (exists(found)) return found;
    }
    return {};
}

}  // namespace

std::string MakeSoundFile(const CSentence& sentence, const SoundRequest& r) {
    const std::string base = r.targetBase.empty() ? kDefaultSoundBase : r.targetBase;
    const std::string wav = base + ".wav";
    const std::string source = findSource(sentence);
    if (!source.empty() && sentence.start != -1) {
        const std::string lower = platform::codepage::ansiLower(source);
        bool isMpeg =
            endsWithFirst(lower, ".mp3") || endsWithFirst(lower, ".mpg") || endsWithFirst(lower, ".mpeg");
        bool isWav = !isMpeg && endsWithFirst(lower, ".wav");
        if (isMpeg || isWav) {
            // A cut that fails leaves nothing behind and the sound centre is asked instead.
            remove(wav);
            int result =
                isMpeg
                    ? vcExtractMp3ToWav(source.c_str(), wav.c_str(), sentence.start, sentence.end, 0)
                    : vcExtractWaveSeg(source.c_str(), wav.c_str(), sentence.start, sentence.end, nullptr, 0);
            if (result == (isMpeg ? 0 : 1) && exists(wav)) return wav;
            remove(wav);
        } else if (r.acceptOtherSource) {
            if (r.usedSpeech) *r.usedSpeech = 0;
            return source;
        }
    }
    const std::string english = sentence.GetPureEnglish();
    int answer =
        vcSndCenter_GetSndFile(r.soundCentre, english.c_str(), 2, base.c_str(), r.toWav ? 1 : 0,
                               r.allowSpeech ? 1 : 0, r.usedSpeech, r.userSound ? "usersnd\\" : nullptr);
    if (answer == 1 && exists(wav)) return wav;
    if (answer == 2 && exists(base + ".mp3")) return base + ".mp3";
    return {};
}

}  // namespace pellow

int CVN_STDCALL bcSentence_MakeSndFile(int slot, int recordNo, int soundCentre, char allowSpeech,
                                       int* usedSpeech, const char* targetBase, int toWav, char userSound) {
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

void CVN_STDCALL bcConvertSentenceToFileName(const char* text, char* buffer) {
    if (!buffer) return;
    char* out = buffer;
    for (const char* p = text ? text : ""; *p; ++p) {
        switch (*p) {
            case '\x01':
            case '\x02':
            case '[':
            case ']':
                break;
            case '?':
                *out++ = '@';
                break;
            case '"':
                *out++ = '^';
                break;
            case ':':
                *out++ = '#';
                break;
            case '/':
                *out++ = '&';
                break;
            default:
                *out++ = *p;
        }
    }
    *out = '\0';
}
