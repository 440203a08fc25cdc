// What the practice dialogs tell about a word of the shown sentence: its
// phonetics from the library's dictionary slot, and the meaning the sentence
// stores for it, else the dictionary's on one line.
#pragma once

#include <string>

#include "sentence.h"

namespace lexpad {

struct PracticeWord {
    bool inDictionary = false;
    std::string phonetics;  // ANSI; empty when not in the dictionary
    std::string meaning;    // ANSI; empty when neither the sentence nor the dictionary has one
};

PracticeWord lookUpPracticeWord(const CSentence& record, const std::string& word);

}  // namespace lexpad
