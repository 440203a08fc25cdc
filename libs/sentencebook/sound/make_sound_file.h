// A playable sound file for one sentence: cut out of its source recording, or
// found by the common library's sound centre (recording, library or speech).
// Compiled once and linked into each library that makes sentence sounds.
#pragma once

#include <string>

#include "sentence.h"

namespace pellow {

inline constexpr const char* kDefaultSoundBase = "alltmpfile\\tmpsnd-m-pellowdll";

struct SoundRequest {
    int soundCentre = -1;
    bool allowSpeech = false;
    int* usedSpeech = nullptr;
    std::string targetBase;  // empty: kDefaultSoundBase
    bool toWav = true;
    bool userSound = false;
    // A source that is neither MPEG audio nor WAV is handed back as it is
    // (callers that play any medium); otherwise the sound centre is asked.
    bool acceptOtherSource = true;
    // Set to true when the answer is a file made for the sentence (play it
    // whole), false when it is the source medium itself (play the sentence's span).
    bool* wholeFile = nullptr;
};

// The path of the sound made (or the usable source itself), or "" when there is none.
std::string MakeSoundFile(const CSentence& sentence, const SoundRequest& request);

}  // namespace pellow
