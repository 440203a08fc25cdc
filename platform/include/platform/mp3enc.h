// The MP3 encoder's stream interface (initialise a stream from the 331-byte
// configuration block, encode chunks, flush, close, write the VBR/Info header)
// over LAME. Linked into the platform layer; never loaded from a file at run time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/export.h"

namespace platform::mp3enc {

inline constexpr std::size_t kConfigSize = 331;
inline constexpr std::uint32_t kConfigKind = 256;  // the extended configuration layout
inline constexpr std::uint32_t kConfigVersion = 1;

// Channel modes of the configuration block.
inline constexpr std::uint32_t kModeStereo = 0;
inline constexpr std::uint32_t kModeJointStereo = 1;
inline constexpr std::uint32_t kModeDualChannel = 2;
inline constexpr std::uint32_t kModeMono = 3;

// Results of the stream functions.
inline constexpr unsigned long kOk = 0;
inline constexpr unsigned long kErrInvalidFormat = 1;
inline constexpr unsigned long kErrInvalidParameters = 2;
inline constexpr unsigned long kErrNoMoreHandles = 3;
inline constexpr unsigned long kErrInvalidHandle = 4;
inline constexpr unsigned long kErrBufferTooSmall = 5;
inline constexpr unsigned long kErrFile = 6;

// The configuration block's fields (little-endian, packed; byte offsets in comments).
struct EncoderConfig {
    std::uint32_t kind = kConfigKind;        // 0
    std::uint32_t version = kConfigVersion;  // 4
    std::uint32_t size = kConfigSize;        // 8
    std::uint32_t sampleRate = 0;            // 12
    std::uint32_t outputSampleRate = 0;      // 16: 0 lets the encoder choose
    std::uint32_t mode = kModeMono;          // 20
    std::uint32_t bitrate = 0;               // 24: kbit/s
    std::uint32_t maxBitrate = 0;            // 28
    std::uint32_t preset = 2;                // 32: 2 high quality
    std::uint32_t mpegVersion = 1;           // 36
    std::uint32_t psyModel = 0;              // 40
    std::uint32_t emphasis = 0;              // 44
    std::uint32_t privateFlag = 0;           // 48
    std::uint32_t crc = 0;                   // 52
    std::uint32_t copyright = 0;             // 56
    std::uint32_t original = 1;              // 60
    std::uint32_t writeVbrHeader = 0;        // 64
    std::uint32_t vbr = 0;                   // 68
    std::uint32_t vbrQuality = 0;            // 72
    std::uint32_t averageBitrate = 0;        // 76
    std::uint32_t vbrMethod = 0;             // 80
    std::uint32_t noReservoir = 1;           // 84
    std::uint32_t strictIso = 0;             // 88
    std::uint16_t quality = 0;               // 92; bytes 94..330 reserved, zero
};
inline constexpr std::size_t kQualityOffset = 92;
inline constexpr std::size_t kReservedOffset = 94;
static_assert(kReservedOffset + 237 == kConfigSize);

using ConfigBlock = std::array<unsigned char, kConfigSize>;
PLATFORM_API ConfigBlock packConfig(const EncoderConfig& config);
// nullopt when the block is not of the extended kind, version or size.
PLATFORM_API std::optional<EncoderConfig> unpackConfig(const unsigned char* block);

struct VersionInfo {
    int major = 0;
    int minor = 0;
    int engineMajor = 0;
    int engineMinor = 0;
};

// Opens a stream: samplesPerChunk is the largest number of 16-bit samples (all
// channels together) one chunk may hold, bufferSize the MP3 buffer each call needs.
PLATFORM_API unsigned long KadMp3EncInitStream(const unsigned char* config, unsigned long* samplesPerChunk,
                                               unsigned long* bufferSize, unsigned long* stream);
// Encodes up to samplesPerChunk interleaved samples into mp3 (bufferSize bytes).
PLATFORM_API unsigned long KadMp3EncodeChunk(unsigned long stream, unsigned long sampleCount,
                                             const std::int16_t* samples, unsigned char* mp3,
                                             unsigned long* produced);
// Flushes the encoder into mp3 (bufferSize bytes) and keeps the stream's
// VBR/Info header frame for KadMp3WriteVBRHeader.
PLATFORM_API unsigned long KadMp3DeinitStream(unsigned long stream, unsigned char* mp3,
                                              unsigned long* produced);
PLATFORM_API unsigned long KadMp3CloseStream(unsigned long stream);
PLATFORM_API void KadMp3Version(VersionInfo* version);
// Writes the header frame of the last stream flushed on this thread over the
// placeholder frame at the start of the finished file (ANSI path).
PLATFORM_API unsigned long KadMp3WriteVBRHeader(const char* mp3Path);

}  // namespace platform::mp3enc
