// Layer III of MPEG-1, MPEG-2 and MPEG-2.5: side information, bit reservoir, scale factors,
// Huffman decoding, requantisation, stereo processing and the hybrid filter bank.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "mpeg/frame_decoder.h"
#include "mpeg/mpeg_tables.h"
#include "mpeg/tables_data.h"
#include "mpeg/transforms.h"

namespace mpeg {
namespace {

// Turns one layer III frame into PCM. decodeLayer3 reads the side information and adds the main
// data to the reservoir; then, granule by granule, decodeGranuleChannel fills the lines of each
// channel, stereo combines the two, and hybrid makes subband samples, before one synthesis of the
// whole frame. The lines sit in xr_, and nonzero_ holds the bound above which they are zero.
// Frames must come in stream order, because the reservoir and the overlaps carry over from one to
// the next.
constexpr uint8_t kSlen[16][2] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {3, 0}, {1, 1}, {1, 2}, {1, 3},
                                  {2, 1}, {2, 2}, {2, 3}, {3, 1}, {3, 2}, {3, 3}, {4, 2}, {4, 3}};
// Extra amounts added to the scale factors of the upper long bands when preflag is set, indexed by
// band: band 11 gets 1, band 17 gets 3.
constexpr uint8_t kPretab[22] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 3, 3, 3, 2, 0};
// Scale factors per group for MPEG-2/2.5: [table][long, short, mixed][group].
constexpr uint8_t kLsfBands[6][3][4] = {
    {{6, 5, 5, 5}, {9, 9, 9, 9}, {6, 9, 9, 9}},       {{6, 5, 7, 3}, {9, 9, 12, 6}, {6, 9, 12, 6}},
    {{11, 10, 0, 0}, {18, 18, 0, 0}, {15, 18, 0, 0}}, {{7, 7, 7, 0}, {12, 12, 12, 0}, {6, 15, 12, 0}},
    {{6, 6, 6, 3}, {12, 9, 9, 6}, {6, 12, 9, 6}},     {{8, 8, 5, 0}, {15, 12, 9, 0}, {6, 18, 9, 0}}};

// Lies outside the short windows 0..2, so the window field alone tells a long band from a short
// one.
constexpr uint8_t kLongWindow = 3;

// The scale-factor bands of a granule in bitstream order: long bands, then short bands as
// (band, window 0..2) triples.
struct BandLayout {
    int count = 0;
    int longCount = 0;
    // A pure short layout is the longest, with 13 bands times 3 windows, or 39 entries. A mixed
    // one has 38 in MPEG-1 and 36 otherwise.
    uint8_t width[40];
    uint8_t window[40];
    uint8_t sfb[40];
};

void makeLayout(int rateTable, int blockType, bool mixed, BandLayout& l) {
    const int r = rateTable;
    l.count = 0;
    auto add = [&](int width, int window, int sfb) {
        l.width[l.count] = static_cast<uint8_t>(width);
        l.window[l.count] = static_cast<uint8_t>(window);
        l.sfb[l.count] = static_cast<uint8_t>(sfb);
        ++l.count;
    };
    if (blockType != 2) {
        for (int b = 0; b < 22; ++b) add(data::kLongBandWidths[r][b], kLongWindow, b);
        l.longCount = 22;
        return;
    }
    int firstShort = 0;
    if (mixed) {
        const int longBands = r >= 3 ? 6 : 8;  // MPEG-2 and 2.5 tables follow MPEG-1's three
        for (int b = 0; b < longBands; ++b) add(data::kLongBandWidths[r][b], kLongWindow, b);
        firstShort = 3;
    }
    l.longCount = l.count;
    // The three windows of a band stay next to each other, which lets hybrid walk the short part
    // in steps of three.
    for (int b = firstShort; b < 13; ++b)
        for (int w = 0; w < 3; ++w) add(data::kShortBandWidths[r][b], w, b);
}

// The layouts of every rate table and block kind, made once.
const BandLayout& layoutOf(const FrameHeader& h, int blockType, bool mixed) {
    static const auto all = [] {
        struct All {
            BandLayout l[9][3];  // [rate table][long, short, mixed]
        } a;
        for (int r = 0; r < 9; ++r) {
            makeLayout(r, 0, false, a.l[r][0]);
            makeLayout(r, 2, false, a.l[r][1]);
            makeLayout(r, 2, true, a.l[r][2]);
        }
        return a;
    }();
    // The mixed flag counts only for block type 2; other types take the long layout whatever it
    // says. The result points to shared tables and must not be changed.
    return all.l[h.rateTable()][blockType != 2 ? 0 : mixed ? 2 : 1];
}

