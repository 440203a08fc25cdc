// The 16-byte PCM format block of a WAV "fmt " chunk and the chunk record that
// the WAV reader and writer keep, with explicit little-endian packing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace cvn::wave {

// Format tags we meet in "fmt " chunks.
inline constexpr std::uint16_t kFormatPcm = 1;
inline constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// The PCM format block exactly as it lies in the file and in the caller records.
struct WaveFormat {
    std::uint16_t formatTag;
    std::uint16_t channels;
    std::uint32_t samplesPerSec;
    std::uint32_t avgBytesPerSec;
    std::uint16_t blockAlign;
    std::uint16_t bitsPerSample;
};
static_assert(sizeof(WaveFormat) == 16);
static_assert(offsetof(WaveFormat, channels) == 2);
static_assert(offsetof(WaveFormat, samplesPerSec) == 4);
static_assert(offsetof(WaveFormat, avgBytesPerSec) == 8);
static_assert(offsetof(WaveFormat, blockAlign) == 12);
static_assert(offsetof(WaveFormat, bitsPerSample) == 14);

// A PCM format with derived fields filled in: tag 1, block align and byte rate
// computed from the other three.
WaveFormat pcmFormat(int rate, int bits, int channels);

// Bytes of one sample frame (all channels), never 0 so callers may divide by it.
inline std::uint32_t frameBytes(const WaveFormat& f) {
    std::uint32_t b = static_cast<std::uint32_t>(f.channels) * (f.bitsPerSample / 8u);
    return b ? b : 1;
}

// Bytes of sound per second computed from rate, channels and width (the stored
// byte rate of a foreign file may be wrong, so it is never trusted).
inline std::uint64_t bytesPerSecond(const WaveFormat& f) {
    return static_cast<std::uint64_t>(f.samplesPerSec) * f.channels * f.bitsPerSample / 8u;
}

// Byte length of a time span, rounded down to whole sample frames so that a cut
// never falls inside a frame (which would swap channels or split a sample).
std::int64_t timeLenToByteLen(const WaveFormat& f, std::int64_t ms);
// Milliseconds covered by a byte length, truncated; 0 for an unusable format.
std::int64_t byteLenToTimeLen(const WaveFormat& f, std::int64_t bytes);

// Little-endian packing of the format block.
void encodeFormat(const WaveFormat& f, unsigned char out[16]);
WaveFormat decodeFormat(const unsigned char in[16]);

inline std::uint32_t readLe32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
inline std::uint16_t readLe16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
inline void writeLe32(unsigned char* p, std::uint32_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
}
inline void writeLe16(unsigned char* p, std::uint16_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}

// Four-character chunk ids as they read in little-endian order.
constexpr std::uint32_t fourCc(const char (&s)[5]) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(s[0])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[3])) << 24;
}

// What the reader and writer remember of a chunk: id, size, form type (RIFF
// only), file offset of the chunk's data and flags (unused, kept for the
// record layout).
struct ChunkInfo {
    std::uint32_t id;
    std::uint32_t size;
    std::uint32_t formType;
    std::uint32_t dataOffset;
    std::uint32_t flags;
};
static_assert(sizeof(ChunkInfo) == 20);

}  // namespace cvn::wave
