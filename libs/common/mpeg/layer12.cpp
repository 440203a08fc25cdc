// Layers I and II: bit allocation, scale factors and sample requantisation.
#include <algorithm>
#include <cstring>

#include "mpeg/frame_decoder.h"
#include "mpeg/mpeg_tables.h"
#include "mpeg/tables_data.h"

namespace mpeg {
namespace {

// Levels and bits of the layer II quantisation classes (classes 0, 1, 3 are grouped: three
// samples share one code word).
struct QuantClass {
    int levels;
    int bits;
    bool grouped;
};
// Grouped classes pack three base-n digits: 3 levels make 27 combinations in 5 bits, 5 make 125 in
// 7, and 9 make 729 in 10. From class 4 on, class c takes c bits per sample, so class 4 has 15
// levels.
constexpr QuantClass quantClass(int c) {
    if (c == 0) return {3, 5, true};
    if (c == 1) return {5, 7, true};
    if (c == 2) return {7, 3, false};
    if (c == 3) return {9, 10, true};
    return {(1 << c) - 1, c, false};
}

struct AllocTable {
    int subbands = 0;
    const uint8_t* entry[32] = {};  // per subband: allocation width, then the classes
};

// Index is 0..4. The tables are built on the first call, and their entries point into the static
// data.
const AllocTable& allocTable(int index) {
    static const auto all = [] {
        struct All {
            AllocTable t[5];
        } a;
        const uint8_t* data[5] = {data::kLayer2Alloc0, data::kLayer2Alloc1, data::kLayer2Alloc2,
                                  data::kLayer2Alloc3, data::kLayer2Alloc4};
        const size_t sizes[5] = {sizeof data::kLayer2Alloc0, sizeof data::kLayer2Alloc1,
                                 sizeof data::kLayer2Alloc2, sizeof data::kLayer2Alloc3,
                                 sizeof data::kLayer2Alloc4};
        for (int k = 0; k < 5; ++k) {
            size_t pos = 0;
            int sb = 0;
            while (pos < sizes[k] && sb < 32) {
                a.t[k].entry[sb++] = data[k] + pos;
                // An entry spans 2^width bytes: the width itself, then one class for each nonzero
                // allocation. A width of 4 therefore steps 16 bytes. Allocation 0 codes no samples
                // and needs no class, so its slot is free to hold the width.
                pos += size_t{1} << data[k][pos];
            }
            a.t[k].subbands = sb;
        }
        return a;
    }();
    return all.t[index];
}

// Picks by bitrate per channel, low rates first. Stereo at 192 kbit/s has 96 per channel: table 1
// at 44100 Hz, table 0 at 48000 Hz. At 64 kbit/s it has 32, which gives table 2, or table 3 at
// 32000 Hz.
int layer2Table(const FrameHeader& h) {
    if (h.lsf()) return 4;
    const int perChannel = h.bitrate / h.channels;
    if (perChannel <= 48) return h.rate == 32000 ? 3 : 2;
    if (h.rate == 48000 || perChannel <= 80) return 0;
    return 1;
}

// Maps a code to a fraction centred on zero: with 3 levels, codes 0, 1 and 2 become -2/3, 0 and
// 2/3.
inline float dequantise(uint32_t code, int levels) {
    return static_cast<float>(2 * static_cast<int>(code) - (levels - 1)) / static_cast<float>(levels);
}

}  // namespace

// Reads allocations, scale factors and samples in bitstream order into steps_, then synthesises.
// Returns the samples per channel, 384 when shift_ is 0, or -1 on a refused allocation.
int FrameDecoder::decodeLayer1(const FrameHeader& h, BitReader& br, int16_t* out) {
    const Tables& t = tables();
    const int nch = h.channels;
    // From this subband on, both channels share one set of samples. Mode extension 0 gives 4 and 3
    // gives 16; outside joint stereo, 32 means that nothing is shared.
    const int bound = h.mode == 1 ? 4 * (h.modeExtension + 1) : 32;
    uint8_t alloc[2][32] = {};
    uint8_t scf[2][32] = {};
    for (int sb = 0; sb < 32; ++sb) {
        for (int ch = 0; ch < nch; ++ch) {
            if (sb >= bound && ch == 1) {
                // The right channel needs a copy of the allocation, because its own scale factor
                // is still read below.
                alloc[1][sb] = alloc[0][sb];
                continue;
            }
            alloc[ch][sb] = static_cast<uint8_t>(br.get(4));
            if (alloc[ch][sb] == 15) return -1;
        }
    }
    for (int sb = 0; sb < 32; ++sb)
        for (int ch = 0; ch < nch; ++ch)
            if (alloc[ch][sb]) scf[ch][sb] = static_cast<uint8_t>(br.get(6));
    for (int step = 0; step < 12; ++step) {
        for (int sb = 0; sb < 32; ++sb) {
            for (int ch = 0; ch < nch; ++ch) {
                const int a = alloc[ch][sb];
                if (!a) {
                    steps_[ch][sb][step] = 0;
                    continue;
                }
                // Allocation a stands for a + 1 bits: allocation 1 gives 2 bits and 3 levels.
                const int bits = a + 1;
                if (sb >= bound && ch == 1) continue;  // set with channel 0 below
                const float v = dequantise(br.get(bits), (1 << bits) - 1);
                steps_[ch][sb][step] = v * t.layer12Scale[scf[ch][sb]];
                if (sb >= bound) steps_[1][sb][step] = v * t.layer12Scale[scf[1][sb]];
            }
        }
    }
    synthesizeFrame(nch, 12, out);
    return 12 * (32 >> shift_);
}

int FrameDecoder::decodeLayer2(const FrameHeader& h, BitReader& br, int16_t* out) {
    const Tables& t = tables();
    const int nch = h.channels;
    const AllocTable& table = allocTable(layer2Table(h));
    const int sblimit = table.subbands;
    // A joint-stereo bound above the coded subbands simply means every subband is coded apart.
    const int bound = std::min(h.mode == 1 ? 4 * (h.modeExtension + 1) : sblimit, sblimit);
    uint8_t alloc[2][32] = {};
    uint8_t scfsi[2][32] = {};
    uint8_t scf[2][32][3] = {};
    for (int sb = 0; sb < sblimit; ++sb) {
        const int width = table.entry[sb][0];
        if (sb < bound) {
            for (int ch = 0; ch < nch; ++ch) alloc[ch][sb] = static_cast<uint8_t>(br.get(width));
        } else {
            alloc[0][sb] = alloc[1][sb] = static_cast<uint8_t>(br.get(width));
        }
    }
    for (int sb = 0; sb < sblimit; ++sb)
        for (int ch = 0; ch < nch; ++ch)
            if (alloc[ch][sb]) scfsi[ch][sb] = static_cast<uint8_t>(br.get(2));
    for (int sb = 0; sb < sblimit; ++sb) {
        for (int ch = 0; ch < nch; ++ch) {
            if (!alloc[ch][sb]) continue;
            uint8_t* f = scf[ch][sb];
            // Each of the three slots serves 12 steps. The selector says which slots share a
            // transmitted factor, and every case fills all three, so the sample loop can index by
            // part alone.
            switch (scfsi[ch][sb]) {
                case 0:
                    for (int k = 0; k < 3; ++k) f[k] = static_cast<uint8_t>(br.get(6));
                    break;
                case 1:
                    f[0] = f[1] = static_cast<uint8_t>(br.get(6));
                    f[2] = static_cast<uint8_t>(br.get(6));
                    break;
                case 2:
                    f[0] = f[1] = f[2] = static_cast<uint8_t>(br.get(6));
                    break;
                default:
                    f[0] = static_cast<uint8_t>(br.get(6));
                    f[1] = f[2] = static_cast<uint8_t>(br.get(6));
                    break;
            }
        }
    }
    // steps_ outlives the frame, so subbands above the table must be cleared or they would replay
    // old samples.
    for (int ch = 0; ch < nch; ++ch)
        for (int sb = sblimit; sb < 32; ++sb)
            for (int step = 0; step < 36; ++step) steps_[ch][sb][step] = 0;
    for (int gr = 0; gr < 12; ++gr) {
        const int part = gr >> 2;
        for (int sb = 0; sb < sblimit; ++sb) {
            for (int ch = 0; ch < nch; ++ch) {
                if (sb >= bound && ch == 1) break;
                const int a = alloc[ch][sb];
                uint32_t codes[3] = {0, 0, 0};
                int levels = 0;
                if (a) {
                    const QuantClass q = quantClass(table.entry[sb][a]);
                    levels = q.levels;
                    if (q.grouped) {
                        uint32_t c = br.get(q.bits);
                        for (int k = 0; k < 3; ++k) {
                            // The first sample is the lowest digit: with 3 levels, code 14 gives
                            // 2, 1, 1. The remainder keeps each digit below levels even for codes
                            // above 26.
                            codes[k] = c % static_cast<uint32_t>(q.levels);
                            c /= static_cast<uint32_t>(q.levels);
                        }
                    } else {
                        for (int k = 0; k < 3; ++k) codes[k] = br.get(q.bits);
                    }
                }
                for (int k = 0; k < 3; ++k) {
                    const float v = a ? dequantise(codes[k], levels) : 0.0f;
                    steps_[ch][sb][3 * gr + k] = v * t.layer12Scale[scf[ch][sb][part]];
                    // The shared sample is scaled by the right channel's own factor, so the two
                    // sides can differ in loudness.
                    if (sb >= bound && nch == 2)
                        steps_[1][sb][3 * gr + k] = v * t.layer12Scale[scf[1][sb][part]];
                }
            }
        }
    }
    synthesizeFrame(nch, 36, out);
    return 36 * (32 >> shift_);
}

}  // namespace mpeg