// The reader's next bits held in a register between refills, for the Huffman loops: a refill
// gives at least 57 bits, a pair takes at most 21 without escapes.
class BitCache {
public:
    explicit BitCache(const BitReader& r) : reader_(r), position_(r.position()) { refill(); }
    // Refills when fewer than 32 bits are valid, so the word returned is complete. It does not
    // consume anything.
    uint32_t peek32() {
        if (available_ < 32) refill();
        return static_cast<uint32_t>(bits_ >> 32);
    }
    void skip(uint32_t n) {
        bits_ <<= n;
        available_ -= static_cast<int>(n);
        position_ += n;
    }
    uint32_t get(int n) {
        // n must be 1..32, since a shift by 32 is undefined. The callers ask for one sign bit, or
        // for linbits where it is known to be nonzero.
        const uint32_t v = peek32() >> (32 - n);
        skip(static_cast<uint32_t>(n));
        return v;
    }
    size_t position() const { return position_; }

private:
    void refill() {
        bits_ = reader_.peek64(position_);
        // The bits before the position within its byte are lost to the load: position 13 is 5 bits
        // into a byte and leaves 59 valid bits.
        available_ = 64 - static_cast<int>(position_ & 7);
    }
    const BitReader& reader_;
    size_t position_;
    uint64_t bits_ = 0;
    int available_ = 0;
};

// v negated when the sign bit is 1, without a branch.
inline float withSign(float v, uint32_t signBit) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    u ^= signBit << 31;
    std::memcpy(&v, &u, 4);
    return v;
}

// The 36-point transform of a long block with its window and overlap-add, for one subband
// (T float) or four side by side (T Vec4). The 36 outputs follow from the 18 distinct values
// w of the transform: z[i] = w[9 + i], z[17 - i] = -w[9 + i], z[18 + i] = -w[8 - i],
// z[35 - i] = -w[8 - i] for i = 0..8.
template <typename T, typename W>
MPEG_INLINE void imdctLong(const T* x, const W* win, T* o, T* res) {
    T w[18];
    imdct36(x, w);
    for (int i = 0; i < 9; ++i) {
        // The first 18 outputs are windowed and added to the tail that the previous granule left
        // in o.
        res[i] = w[9 + i] * win[i] + o[i];
        res[9 + i] = o[9 + i] - w[17 - i] * win[9 + i];
    }
    // The last 18 outputs become the new tail. This has to follow the loop above, which still
    // reads the old one. By the symmetry, z[27 + i] is -w[i].
    for (int i = 0; i < 9; ++i) {
        o[i] = -(w[8 - i] * win[18 + i]);
        o[9 + i] = -(w[i] * win[27 + i]);
    }
}

// Three 12-point transforms of the windows of a short-block subband, overlapped; for one
// subband (T float) or four side by side (T Vec4).
template <typename T>
MPEG_INLINE void imdctShort(const Tables& t, const T* x, T* o, T* res) {
    T z[36];
    for (T& v : z) v = T{};
    for (int w = 0; w < 3; ++w) {
        T y[6];
        for (T& v : y) v = T{};
        for (int k = 0; k < 6; ++k) {
            // Expects the interleaved order that hybrid prepares: line k of window w is at 3 * k +
            // w.
            const T v = x[3 * k + w];
            for (int j = 0; j < 6; ++j) y[j] += v * t.imdctCos12[k][j];
        }
        T full[12];
        // Six distinct values give twelve outputs: the first half is mirrored with its sign
        // changed, the second half without.
        for (int i = 0; i < 3; ++i) {
            full[i] = y[i];
            full[5 - i] = -y[i];
            full[6 + i] = y[3 + i];
            full[11 - i] = y[3 + i];
        }
        // The windows start at 6, 12 and 18 and overlap by half. Outputs 0..5 and 30..35 receive
        // nothing and stay zero.
        for (int i = 0; i < 12; ++i) z[6 + 6 * w + i] += full[i] * t.imdctShortWindow[i];
    }
    for (int i = 0; i < 18; ++i) {
        res[i] = z[i] + o[i];
        o[i] = z[18 + i];
    }
}

struct BlockKind {
    int blockType;
    bool windowSwitching, mixed;
};

