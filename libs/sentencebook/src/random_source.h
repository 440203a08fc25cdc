// The random numbers of the random blanking mode; seedable so that a page can
// be reproduced (the exported page maker seeds it from the clock).
#pragma once

#include <cstdint>
#include <random>

namespace pellow {

class RandomSource {
public:
    explicit RandomSource(std::uint32_t seed) : engine_(seed) {}
    static RandomSource fromClock();
    // A number in 0..32767.
    int next() { return static_cast<int>(engine_() & 0x7FFF); }

private:
    std::minstd_rand engine_;
};

}  // namespace pellow
