// The cells of a sentence being written: each hidden word with what was typed
// into it, whether it is done and whether it needed help or had a wrong letter.
#pragma once

#include <string>
#include <vector>

namespace lexpad {

struct FillCell {
    std::string word;
    std::string typed;
    bool done = false;
    bool wrong = false;
    int errors = 0;  // wrong letters and wrong picks (recitation)
};

enum class TypeResult {
    Dropped,       // a blank, a key with Ctrl or Alt, a done cell: nothing happens
    Wrong,         // the letter does not continue the word: refused
    Accepted,      // the letter continues the word
    WordDone,      // the word is complete; others remain
    SentenceDone,  // the word is complete and it was the last one
};

class FillCells {
public:
    void reset(std::vector<std::string> words);
    int count() const { return static_cast<int>(cells_.size()); }
    int doneCount() const { return done_; }
    bool allDone() const { return done_ == count(); }
    const FillCell& operator[](int i) const { return cells_[static_cast<std::size_t>(i)]; }
    FillCell& operator[](int i) { return cells_[static_cast<std::size_t>(i)]; }
    bool valid(int i) const { return i >= 0 && i < count(); }

    // The letter typed into cell i, compared without regard to case; with
    // firstOnly the first right letter completes the word.
    TypeResult type(int i, char letter, bool firstOnly);
    // Marks cell i done (its word shows); WordDone or SentenceDone.
    TypeResult complete(int i);
    // The first cell not done after i, wrapping round; -1 when all are done.
    int nextOpen(int after) const;
    int firstOpen() const { return nextOpen(-1); }

private:
    std::vector<FillCell> cells_;
    int done_ = 0;
};

}  // namespace lexpad