// The granule's IMDCTs with windows and overlap-add, four subbands at a time, one per lane
// (the overlaps are kept in the same layout), into the subband samples of 18 steps from
// `column` on. Subbands from `subbands` on hand out their overlap and keep zero.
MPEG_VECTOR_CLONES
void filterBank(const Tables& t, const float* xr, BlockKind kind, int subbands, Vec4 (*overlap)[18],
                float (&out)[32][kFrameSteps], int column) {
    const bool shortBlocks = kind.windowSwitching && kind.blockType == 2;
    const Vec4 lane = {0.0f, 1.0f, 2.0f, 3.0f};
    for (int group = 0; group < 8; ++group) {
        const int sb0 = 4 * group;
        Vec4* ov = overlap[group];
        Vec4 res[18];
        // No subband of this group is coded, but the tail of the previous granule must still be
        // played out, once.
        if (sb0 >= subbands) {
            for (int i = 0; i < 18; ++i) {
                res[i] = ov[i];
                ov[i] = splat(0.0f);
            }
        } else {
            Vec4 x[18], o[18];
            const float* base = xr + 18 * sb0;
            // Four lines from each of four subbands are loaded and transposed, so that x[k] holds
            // line k of all four, one subband per lane.
            for (int k = 0; k < 16; k += 4) {
                x[k] = load4(base + k);
                x[k + 1] = load4(base + 18 + k);
                x[k + 2] = load4(base + 36 + k);
                x[k + 3] = load4(base + 54 + k);
                transpose4(x[k], x[k + 1], x[k + 2], x[k + 3]);
            }
            for (int k = 16; k < 18; ++k) x[k] = Vec4{base[k], base[18 + k], base[36 + k], base[54 + k]};
            // The transforms overwrite o. The old overlap must survive in ov, because lanes above
            // the limit hand it out below.
            for (int i = 0; i < 18; ++i) o[i] = ov[i];
            // The two lowest subbands of a mixed block take the normal long window, whatever
            // the block type.
            const bool mixedGroup = kind.windowSwitching && kind.mixed && group == 0;
            const auto lowLanes = lane < splat(2.0f);
            if (!shortBlocks && !mixedGroup) {
                imdctLong(x, t.imdctLong[kind.blockType], o, res);
            } else if (!shortBlocks) {
                Vec4 win[36];
                // For the start and stop shapes just the window differs between lanes, so one
                // transform is enough: lanes 0 and 1, subbands 0 and 1, take window 0.
                for (int i = 0; i < 36; ++i)
                    win[i] = lowLanes ? splat(t.imdctLong[0][i]) : splat(t.imdctLong[kind.blockType][i]);
                imdctLong(x, win, o, res);
            } else if (mixedGroup) {
                // Long and short lanes need different transforms, so both run over all four lanes
                // and the right result is picked per lane. The long one gets its own copy of the
                // overlap, as each writes a new tail.
                Vec4 longOverlap[18], longRes[18];
                for (int i = 0; i < 18; ++i) longOverlap[i] = o[i];
                imdctLong(x, t.imdctLong[0], longOverlap, longRes);
                imdctShort(t, x, o, res);
                for (int i = 0; i < 18; ++i) {
                    res[i] = lowLanes ? longRes[i] : res[i];
                    o[i] = lowLanes ? longOverlap[i] : o[i];
                }
            } else {
                imdctShort(t, x, o, res);
            }
            // Subbands from the limit on hand out their overlap and keep zero.
            const auto live = lane < splat(static_cast<float>(subbands - sb0));
            for (int i = 0; i < 18; ++i) {
                // With a limit of 22 and sb0 at 20, lanes 0 and 1 take the transform, while lanes
                // 2 and 3 give the old overlap and clear it.
                res[i] = live ? res[i] : ov[i];
                ov[i] = live ? o[i] : splat(0.0f);
            }
        }
        // Odd subbands invert the sign of their odd samples.
        const Vec4 odd = {1.0f, -1.0f, 1.0f, -1.0f};
        for (int i = 1; i < 18; i += 2) res[i] *= odd;
        // Transposes back, so that the steps of one subband lie in a row; steps 16 and 17 do not
        // fill a vector and are stored lane by lane.
        for (int i = 0; i < 16; i += 4) {
            transpose4(res[i], res[i + 1], res[i + 2], res[i + 3]);
            for (int l = 0; l < 4; ++l) store4(&out[sb0 + l][column + i], res[i + l]);
        }
        for (int l = 0; l < 4; ++l) {
            out[sb0 + l][column + 16] = res[16][l];
            out[sb0 + l][column + 17] = res[17][l];
        }
    }
}

}  // namespace

