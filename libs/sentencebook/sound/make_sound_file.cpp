/*
 * Gets a sound for a record by trying its own recording first and the sound centre second.
 * findSource turns the stored path into an existing file, and MakeSoundFile cuts the record's span
 * out of it into a WAV at the target base. A missing source, a record without times or a failed
 * cut falls through to a lookup by the sentence's plain English. A made file is returned only when
 * the result code and a check on disk agree.
 */
#include "make_sound_file.h"

#include <filesystem>
#include <string_view>
#include <system_error>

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
    // Only the first hit counts: in "a.mp3.mp3" it lies at 1, and 1 + 4 is not 9, so the answer is
    // false.
    std::size_t at = path.find(ext);
    return at != std::string_view::npos && at + ext.size() == path.size();
}

// The first existing of: the stored path, its file name in the current folder, "SndFiles\" + file name.
std::string findSource(const CSentence& sentence) {
    if (!sentence.hasSoundField()) return {};
    const std::string stored = platform::codepage::ansiLower(sentence.SoundFile());
    if (stored.empty()) return {};
    // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole string is
    // the name.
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
    if (r.wholeFile) *r.wholeFile = true;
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
            // The two cutters report success differently, 0 from the MP3 one and 1 from the WAV
            // one.
            if (result == (isMpeg ? 0 : 1) && exists(wav)) return wav;
            remove(wav);
        } else if (r.acceptOtherSource) {
            // Nothing is made here, so no speech was used and the caller has to play the span
            // itself.
            if (r.usedSpeech) *r.usedSpeech = 0;
            if (r.wholeFile) *r.wholeFile = false;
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
