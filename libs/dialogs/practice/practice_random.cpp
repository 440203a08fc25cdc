/*
 * Supplies pseudo-random numbers from a shared generator and shuffles lists with them; equal seeds
 * give equal sequences.
 */
#include "practice_random.h"

#include <chrono>
#include <utility>

namespace lexpad {

int PracticeRandom::next() {
    if (!seeded_)
        seed(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    // The runtime library's classic linear congruence, its high bits as the result.
    state_ = state_ * 1103515245u + 12345u;
    // The state wraps at 32 bits. Seed 1 makes it 1103527590, whose upper half, 16838, is the
    // first number.
    return static_cast<int>((state_ >> 16) & 0x7FFF);
}

void PracticeRandom::seed(std::uint32_t value) {
    state_ = value;
    seeded_ = true;
}

PracticeRandom& practiceRandom() {
    static PracticeRandom random;
    return random;
}

void RandomShuffle(std::vector<int>& values, PracticeRandom& random) {
    for (std::size_t i = 1; i < values.size(); ++i)
        std::swap(values[i], values[static_cast<std::size_t>(random.next()) % (i + 1)]);
}

}  // namespace lexpad