// Returns the samples per channel, or -1 when the side information is too short or refused. The
// refusals come before the reservoir is touched, so a refused frame adds no bytes to it.
int FrameDecoder::decodeLayer3(const FrameHeader& h, const uint8_t* body, int bodyBytes, int16_t* out) {
    const int nch = h.channels;
    const int sideStart = h.crc ? 2 : 0;
    const int sideBytes = h.sideInfoBytes();
    // Also guarantees that the main data size computed further down is not negative.
    if (bodyBytes < sideStart + sideBytes) return -1;
    BitReader side(body + sideStart, static_cast<size_t>(sideBytes));
    const bool lsf = h.lsf();
    // How many bytes before this frame's own main data its granules begin: up to 511 in MPEG-1, up
    // to 255 otherwise.
    const int mainDataBegin = static_cast<int>(side.get(lsf ? 8 : 9));
    side.skip(lsf ? (nch == 1 ? 1 : 2) : (nch == 1 ? 5 : 3));
    if (!lsf)
        for (int ch = 0; ch < nch; ++ch) scfsi_[ch] = static_cast<uint8_t>(side.get(4));
    const int granules = lsf ? 1 : 2;
    Granule gi[2][2];
    for (int gr = 0; gr < granules; ++gr) {
        for (int ch = 0; ch < nch; ++ch) {
            Granule& g = gi[gr][ch];
            g.part23 = static_cast<int>(side.get(12));
            g.bigValues = static_cast<int>(side.get(9));
            g.globalGain = static_cast<int>(side.get(8));
            g.scalefacCompress = static_cast<int>(side.get(lsf ? 9 : 4));
            g.windowSwitching = side.bit();
            const int r = h.rateTable();
            // Both branches read 22 bits, so the fields after them start at the same place
            // whichever is taken.
            if (g.windowSwitching) {
                g.blockType = static_cast<int>(side.get(2));
                g.mixed = side.bit();
                g.tableSelect[0] = static_cast<int>(side.get(5));
                g.tableSelect[1] = static_cast<int>(side.get(5));
                g.tableSelect[2] = 0;
                for (int w = 0; w < 3; ++w) g.subblockGain[w] = static_cast<int>(side.get(3));
                if (g.blockType == 0) return -1;
                // Region 0 holds 8 long bands (9 short-band entries for short blocks).
                if (g.blockType == 2 && !g.mixed) {
                    g.region1 = 3 * (data::kShortBandWidths[r][0] + data::kShortBandWidths[r][1] +
                                     data::kShortBandWidths[r][2]);
                } else {
                    int sum = 0;
                    for (int b = 0; b < 8; ++b) sum += data::kLongBandWidths[r][b];
                    g.region1 = sum;
                }
                // Region 1 then runs to the end of the big values and region 2 is empty, so its
                // table choice does not matter.
                g.region2 = 576;
            } else {
                g.blockType = 0;
                g.mixed = false;
                for (int i = 0; i < 3; ++i) g.tableSelect[i] = static_cast<int>(side.get(5));
                const int r0 = static_cast<int>(side.get(4));
                const int r1 = static_cast<int>(side.get(3));
                int sum = 0;
                // The counts are stored less one: r0 = 5 puts bands 0 to 5 in region 0. Together
                // the two fields can reach band 23, hence the limit at 22.
                for (int b = 0; b <= r0 && b < 22; ++b) sum += data::kLongBandWidths[r][b];
                g.region1 = sum;
                for (int b = r0 + 1; b <= r0 + r1 + 1 && b < 22; ++b) sum += data::kLongBandWidths[r][b];
                g.region2 = sum;
            }
            g.preflag = lsf ? false : side.bit();
            g.scalefacScale = static_cast<int>(side.get(1));
            g.count1Table = static_cast<int>(side.get(1));
            // 288 pairs fill the 576 lines. The 9-bit field can hold up to 511, which would run
            // past the line buffer.
            if (g.bigValues > 288) return -1;
        }
    }

    // Bit reservoir: this frame's main data joins the bytes kept from earlier frames.
    const int mainStart = sideStart + sideBytes;
    const int mainBytes = bodyBytes - mainStart;
    // When the buffer would overflow, the newest 2048 bytes are moved to the front. That is
    // enough, because a frame reaches back 511 bytes at most.
    if (reservoirBytes_ + mainBytes > 8192) {
        const int keep = std::min(reservoirBytes_, 2048);
        std::memmove(reservoir_, reservoir_ + reservoirBytes_ - keep, static_cast<size_t>(keep));
        reservoirBytes_ = keep;
    }
    // True when the frame refers to bytes that were not kept, say 300 back with 120 held, as after
    // a start in mid-stream. dataStart is then negative and must not be used.
    const bool missing = mainDataBegin > reservoirBytes_;
    const int dataStart = reservoirBytes_ - mainDataBegin;
    // The bytes are added even if this frame cannot be decoded, because later frames may point
    // back into them.
    std::memcpy(reservoir_ + reservoirBytes_, body + mainStart, static_cast<size_t>(mainBytes));
    reservoirBytes_ += mainBytes;
    const int frames = granules * 18 * (32 >> shift_);
    lastMissing_ = missing;
    if (missing) {
        // The frame becomes silence of the usual length, so timing is kept. Clearing the overlap
        // stops sound from before the gap from leaking into the next frame that decodes.
        std::memset(overlap_, 0, sizeof overlap_);
        const int n = picker ? takePicks(frames) : frames * outChannels_;
        std::memset(out, 0, static_cast<size_t>(n) * sizeof(int16_t));
        return frames;
    }
    // The Huffman loops look ahead of the bits they consume, so leftovers after the last byte must
    // be wiped first.
    std::memset(reservoir_ + reservoirBytes_, 0, kReservoirPadding);
    BitReader br(reservoir_ + dataStart, static_cast<size_t>(reservoirBytes_ - dataStart), true);

    for (int gr = 0; gr < granules; ++gr) {
        uint8_t isPos[40];
        std::memset(isPos, 0, sizeof isPos);
        for (int ch = 0; ch < nch; ++ch) {
            // Both channels are decoded even if one is unwanted, since stereo may mix them. The
            // right channel alone fills isPos, because its scale factors double as intensity
            // positions.
            decodeGranuleChannel(h, br, gi[gr][ch], gr, ch, xr_[ch], ch == 1 ? isPos : nullptr, nonzero_[ch]);
        }
        // Works on the lines of both channels, so it must come after both are decoded and before
        // hybrid turns them into subband samples.
        if (nch == 2) {
            stereo(h, gi[gr][1], isPos);
        }
        for (int ch = 0; ch < nch; ++ch)
            if (needsChannel(ch, nch)) hybrid(h, gi[gr][ch], ch, gr);
    }
    synthesizeFrame(nch, granules * 18, out);
    return frames;
}

