// The random numbers of the practice dialogs (shuffled selections, shuffled
// word lists, random blanks): one seedable source, so tests can fix the order.
#pragma once

#include <cstdint>
#include <vector>

namespace lexpad {

class PracticeRandom {
public:
    // A number in 0..32767.
    int next();
    void seed(std::uint32_t value);

private:
    std::uint32_t state_ = 0;
    bool seeded_ = false;
};

// The one source of the library; seeded from the clock on first use unless a caller seeded it.
PracticeRandom& practiceRandom();

// The standard shuffle: for i from 1 to n - 1 the entries at i and at r mod (i + 1) change places.
void RandomShuffle(std::vector<int>& values, PracticeRandom& random = practiceRandom());
inline void ShuffleSentenceNumbers(std::vector<int>& numbers) {
    RandomShuffle(numbers);
}

}  // namespace lexpad
