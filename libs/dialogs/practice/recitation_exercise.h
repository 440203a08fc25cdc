// Shuffled-word recitation without its window: the words of a sentence in a
// shuffled list, picked or typed from the first word to the last against a
// time limit; a hard sentence comes back in the next round.
#pragma once

#include <string>
#include <vector>

#include "dictation_exercise.h"
#include "fill_cells.h"
#include "learning_loop.h"
#include "spell_options.h"

namespace lexpad {

// Time-limit modes 0..4 give 500 .. 2500 ms per word, 5 no limit; other stored values read as 2.
int clampTimeLimitMode(int mode);
int timeLimitMs(int mode, int cellCount);

class RecitationExercise {
public:
    static constexpr int kNoLimit = 5;

    RecitationExercise(TCLearnSentenceLoop& loop, const SpellOptions& options);

    // A new sentence: every word a cell, the list shuffled by the practice random source.
    void beginSentence(std::vector<std::string> words, int degree, int timeLimitMode);
    const std::vector<std::string>& list() const { return list_; }

    // The current cell is the first not done (the done count).
    int currentCell() const { return cells_.firstOpen(); }
    // A click on list item i: the word is compared with the current cell's.
    TypeResult pick(int item);
    TypeResult typeLetter(char letter);
    // Backspace or Delete in a cell: its error count goes back to 0.
    void clearErrors(int cell);
    void useSentenceHint() { sentenceHintUsed_ = true; }

    // The 100 ms limit tick; the remaining-time text ("还剩 2.5 秒" / "超时 0.3 秒") and its colour.
    void tick();
    bool timedOut() const { return timedOut_; }
    bool overLimit() const { return elapsed_ > limit_; }
    std::string remainingText() const;
    // Choosing another mode during a sentence (the elapsed time stays).
    void setTimeLimitMode(int mode);
    int timeLimitMode() const { return mode_; }
    int limitMs() const { return limit_; }

    // Hard: the sentence hint, two or more errors, or the time ran out with a limit.
    bool isSentenceHard() const;
    // Completing the sentence: true when it comes back next round.
    bool completeSentence();
    void skipSentence();

    bool finished() const { return finished_; }
    const FillCells& cells() const { return cells_; }
    DegreeTracker& degree() { return degree_; }

private:
    void mistake(int cell);

    TCLearnSentenceLoop& loop_;
    const SpellOptions& options_;
    FillCells cells_;
    std::vector<std::string> list_;
    DegreeTracker degree_;
    bool finished_ = false;
    bool sentenceHintUsed_ = false;
    int mode_ = 2;
    int limit_ = 0;
    int elapsed_ = 0;
    bool timedOut_ = false;
};

}  // namespace lexpad