// Reads one channel's part of a granule, scale factors and then Huffman codes, and writes
// requantised lines to xr. nonzero receives the bound above which xr is zero. The length comes
// from part23: the shared reader is moved to that end however many bits were used, so damage in
// one channel does not shift the next.
void FrameDecoder::decodeGranuleChannel(const FrameHeader& h, BitReader& granuleBits, Granule& g, int gr,
                                        int ch, float* xr, uint8_t* isPos, int& nonzero) {
    const Tables& t = tables();
    // A local copy keeps the reader's state in registers through the Huffman loops.
    BitReader br = granuleBits;
    const size_t start = br.position();
    const size_t end = start + static_cast<size_t>(g.part23);
    const BandLayout& layout = layoutOf(h, g.windowSwitching ? g.blockType : 0, g.mixed);

    // Scale factors.
    uint8_t sf[40] = {};
    bool preflag = g.preflag;
    const bool intensityRight = isPos && h.mode == 1 && (h.modeExtension & 1);
    if (!h.lsf()) {
        // The index selects two field widths, one for the lower bands and one for the upper: 14
        // gives 4 bits and 2 bits.
        const int slen1 = kSlen[g.scalefacCompress][0];
        const int slen2 = kSlen[g.scalefacCompress][1];
        if (g.windowSwitching && g.blockType == 2) {
            int i = 0;
            if (g.mixed) {
                for (; i < 8; ++i) sf[i] = static_cast<uint8_t>(br.get(slen1));
                for (int k = 0; k < 9; ++k, ++i) sf[i] = static_cast<uint8_t>(br.get(slen1));
            } else {
                for (; i < 18; ++i) sf[i] = static_cast<uint8_t>(br.get(slen1));
            }
            // That makes 35 factors for a mixed block and 36 for a pure short one. The last three
            // entries of the layout are not transmitted and stay 0.
            for (int k = 0; k < 18; ++k, ++i) sf[i] = static_cast<uint8_t>(br.get(slen2));
        } else {
            constexpr int kGroupStart[5] = {0, 6, 11, 16, 21};
            for (int group = 0; group < 4; ++group) {
                // The selector's highest bit belongs to group 0. A reused group takes its values
                // from granule 0 and uses no bits of the stream.
                const bool reuse = gr == 1 && (scfsi_[ch] & (8 >> group));
                const int bits = group < 2 ? slen1 : slen2;
                for (int b = kGroupStart[group]; b < kGroupStart[group + 1]; ++b)
                    sf[b] = reuse ? scalefac_[ch][b] : static_cast<uint8_t>(br.get(bits));
            }
        }
        if (gr == 0) std::memcpy(scalefac_[ch], sf, sizeof sf);
        if (isPos) std::memcpy(isPos, sf, 40);
    } else {
        const int kind = (g.windowSwitching && g.blockType == 2) ? (g.mixed ? 2 : 1) : 0;
        int slen[4] = {};
        int table = 0;
        int sfc = g.scalefacCompress;
        preflag = false;
        if (!intensityRight) {
            // The widths of the four groups are packed into one number: 215 has a high part of 13,
            // giving 2 and 3, and a low part of 7, giving 1 and 3.
            if (sfc < 400) {
                slen[0] = (sfc >> 4) / 5;
                slen[1] = (sfc >> 4) % 5;
                slen[2] = (sfc & 15) >> 2;
                slen[3] = sfc & 3;
                table = 0;
            } else if (sfc < 500) {
                sfc -= 400;
                slen[0] = (sfc >> 2) / 5;
                slen[1] = (sfc >> 2) % 5;
                slen[2] = sfc & 3;
                table = 1;
            } else {
                sfc -= 500;
                slen[0] = sfc / 3;
                slen[1] = sfc % 3;
                // Here preflag follows from the range of the value; these versions have no bit for
                // it in the side information.
                preflag = true;
                table = 2;
            }
        } else {
            // The lowest bit selects the step of the intensity ratios that stereo applies later;
            // the rest packs three widths. A value of 100 gives 2, 4 and 4.
            lsfIntensityScale_ = sfc & 1;
            int isc = sfc >> 1;
            if (isc < 180) {
                slen[0] = isc / 36;
                slen[1] = (isc % 36) / 6;
                slen[2] = (isc % 36) % 6;
                table = 3;
            } else if (isc < 244) {
                isc -= 180;
                slen[0] = (isc & 63) >> 4;
                slen[1] = (isc & 15) >> 2;
                slen[2] = isc & 3;
                table = 4;
            } else {
                isc -= 244;
                slen[0] = isc / 3;
                slen[1] = isc % 3;
                table = 5;
            }
        }
        int i = 0;
        for (int group = 0; group < 4; ++group) {
            const int n = kLsfBands[table][kind][group];
            const int bits = slen[group];
            for (int k = 0; k < n && i < 40; ++k, ++i) {
                const uint8_t v = static_cast<uint8_t>(br.get(bits));
                sf[i] = v;
                // The largest value of a field marks an illegal intensity position.
                if (isPos) isPos[i] = (bits > 0 && v == (1 << bits) - 1) ? 255 : v;
            }
        }
    }

    // Gains of the bands, so that the Huffman loops requantise as they decode.
    float bandGain[41];
    int bandEnd[41];
    {
        // The exponent counts quarter powers of two. A scale factor step is worth 2 or 4 of them,
        // and a subblock gain step 8. Global gain 210 with factor 3 and the small step gives -6,
        // which is 2^-1.5.
        const int shiftq = g.scalefacScale ? 4 : 2;
        int line = 0;
        for (int b = 0; b < layout.count; ++b) {
            const int w = layout.window[b];
            int e = g.globalGain - 210;
            if (w != kLongWindow) e -= 8 * g.subblockGain[w];
            const int pre = (preflag && w == kLongWindow) ? kPretab[layout.sfb[b]] : 0;
            e -= shiftq * (sf[b] + pre);
            bandGain[b] = powQuarter(e);
            line += layout.width[b];
            bandEnd[b] = line;
        }
        // An extra entry whose end is never reached stops the band walks below from running off
        // the arrays.
        bandGain[layout.count] = 0;
        bandEnd[layout.count] = 1 << 30;
    }
    int band = 0;
    float gain = bandGain[0];
    int nextEnd = bandEnd[0];
    const float* pow43 = t.pow43;
    // At a reduced rate the upper subbands are never heard: decoding stops at the end of the
    // first band (or short-band triple) past the last subband that is still synthesised.
    int cut = 576;
    if (shift_ > 0) {
        // At shift_ 1 this is 18 * 17 = 306 lines: one subband more than the 16 heard, because
        // alias reduction mixes across the boundary. Waiting for window 2 keeps short triples
        // whole for the reordering in hybrid.
        const int need = std::min(576, 18 * ((32 >> shift_) + 1));
        for (int b = 0; b < layout.count; ++b)
            if (bandEnd[b] >= need && (layout.window[b] == kLongWindow || layout.window[b] == 2)) {
                cut = bandEnd[b];
                break;
            }
    }

    // Huffman decoding of the big values (pairs) and the count1 region (quadruples).
    BitCache cache(br);
    const int bigEnd = std::min(g.bigValues * 2, 576);
    const int bigCut = std::min(bigEnd, cut);
    // The three limits never decrease and never pass bigCut, so each region starts where the one
    // before it ended.
    const int bounds[3] = {std::min(g.region1, bigCut), std::min(std::max(g.region2, g.region1), bigCut),
                           bigCut};
    int i = 0;
    for (int region = 0; region < 3; ++region) {
        const HuffTable& ht = t.big[g.tableSelect[region]];
        const int limit = bounds[region];
        // A table without codes means that the region is all zeros and takes no bits from the
        // stream.
        if (!ht.lut) {
            for (; i < limit; ++i) xr[i] = 0;
            continue;
        }
        const int pb = ht.primaryBits;
        const int linbits = ht.linbits;
        while (i < limit) {
            // A loop and not a single step, because a region of zeros can leave the band several
            // places behind.
            while (i >= nextEnd) {
                ++band;
                gain = bandGain[band];
                nextEnd = bandEnd[band];
            }
            // Bands hold whole pairs, so the gain stays the same up to the band's end.
            const int runEnd = std::min(limit, nextEnd);
            for (; i < runEnd; i += 2) {
                const uint32_t bits = cache.peek32();
                uint32_t e = ht.lut[bits >> (32 - pb)];
                // Codes longer than the primary width go through a second table: the link gives
                // its offset and how many further bits index it. The length found there counts
                // from the start of the code word, as nothing has been skipped yet.
                if (e & kHuffLink) {
                    const uint32_t sb = e & 0xFF;
                    const uint32_t offset = (e & ~kHuffLink) >> 8;
                    e = ht.lut[offset + ((bits << pb) >> (32 - sb))];
                }
                // An entry holds the length in its low byte, then x and y in four bits each:
                // 0x2105 means 5 bits, x = 1, y = 2.
                const uint32_t length = e & 0xFF;
                uint32_t x = (e >> 8) & 15;
                uint32_t y = (e >> 12) & 15;
                // An escape: 15 is extended by linbits more bits. The stream order is x extension,
                // x sign, y extension, y sign, and a zero value has no sign bit.
                if (linbits && (x == 15 || y == 15)) {
                    cache.skip(length);
                    float vx = 0, vy = 0;
                    if (x) {
                        if (x == 15) x += cache.get(linbits);
                        vx = withSign(pow43[x] * gain, cache.get(1));
                    }
                    if (y) {
                        if (y == 15) y += cache.get(linbits);
                        vy = withSign(pow43[y] * gain, cache.get(1));
                    }
                    xr[i] = vx;
                    xr[i + 1] = vy;
                } else {
                    // A code word is at most 19 bits: both signs are in the word already read.
                    // Without branches: a zero value has no sign bit, and pow43[0] is 0.
                    const uint32_t hasX = x != 0, hasY = y != 0;
                    // The sign of x is now the top bit. The sign of y is the top bit too when x is
                    // zero, otherwise the one below it, hence the shift by hasX.
                    const uint32_t rest = bits << length;
                    xr[i] = withSign(pow43[x] * gain, (rest >> 31) & hasX);
                    xr[i + 1] = withSign(pow43[y] * gain, ((rest << hasX) >> 31) & hasY);
                    cache.skip(length + hasX + hasY);
                }
            }
        }
    }
    i = bigCut;
    // If the cut ended the big values early, the next bits are still pairs, so quadruples must not
    // be read from them.
    while (bigCut == bigEnd && i + 4 <= cut && cache.position() < end) {
        const uint32_t bits = cache.peek32();
        uint32_t v, length;
        if (g.count1Table == 0) {
            const uint32_t e = t.count1A.lut[bits >> (32 - t.count1A.primaryBits)];
            length = e & 0xFF;
            v = e >> 8;
        } else {
            length = 4;
            // This table is a plain 4-bit code with its bits inverted: 0101 gives 1010, so the
            // first and third lines are nonzero.
            v = 15 - (bits >> 28);
        }
        uint32_t rest = bits << length;
        float q[4];
        if (i + 3 < nextEnd) {
            // All four in the current band: no branch on the values.
            constexpr float kOne[2] = {0.0f, 1.0f};
            for (int k = 0; k < 4; ++k) {
                const uint32_t has = (v >> (3 - k)) & 1;
                q[k] = withSign(gain * kOne[has], (rest >> 31) & has);
                rest <<= has;
                length += has;
            }
        } else {
            for (int k = 0; k < 4; ++k) {
                q[k] = 0;
                if ((v >> (3 - k)) & 1) {
                    // The band moves on just for nonzero values and may lag behind after zeros.
                    // The loop catches up, and a stale nextEnd also keeps the faster path from
                    // using an old gain.
                    while (i + k >= nextEnd) {
                        ++band;
                        gain = bandGain[band];
                        nextEnd = bandEnd[band];
                    }
                    q[k] = (rest >> 31) ? -gain : gain;
                    rest <<= 1;
                    ++length;
                }
            }
        }
        if (cache.position() + length > end) break;  // the last quadruple ran past the granule: dropped
        cache.skip(length);
        for (int k = 0; k < 4; ++k) xr[i + k] = q[k];
        i += 4;
    }
    // An upper bound, not the exact last nonzero line. Later steps use it to save work, so the
    // lines above it must be cleared.
    nonzero = i;
    // Tells stereo that this channel stopped at the cut and may have had more lines above it.
    truncated_[ch] = i >= cut && cut < 576;
    granuleBits.setPosition(end);
    std::memset(xr + nonzero, 0, sizeof(float) * static_cast<size_t>(576 - nonzero));
}

