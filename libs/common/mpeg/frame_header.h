// The 32-bit MPEG audio frame header: parsing, validity and frame sizes.
#pragma once

#include <cstdint>

namespace mpeg {

inline constexpr int kVersion1 = 1;   // MPEG-1
inline constexpr int kVersion2 = 0;   // MPEG-2 low sampling frequencies
inline constexpr int kVersion25 = 2;  // MPEG-2.5

struct FrameHeader {
    uint32_t word = 0;
    int version = kVersion1;
    int layer = 3;  // 1, 2 or 3
    bool crc = false;
    int bitrateIndex = 0;
    int rateIndex = 0;  // 0..2 within the version
    bool padding = false;
    int mode = 0;  // 0 stereo, 1 joint stereo, 2 dual channel, 3 single channel
    int modeExtension = 0;
    int bitrate = 0;     // kbit/s
    int rate = 0;        // Hz
    int frameBytes = 0;  // the whole frame, header included
    int channels = 2;

    bool lsf() const { return version != kVersion1; }
    int rateTable() const { return (version == kVersion1 ? 0 : version == kVersion2 ? 3 : 6) + rateIndex; }
    int samplesPerFrame() const { return layer == 1 ? 384 : (layer == 3 && lsf()) ? 576 : 1152; }
    int sideInfoBytes() const {
        if (!lsf()) return channels == 1 ? 17 : 32;
        return channels == 1 ? 9 : 17;
    }
    int level() const { return version == kVersion1 ? 1 : version == kVersion2 ? 2 : 0; }
};

inline bool isSyncWord(uint32_t word) {
    return (word & 0xFFE00000u) == 0xFFE00000u;
}

// Fills h from a header word; false when the word is no valid header. Free format
// (bitrate index 0) is refused: its frame length cannot be known from the header.
bool parseHeader(uint32_t word, FrameHeader& h);

}  // namespace mpeg
