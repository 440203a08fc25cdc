// Finding what a practice dialog plays for a sentence: a clip made for it (cut
// from its MP3 or WAV source, or from the sound centre), played whole, or the
// sentence's span of its source medium when that is no MPEG audio or WAV.
#pragma once

#include "media_sentence_player.h"
#include "sentence.h"

namespace lexpad {

inline constexpr const char* kPracticeSoundBase = "alltmpfile\\tmpsnd-m-pellowdll";

struct SentenceSoundRequest {
    bool allowSpeech = true;
    bool userRecordings = false;  // the learner's own recordings in "usersnd\"
};

// Deletes the previous "<base>.wav" and "<base>.mp3" first; an empty path when there is no sound.
SentenceSound sentenceSoundOf(const CSentence& record, const SentenceSoundRequest& request);

}  // namespace lexpad
