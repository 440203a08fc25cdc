/*
 * Moves through the learning loop and keeps shown_, the one-based place in the round, in step with
 * it.
 */
#include "round_walker.h"

#include <algorithm>

namespace lexpad {

int RoundWalker::advance() {
    std::int32_t number = -1;
    if (loop_.Next(number) >= 0) {
        ++shown_;
        return number;
    }
    const int next = loop_.CountNextRound();
    // With nothing carried over, the walker returns before touching the round, so the label and
    // progress text stay as they were.
    if (next == 0) return -1;
    roundSize_ = next;
    loop_.beginNextRound();
    loop_.Next(number);
    shown_ = 1;
    return number;
}

int RoundWalker::back() {
    std::int32_t number = -1;
    if (loop_.Prev(number) < 0) return -1;
    // The place shown never falls below 1.
    shown_ = std::max(1, shown_ - 1);
    return number;
}

std::string RoundWalker::roundLabel() const {
    return "第 " + std::to_string(loop_.round + 1) + " 轮";
}

std::string RoundWalker::progressText() const {
    return "共 " + std::to_string(roundSize_) + " 句，当前是第 " + std::to_string(shown_) + " 句";
}

}  // namespace lexpad
