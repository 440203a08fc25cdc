/*
 * Prepares the sound of one sentence and tells the player what to play. The clips share one base
 * name, so each call removes the clip of the call before; the player should have let go of it by
 * then.
 */
#include "sentence_sound_source.h"

#include <filesystem>
#include <system_error>

#include "library_state.h"
#include "make_sound_file.h"
#include "platform/paths.h"

namespace lexpad {

SentenceSound sentenceSoundOf(const CSentence& record, const SentenceSoundRequest& request) {
    const std::string base = kPracticeSoundBase;
    // Collects file errors without acting on them: a missing clip is normal, and one that cannot
    // be deleted does not stop the call.
    std::error_code ec;
    for (const char* ext : {".wav", ".mp3"})
        std::filesystem::remove(platform::paths::fromAnsi(base + ext), ec);
    std::filesystem::create_directories(platform::paths::fromAnsi("alltmpfile"), ec);

    bool whole = true;
    pellow::SoundRequest r;
    r.soundCentre = libraryState().soundCentre;
    r.allowSpeech = request.allowSpeech;
    r.targetBase = base;
    r.userSound = request.userRecordings;
    r.acceptOtherSource = true;
    r.wholeFile = &whole;
    const std::string made = pellow::MakeSoundFile(record, r);

    SentenceSound sound;
    if (made.empty()) return sound;
    sound.path = QString::fromStdString(platform::paths::fromAnsi(made).string());
    // MakeSoundFile reports through this flag whether the file is to be played whole. If not, the
    // record's own start and end limit the playback; otherwise the span keeps its defaults.
    if (!whole) {
        sound.startMs = record.start;
        sound.endMs = record.end;
    }
    return sound;
}

}  // namespace lexpad
