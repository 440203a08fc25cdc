// Word and text sounds of the dialogs: the sound centre writes the sound as
// "<base>.wav" (pronunciation libraries first, else speech) and a dialog's
// player, or the system sound without one, plays it.
#pragma once

#include <string>

#include "media_control.h"

namespace lexpad {

// 1 a recorded sound plays, 2 a synthesized one plays (only with a player), -1 no sound.
// baseName is a suite path without extension ("alltmpfile\tmpsearchingword").
int PlayWordSound(const std::string& word, int soundCentre, MediaControl* player, const std::string& baseName,
                  int soundFlags);
// kind 2 a sentence, 3 an English text followed by its Chinese text (NUL between them).
// The sound centre's synthesized flag (0 recorded, 1 synthesized) when it plays, -1 without a sound.
int PlayTextSound(const std::string& text, int soundCentre, MediaControl* player, const std::string& baseName,
                  int kind);
// Plays a file through the player, or as a system sound without one; a missing file plays nothing.
void PlaySoundFile(const std::string& path, MediaControl* player, int soundFlags);
// "wrong.wav" of the program folder (or the installed resources), waiting for its end.
bool PlayWrongSound();

}  // namespace lexpad
