// Keyword dictation without its window: the words of a sentence asked in cells,
// typed letter by letter or guessed in any order, the help that counts as a
// mistake, and the rounds that bring back every sentence written with help.
#pragma once

#include <string>
#include <vector>

#include "fill_cells.h"
#include "learning_loop.h"
#include "sentence.h"
#include "spell_options.h"

namespace lexpad {

// The display flags a sentence is asked with: the marked words of the mode when
// the sentence has letters in such marks, else the whole sentence; random words
// in mode 4; hidden words drawn in place, underlined with the underline hint.
int dictationFlags(const SpellOptions& options, const CSentence& record);

// The degree rule of a mistake: raised once, within 0..1, while it is still the degree shown.
struct DegreeTracker {
    int shown = 0;
    int current = 0;
    void begin(int degree) { shown = current = degree; }
    void raiseOnMistake() {
        if (current == shown && current < 1) ++current;
    }
    // Up and Down: one step within 0..1.
    void step(int delta) { current = current + delta < 0 ? 0 : (current + delta > 1 ? 1 : current + delta); }
    void restore() { current = shown; }
};

class DictationExercise {
public:
    enum class Guess { Filled, SentenceDone, Closest, NoMatch };
    enum class Finish { Right, Hard };

    DictationExercise(TCLearnSentenceLoop& loop, const SpellOptions& options, bool testLayout);

    // A new sentence: its cells, with words answered right before already done
    // (when only wrong words are asked again); the record's degree.
    void beginSentence(std::vector<std::string> cellWords, int degree);

    TypeResult typeLetter(int cell, char letter);
    // Delete or Backspace in a cell: the wrong mark goes, nothing is erased.
    void clearWrong(int cell);
    // Help that counts as a mistake (letter, phonetics, meaning, word).
    void helpWith(int cell);
    void useSentenceHint() { sentenceHintUsed_ = true; }
    // Skips a word as unknown (wrong mark, degree rule) or known (mark cleared).
    TypeResult skipWord(int cell, bool known);
    // Guess mode: a word equal to an open cell's fills it; else the closest open
    // cell (highest similarity above 0, the earlier of equals) gets a wrong mark.
    Guess guess(const std::string& typed);
    int closestCell() const { return closest_; }

    // All cells done: words without a wrong mark become known and count as right;
    // a sentence with any mistake or the sentence hint comes back next round.
    Finish finishSentence();
    // Page Down / Delete: counted as known, the degree goes back.
    void countAsKnown();

    bool finished() const { return finished_; }
    FillCells& cells() { return cells_; }
    const FillCells& cells() const { return cells_; }
    DegreeTracker& degree() { return degree_; }
    bool sentenceHintUsed() const { return sentenceHintUsed_; }
    int totalCells() const { return totalCells_; }
    int rightWords() const { return rightWords_; }
    // The message at the end of the exercise.
    std::string endMessage() const;

private:
    TCLearnSentenceLoop& loop_;
    const SpellOptions& options_;
    bool testLayout_;
    FillCells cells_;
    DegreeTracker degree_;
    bool finished_ = false;
    bool sentenceHintUsed_ = false;
    int closest_ = -1;
    int totalCells_ = 0;
    int rightWords_ = 0;
};

}  // namespace lexpad
