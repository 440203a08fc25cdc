// Walking a selection sentence by sentence and round by round, with the round
// label and progress text every practice dialog shows.
#pragma once

#include <string>

#include "learning_loop.h"

namespace lexpad {

class RoundWalker {
public:
    // roundSize: the number of sentences of the first round.
    RoundWalker(TCLearnSentenceLoop& loop, int roundSize) : loop_(loop), roundSize_(roundSize) {}

    // The next sentence's number; at the end of a round the next round begins
    // with the sentences carried into it; -1 when none are left.
    int advance();
    // The previous sentence of the round, or -1 (and nothing changes).
    int back();

    int round() const { return loop_.round; }
    int shown() const { return shown_; }
    int roundSize() const { return roundSize_; }
    int currentIndex() const { return loop_.position; }
    // "第 <round + 1> 轮" and "共 <size> 句，当前是第 <shown> 句" (UTF-8).
    std::string roundLabel() const;
    std::string progressText() const;

private:
    TCLearnSentenceLoop& loop_;
    int roundSize_ = 0;
    int shown_ = 0;
};

}  // namespace lexpad
