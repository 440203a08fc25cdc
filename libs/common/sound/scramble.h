// The scrambling of this suite's own pronunciation libraries and learner
// recordings: the data offset and length of word and sentence library records are
// XORed with values derived from the record's byte position in the index, and
// scrambled recordings (".usm") are MP3 bytes XORed with a 55-byte table. Both are
// our own constants: libraries and recordings made by other products do not
// unscramble with them. The library writer of the tests uses the same functions.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace cvn::sound::scramble {

inline constexpr std::uint32_t kOffsetKey = 0x5A17C3E9u;
inline constexpr std::uint32_t kLengthKey = 0x2D6B9F41u;

// A 32-bit value spread from the record position and a key (an integer mixer).
constexpr std::uint32_t positionMask(std::int64_t recordPosition, std::uint32_t key) {
    std::uint32_t x = static_cast<std::uint32_t>(recordPosition) * 0x9E3779B1u ^ key;
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}

// XOR is its own inverse: the same call scrambles and unscrambles.
constexpr std::int32_t offsetField(std::int32_t stored, std::int64_t recordPosition) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(stored) ^
                                     positionMask(recordPosition, kOffsetKey));
}
constexpr std::int32_t lengthField(std::int32_t stored, std::int64_t recordPosition) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(stored) ^
                                     positionMask(recordPosition, kLengthKey));
}

inline constexpr std::size_t kUserTableSize = 55;
inline constexpr std::array<std::uint8_t, kUserTableSize> kUserTable = {
    0x3B, 0xA7, 0x51, 0xE2, 0x0C, 0x9D, 0x74, 0xC8, 0x2F, 0x66, 0xB3, 0x18, 0xF5, 0x4A,
    0x87, 0xD1, 0x29, 0x5E, 0xAC, 0x93, 0x07, 0x6B, 0xE9, 0x34, 0xC2, 0x7F, 0x15, 0xB8,
    0x4D, 0xF0, 0x62, 0x9A, 0x21, 0xDC, 0x58, 0x86, 0x3E, 0xC5, 0x0F, 0x79, 0xAE, 0x13,
    0xE7, 0x45, 0xBA, 0x6C, 0x92, 0x2A, 0xD6, 0x08, 0x71, 0xCB, 0x37, 0x8F, 0x5C};

// Scrambles or unscrambles bytes that start at byte filePosition of a recording.
inline void userSoundBytes(unsigned char* data, std::size_t n, std::uint64_t filePosition) {
    for (std::size_t i = 0; i < n; ++i) data[i] ^= kUserTable[(filePosition + i) % kUserTableSize];
}

}  // namespace cvn::sound::scramble