// Undoes joint stereo in place. g is the right channel's granule, since its band layout and
// positions decide where intensity applies.
void FrameDecoder::stereo(const FrameHeader& h, const Granule& g, const uint8_t* isPosIn) {
    if (h.mode != 1 || h.modeExtension == 0) {
        return;
    }
    const bool ms = h.modeExtension & 2;
    const bool intensity = h.modeExtension & 1;
    float* l = xr_[0];
    float* r = xr_[1];
    const float invSqrt2 = 0.70710678118654752f;
    const int lines = std::max(nonzero_[0], nonzero_[1]);
    if (!intensity) {
        for (int i = 0; i < lines; ++i) {
            const float m = l[i], s = r[i];
            l[i] = (m + s) * invSqrt2;
            r[i] = (m - s) * invSqrt2;
        }
        // Mixing can put values into either channel up to the larger bound, so both take it.
        nonzero_[0] = nonzero_[1] = lines;
        return;
    }
    const BandLayout& layout = layoutOf(h, g.windowSwitching ? g.blockType : 0, g.mixed);
    uint8_t isPos[40];
    std::memcpy(isPos, isPosIn, sizeof isPos);
    // The last band above which the right channel has lines, per window.
    int maxBand[3] = {-1, -1, -1};
    {
        int line = 0;
        for (int b = 0; b < layout.count; ++b) {
            const int end = line + layout.width[b];
            bool any = false;
            for (int k = line; k < end && k < nonzero_[1]; ++k)
                if (r[k] != 0) {
                    any = true;
                    break;
                }
            if (any) {
                const int w = layout.window[b] == kLongWindow ? 0 : layout.window[b];
                maxBand[w] = b;
            }
            line = end;
        }
    }
    if (truncated_[1]) {
        // The right channel was not decoded past the cut: treat it as reaching there.
        int line = 0;
        for (int b = 0; b < layout.count; ++b) {
            line += layout.width[b];
            const int w = layout.window[b] == kLongWindow ? 0 : layout.window[b];
            if (line <= nonzero_[1]) maxBand[w] = std::max(maxBand[w], b);
        }
    }
    const bool shortOnly = layout.longCount == 0;
    const int windows = shortOnly ? 3 : (layout.longCount == layout.count ? 1 : 3);
    // Only pure short blocks keep a separate limit for each window; with long bands present, one
    // limit serves all.
    if (!shortOnly) maxBand[0] = maxBand[1] = maxBand[2] = std::max({maxBand[0], maxBand[1], maxBand[2]});
    // The last band carries no scale factor: it takes the one before it, unless the
    // right channel reaches into that band.
    const bool mpeg1 = !h.lsf();
    // Both defaults mean an equal share: position 3 is the middle of the MPEG-1 scale, and
    // position 0 leaves both factors at 1 in the other versions.
    const int defaultPos = mpeg1 ? 3 : 0;
    for (int w = 0; w < windows; ++w) {
        // With 39 short entries the last ones are 36 to 38 and take theirs from 33 to 35; with 22
        // long bands, 21 takes from 20.
        const int top = layout.count - windows + w;
        const int prev = top - windows;
        isPos[top] = static_cast<uint8_t>(maxBand[w] >= prev ? defaultPos : isPos[prev]);
    }
    const int maxPos = mpeg1 ? 7 : 64;
    int line = 0;
    for (int b = 0; b < layout.count; ++b) {
        const int end = line + layout.width[b];
        const int w = layout.window[b] == kLongWindow ? 0 : layout.window[b];
        const int pos = isPos[b];
        // Intensity applies above the right channel's last band with lines. A band with an illegal
        // position falls through to mid/side if that is on, and is otherwise left as decoded.
        if (b > maxBand[w] && pos < maxPos) {
            float kl, kr;
            if (mpeg1) {
                kl = tables().intensityMpeg1[pos][0];
                kr = tables().intensityMpeg1[pos][1];
            } else {
                // Odd positions lower the left channel, even ones the right. Position 3 gives a
                // step of 2: the left is scaled by 2^-0.5, or by 2^-1 when the intensity scale is
                // 1.
                const float k = powQuarter(-(((pos + 1) >> 1) << lsfIntensityScale_));
                if (pos & 1) {
                    kl = k;
                    kr = 1;
                } else {
                    kl = 1;
                    kr = k;
                }
            }
            for (int k = line; k < end; ++k) {
                const float v = l[k];
                l[k] = v * kl;
                r[k] = v * kr;
            }
        } else if (ms) {
            for (int k = line; k < end; ++k) {
                const float m = l[k], s = r[k];
                l[k] = (m + s) * invSqrt2;
                r[k] = (m - s) * invSqrt2;
            }
        }
        line = end;
    }
    nonzero_[0] = nonzero_[1] = std::max(nonzero_[0], nonzero_[1]);
}

