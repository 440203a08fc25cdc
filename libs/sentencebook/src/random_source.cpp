/*
 * Seeds a random source from two clock readings XORed together, with the lowest bit forced on so
 * the seed is never 0.
 */
#include "random_source.h"

#include <chrono>

namespace pellow {

RandomSource RandomSource::fromClock() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count() ^
                     std::chrono::system_clock::now().time_since_epoch().count();
    return RandomSource(static_cast<std::uint32_t>(now) | 1u);
}

}  // namespace pellow
