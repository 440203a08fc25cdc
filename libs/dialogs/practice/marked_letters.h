// Letter counts and word comparisons the practice dialogs need on a sentence's
// English (with its key-word 01/02 and new-word 03/04 mark bytes).
#pragma once

#include <string>

#include "sentence.h"

namespace lexpad {

// Kinds of CountMarkedLetters (their order differs from NextMarkedWord's).
enum MarkedLetterKind { kLettersInEitherMark = 0, kLettersInKeywords = 1, kLettersInNewWords = 2 };

// The ASCII letters inside marks of that kind; 0 for any other kind.
int CountMarkedLetters(const CSentence& record, int kind);

bool equalsIgnoringCase(const std::string& a, const std::string& b);

}  // namespace lexpad
