// What a practice dialog does when the pop-up dictionary it opened saved a word
// (the word gets its new-word marks in the record, the record is written back,
// the word goes into the exercise's notebook) or a meaning of the learner's own
// (kept in the record, written back).
#pragma once

#include <string>

#include "sentence.h"

namespace lexpad {

enum class NotebookSource {
    Host,      // "#" + the host's application name + the ten-digit sentence number
    Practice,  // "#qvt" + the ten-digit sentence number
};

std::string notebookSourceOf(NotebookSource kind, int sentenceNumber);
// Byte 06, the English without marks, byte 07, the Chinese.
std::string notebookExtraOf(const CSentence& record);

struct ClickedWord {
    int start = -1;
    int length = 0;
    bool valid() const { return start >= 0 && length > 0; }
};

// 2259: returns true when the record changed (and was written back).
bool handleWordSaved(CSentence& record, int sentenceNumber, const ClickedWord& word, NotebookSource source,
                     bool setsChangedFlag);
// 2263.
void handleMeaningSaved(CSentence& record, int sentenceNumber, bool setsChangedFlag);

// Puts or takes away the marks round the word and writes the record back.
bool toggleMarks(CSentence& record, int sentenceNumber, const ClickedWord& word, bool keyword);

}  // namespace lexpad
