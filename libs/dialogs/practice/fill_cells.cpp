/*
 * Takes the words of a sentence from empty to done. complete() is the one place that raises done_,
 * and allDone() relies on that count, so callers must not set a cell's done flag themselves.
 */
#include "fill_cells.h"

#include <cctype>

#include "marked_letters.h"

namespace lexpad {

void FillCells::reset(std::vector<std::string> words) {
    cells_.clear();
    for (std::string& w : words) {
        FillCell cell;
        cell.word = std::move(w);
        cells_.push_back(std::move(cell));
    }
    done_ = 0;
}

TypeResult FillCells::type(int i, char letter, bool firstOnly) {
    if (!valid(i) || cells_[i].done || letter == ' ') return TypeResult::Dropped;
    FillCell& c = cells_[i];
    const std::string attempt = c.typed + letter;
    // For "Cat" with "c" typed, an "x" makes "cx", which differs from "Ca": it is refused and
    // typed stays "c".
    if (attempt.size() > c.word.size() || !equalsIgnoringCase(attempt, c.word.substr(0, attempt.size()))) {
        c.wrong = true;
        return TypeResult::Wrong;
    }
    if (firstOnly || attempt.size() == c.word.size()) {
        c.typed = c.word;
        return complete(i);
    }
    c.typed = attempt;
    return TypeResult::Accepted;
}

TypeResult FillCells::complete(int i) {
    if (!valid(i) || cells_[i].done) return TypeResult::Dropped;
    cells_[i].done = true;
    cells_[i].typed = cells_[i].word;
    ++done_;
    return allDone() ? TypeResult::SentenceDone : TypeResult::WordDone;
}

int FillCells::nextOpen(int after) const {
    const int n = count();
    for (int k = 1; k <= n; ++k) {
        // With 3 cells and after = 2 the search begins at 0 and tries cell 2 last. Without cells
        // the loop never reaches the modulo.
        const int i = ((after < 0 ? -1 : after) + k) % n;
        if (!cells_[i].done) return i;
    }
    return -1;
}

}  // namespace lexpad
