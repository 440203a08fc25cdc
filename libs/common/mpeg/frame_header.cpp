/*
 * Turns a 32-bit MPEG audio header word into a FrameHeader and rejects words that cannot start a
 * usable frame. The bit fields are checked first, then the bitrate and sample rate are looked up,
 * and the frame length in bytes is computed from them.
 */
#include "mpeg/frame_header.h"

namespace mpeg {
namespace {

// kbit/s by [lsf][layer - 1][index]
constexpr int16_t kBitrates[2][3][16] = {
    {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
     {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0}},
    {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}},
};
// Indexed by h.version, so the row order is tied to the values of the version constants.
constexpr int kRates[3][3] = {{22050, 24000, 16000}, {44100, 48000, 32000}, {11025, 12000, 8000}};

}  // namespace

bool parseHeader(uint32_t word, FrameHeader& h) {
    if (!isSyncWord(word)) return false;
    const int versionBits = (word >> 19) & 3;
    if (versionBits == 1) return false;  // reserved
    const int layerCode = (word >> 17) & 3;
    const int bitrateIndex = (word >> 12) & 15;
    const int rateIndex = (word >> 10) & 3;
    if (layerCode == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return false;
    // Fields are written from here on while later tests can still fail, so h is meaningful only
    // when the result is true.
    h.word = word;
    h.version = versionBits == 3 ? kVersion1 : versionBits == 2 ? kVersion2 : kVersion25;
    h.layer = 4 - layerCode;
    if (h.version == kVersion25 && h.layer != 3) return false;
    h.crc = ((word >> 16) & 1) == 0;
    h.bitrateIndex = bitrateIndex;
    h.rateIndex = rateIndex;
    h.padding = (word >> 9) & 1;
    h.mode = (word >> 6) & 3;
    h.modeExtension = (word >> 4) & 3;
    h.channels = h.mode == 3 ? 1 : 2;
    h.bitrate = kBitrates[h.lsf() ? 1 : 0][h.layer - 1][bitrateIndex];
    h.rate = kRates[h.version][rateIndex];
    if (h.version == kVersion1 && h.layer == 2) {
        // Combinations of bitrate and mode that the standard does not allow.
        const int b = h.bitrate;
        if (h.mode == 3 ? (b == 224 || b == 256 || b == 320 || b == 384)
                        : (b == 32 || b == 48 || b == 56 || b == 80))
            return false;
    }
    // Padding adds one slot at every rate, as the standard defines it.
    if (h.layer == 1) {
        h.frameBytes = (h.bitrate * 12000 / h.rate + (h.padding ? 1 : 0)) * 4;
    } else {
        const int factor = (h.layer == 3 && h.lsf()) ? 72000 : 144000;
        // 128 kbit/s at 44100 Hz with factor 144000 gives 417 bytes, or 418 with padding.
        h.frameBytes = h.bitrate * factor / h.rate + (h.padding ? 1 : 0);
    }
    // The frame must hold at least one byte beyond the header and the optional 2-byte CRC.
    return h.frameBytes > 4 + (h.crc ? 2 : 0);
}

}  // namespace mpeg
