// The words a learner marked in a sentence: key words (between the mark bytes
// 01 and 02) and new words (between 03 and 04) of a sentence record's English.
#pragma once

#include <string>

#include "sentence.h"

namespace lexpad {

enum MarkedWordKind { kMarkedNewWords = 0, kMarkedKeywords = 1, kMarkedEither = 2 };

// Marked words are collected into the dialogs' 200-byte word buffers.
inline constexpr std::size_t kMaxMarkedWordBytes = 199;

// The next marked word of that kind in the record's English: with first set the
// scan starts at the beginning, else where the previous call stopped (kept in
// the record's last field). Collects the bytes inside the marks up to the
// closing mark of the kind (02 for key words and either, 04 for new words and
// either), trims blanks and control bytes at both ends and returns 1 with that
// word, which may be empty; 0 with an empty word when the text ends first.
// A longer run keeps its first 199 bytes, cut between characters.
int NextMarkedWord(CSentence& record, std::string& word, int kind, bool first);

}  // namespace lexpad
