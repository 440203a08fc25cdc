/*
 * Averages the distance of samples from the silent value, using integer division throughout.
 */
#include "tape/buffer_level.h"

#include <cstdint>
#include <cstdlib>

namespace cvn::recording::tape {

int bufferLevel(const unsigned char* data, std::size_t bytes, int bits) {
    std::uint64_t sum = 0;
    if (bits == 16) {
        const std::size_t samples = bytes / 2;
        if (samples == 0) return 0;
        for (std::size_t i = 0; i < samples; ++i) {
            const auto v = static_cast<std::int16_t>(data[2 * i] | data[2 * i + 1] << 8);
            // Widened to int first, so -32768 has a positive counterpart; a buffer full of it
            // gives 32768 / 256 = 128, the top of the scale.
            sum += static_cast<std::uint64_t>(std::abs(static_cast<int>(v)));
        }
        return static_cast<int>(sum / samples / 256);
    }
    if (bits == 8) {
        if (bytes == 0) return 0;
        for (std::size_t i = 0; i < bytes; ++i) sum += static_cast<std::uint64_t>(std::abs(data[i] - 128));
        return static_cast<int>(sum / bytes);
    }
    return 0;
}

}  // namespace cvn::recording::tape
