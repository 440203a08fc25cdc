/*
 * Has the sound centre produce a sound file for a word or text under the caller's base name, then
 * plays it through the given player, or through the system sound when there is none. The player is
 * closed before the old files under that name are removed, so it no longer holds the medium being
 * replaced. Existing files can be played directly as well.
 */
#include "word_sound.h"

#include <QString>
#include <filesystem>

#include "platform/paths.h"
#include "sound/sound_centre.h"
#include "system_sound.h"

namespace lexpad {
namespace {

namespace fs = std::filesystem;

QString nativePath(const fs::path& path) {
    return QString::fromStdString(path.string());
}

// Removes the sounds of an earlier call and makes sure the folder exists.
void prepareBase(const std::string& baseName) {
    const fs::path base = platform::paths::fromAnsi(baseName);
    std::error_code error;
    if (base.has_parent_path()) fs::create_directories(base.parent_path(), error);
    // Clearing both extensions keeps a leftover from being taken for the new sound. Errors, such
    // as a file that does not exist, are ignored.
    for (const char* extension : {".wav", ".mp3"}) fs::remove(fs::path(base.string() + extension), error);
}

fs::path wavOf(const std::string& baseName) {
    return platform::paths::fromAnsi(baseName + ".wav");
}

// The sound centre's sound of the text; -1 when it made none.
int makeSound(const std::string& text, int kind, int soundCentre, const std::string& baseName,
              int* synthesized) {
    prepareBase(baseName);
    return vcSndCenter_GetSndFile(soundCentre, text.data(), kind, baseName.c_str(), 1, 1, synthesized,
                                  nullptr);
}

}  // namespace

// Returns -1 when there is nothing to play. With a player, 2 marks a synthesized sound and 1
// another; without one, success is 1 in both cases.
int PlayWordSound(const std::string& word, int soundCentre, MediaControl* player, const std::string& baseName,
                  int soundFlags) {
    StopMediaPlayer(player);
    int synthesized = 0;
    if (makeSound(word, cvn::sound::kWord, soundCentre, baseName, &synthesized) == -1) return -1;
    std::error_code error;
    // Only the .wav is looked for, so a sound present just as .mp3 counts as none.
    if (!fs::is_regular_file(wavOf(baseName), error)) return -1;
    if (player) {
        player->playFile(nativePath(wavOf(baseName)));
        return synthesized ? 2 : 1;
    }
    return sndPlaySound(nativePath(wavOf(baseName)), soundFlags) ? 1 : -1;
}

int PlayTextSound(const std::string& text, int soundCentre, MediaControl* player, const std::string& baseName,
                  int kind) {
    StopMediaPlayer(player);
    int synthesized = 0;
    if (makeSound(text, kind, soundCentre, baseName, &synthesized) == -1) return -1;
    if (player)
        player->playFile(nativePath(wavOf(baseName)));
    else
        sndPlaySound(nativePath(wavOf(baseName)), kSoundAsync);
    // Reports what the centre stored, or 0 if it stored nothing; whether playback started does not
    // show in the result.
    return synthesized;
}

void PlaySoundFile(const std::string& path, MediaControl* player, int soundFlags) {
    const fs::path file = platform::paths::fromAnsi(path);
    if (!player) {
        sndPlaySound(nativePath(file), soundFlags);
        return;
    }
    // Comes before the file check, so a missing file still silences the previous sound.
    StopMediaPlayer(player);
    std::error_code error;
    if (fs::is_regular_file(file, error)) player->playFile(nativePath(file));
}

bool PlayWrongSound() {
    // Synchronous, so the caller waits until the buzz has ended.
    return sndPlaySound(nativePath(platform::paths::resourcePath("wrong.wav")), kSoundSync);
}

}  // namespace lexpad
