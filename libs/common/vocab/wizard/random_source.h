// The random numbers of the scheduler (list shuffles and re-show distances):
// seeded from the clock by default, replaceable so that tests can repeat a run.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace cvn::vocab {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A number in 0..32767.
    virtual int next() = 0;
};

// A source of its own seed (the same seed repeats the same numbers).
std::unique_ptr<RandomSource> seededRandom(unsigned seed);

// The source every scheduler uses; null restores the clock-seeded default.
RandomSource& wizardRandom();
void setWizardRandom(std::unique_ptr<RandomSource> source);

// Shuffles in place: the element at position p = 1, 2, ... is swapped with the
// one at r mod (p + 1); for lists longer than the 15-bit range further draws
// are shifted into r.
template <typename T>
void shuffleList(std::vector<T>& items, RandomSource& random) {
    for (std::size_t p = 1; p < items.size(); ++p) {
        unsigned long long range = 0x7FFF;
        unsigned long long r = static_cast<unsigned long long>(random.next());
        while (range < p && range != ~0ULL) {
            r = r << 15 | static_cast<unsigned long long>(random.next());
            range = range << 15 | 0x7FFF;
        }
        std::swap(items[p], items[static_cast<std::size_t>(r % (p + 1))]);
    }
}

}  // namespace cvn::vocab