// Takes one channel's lines to subband samples: short blocks are reordered, aliases reduced across
// long subbands, and filterBank writes 18 steps at the granule's column. The order matters, as the
// transforms expect lines that are already interleaved.
void FrameDecoder::hybrid(const FrameHeader& h, const Granule& g, int ch, int gr) {
    const Tables& t = tables();
    float* xr = xr_[ch];
    int nonzero = nonzero_[ch];
    const bool shortBlocks = g.windowSwitching && g.blockType == 2;
    if (shortBlocks) {
        // Short-block lines come per band as window 0, 1, 2; the transform wants them interleaved.
        const BandLayout& layout = layoutOf(h, 2, g.mixed);
        int line = 0;
        for (int b = 0; b < layout.longCount; ++b) line += layout.width[b];
        float tmp[576];
        int lastEnd = line;
        for (int b = layout.longCount; b + 2 < layout.count; b += 3) {
            const int w = layout.width[b];
            // Triples above the bound hold zeros, which look the same in any order.
            if (line < nonzero) {
                for (int win = 0; win < 3; ++win)
                    for (int j = 0; j < w; ++j) tmp[3 * j + win] = xr[line + win * w + j];
                std::memcpy(xr + line, tmp, sizeof(float) * static_cast<size_t>(3 * w));
                lastEnd = line + 3 * w;
            }
            line += 3 * w;
        }
        // Interleaving spreads values over the whole triple, so the bound moves up to the end of
        // the last one reordered.
        nonzero = std::max(std::min(nonzero, layout.longCount ? 36 : 0), lastEnd);
        if (nonzero > 576) nonzero = 576;
    }
    // Alias reduction across subband boundaries (long subbands only).
    int subbands = std::min(32, (nonzero + 17) / 18);
    if (!shortBlocks || g.mixed) {
        // A mixed short block has one boundary between long subbands. Otherwise the boundary above
        // the last filled subband is included too, as its butterflies spread values upwards.
        const int lastBoundary = shortBlocks ? 1 : std::min(31, subbands);
        // The eight butterflies of a boundary, four at a time: lo runs down from the boundary.
        const Vec4 cs[2] = {load4(t.aliasCs), load4(t.aliasCs + 4)};
        const Vec4 ca[2] = {load4(t.aliasCa), load4(t.aliasCa + 4)};
        for (int sb = 1; sb <= lastBoundary; ++sb) {
            float* a = xr + 18 * sb;
            for (int half = 0; half < 2; ++half) {
                const Vec4 lo = reverse4(load4(a - 4 - 4 * half));
                const Vec4 hi = load4(a + 4 * half);
                store4(a - 4 - 4 * half, reverse4(lo * cs[half] - hi * ca[half]));
                store4(a + 4 * half, hi * cs[half] + lo * ca[half]);
            }
        }
        // The subband that received those values must be transformed as well: 40 lines fill 3
        // subbands, and 4 are passed on.
        if (!shortBlocks)
            subbands = std::min(32, lastBoundary + 1);
        else
            subbands = std::max(subbands, 2);
    }
    // At a reduced rate the subbands above this limit are not synthesised, so their transforms are
    // skipped.
    subbands = std::min(subbands, 32 >> shift_);

    filterBank(t, xr, {g.blockType, g.windowSwitching, g.mixed}, subbands, overlap_[ch], steps_[ch], 18 * gr);
}

}  // namespace mpeg
