// The keys of the suite's own scrambled files: question banks opened as
// scrambled, and the samples that vcESample writes. Scrambling is an
// exclusive-or that keeps casual readers and editors out; it is obfuscation,
// not protection. A file is readable only with the key that wrote it, so these
// values never change.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace hxcomm {

// Question banks: the byte at file offset X is stored XOR kBankKey[X % 52].
inline constexpr std::array<std::uint8_t, 52> kBankKey = {
    0xB0, 0x60, 0x2D, 0x24, 0x7B, 0x34, 0x4E, 0x83, 0xC3, 0x99, 0xC0, 0xC7, 0x65,
    0xC5, 0xE9, 0xBE, 0x35, 0x22, 0x30, 0xCD, 0x92, 0x4B, 0x1C, 0x32, 0xA5, 0xAD,
    0xFF, 0xDB, 0xE6, 0xE1, 0x09, 0x36, 0xF0, 0xED, 0x16, 0x54, 0x3F, 0x01, 0xEB,
    0xFB, 0x87, 0xD0, 0x94, 0x8D, 0x94, 0x98, 0xEB, 0x22, 0x09, 0xAE, 0xC8, 0xA6,
};

// Samples: byte i of the sample is stored XOR kSampleKey[i % 10].
inline constexpr std::array<std::uint8_t, 10> kSampleKey = {0xFC, 0xB4, 0x1E, 0x81, 0x0F,
                                                            0x8E, 0x8C, 0x8E, 0x65, 0x01};

// Scrambles (or unscrambles: the same operation) bytes that lie at fileOffset.
inline void scrambleBankBytes(std::uint8_t* bytes, std::size_t count, std::int64_t fileOffset) {
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] ^= kBankKey[static_cast<std::size_t>((fileOffset + static_cast<std::int64_t>(i)) % 52)];
}

}  // namespace hxcomm
