// Plays a sound file without a window's player: at once (returns while it
// plays) or waiting for its end. The wait is bounded so that a damaged or very
// long file cannot hang the user interface.
#pragma once

#include <QString>

namespace lexpad {

inline constexpr int kSoundSync = 0x0000;
inline constexpr int kSoundAsync = 0x0001;

// True when the sound started (asynchronous) or played (synchronous); false for
// a missing or unplayable file. A new sound replaces one that still plays.
bool sndPlaySound(const QString& path, int flags);

}  // namespace lexpad
