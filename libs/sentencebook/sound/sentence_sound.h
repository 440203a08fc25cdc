// A playable sound file for one sentence: cut out of its source recording, or
// found by the common library's sound centre (recording, library or speech).
#pragma once

#include <string>

#include "platform/export.h"
#include "sentence.h"

CVN_EXPORT int CVN_STDCALL bcSentence_MakeSndFile(int slot, int recordNo, int soundCentre, char allowSpeech,
                                                  int* usedSpeech, const char* targetBase, int toWav,
                                                  char userSound);
CVN_EXPORT void CVN_STDCALL bcConvertSentenceToFileName(const char* text, char* buffer);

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
};

// The path of the sound made (or the usable source itself), or "" when there is none.
std::string MakeSoundFile(const CSentence& sentence, const SoundRequest& request);

}  // namespace pellow
