// The polyphase synthesis filter bank and the frame-level dispatch of the frame decoder.
//
// A frame's subband samples are synthesised four steps at a time: the 32-point transforms of
// four steps run side by side in the lanes of one vector, then each step enters the filter's
// history and is windowed into 32 samples. When samples are picked, a step only enters the
// history; its transform is made when a picked sample within the next 16 steps needs it, with
// the same arithmetic, so a picked sample equals the sample at its place in a full decode.
#include <algorithm>
#include <cstring>

#include "mpeg/frame_decoder.h"
#include "mpeg/mpeg_tables.h"
#include "mpeg/transforms.h"

namespace mpeg {

void SynthesisFilter::reset() {
    std::memset(v, 0, sizeof v);
    offset = 0;
    std::memset(stale, 0, sizeof stale);
    anyStale = false;
}

FrameDecoder::FrameDecoder() {
    tables();
    transformTables();
    reset();
    for (auto& g : eqGains_)
        for (float& x : g) x = 1;
}

void FrameDecoder::reset() {
    reservoirBytes_ = 0;
    std::memset(reservoir_, 0, sizeof reservoir_);
    std::memset(overlap_, 0, sizeof overlap_);
    std::memset(xr_, 0, sizeof xr_);
    std::memset(steps_, 0, sizeof steps_);
    std::memset(scalefac_, 0, sizeof scalefac_);
    nonzero_[0] = nonzero_[1] = 0;
    for (auto& f : synth_) f.reset();
}

void FrameDecoder::setEqualizer(const int8_t* values) {
    if (!values) {
        hasEq_ = false;
        synth_[0].gains = synth_[1].gains = nullptr;
        return;
    }
    for (int i = 0; i < 64; ++i) {
        const float v = values[i];
        eqGains_[i / 32][i % 32] = v >= 0 ? 1 + v / 32 : 1 / (1 - v / 32);
    }
    hasEq_ = true;
    synth_[0].gains = eqGains_[0];
    synth_[1].gains = eqGains_[1];
}

int FrameDecoder::qualityShift(int quality, int rate) {
    if (quality == 1 && rate >= 32000) return 1;
    if (quality == 2) return rate >= 32000 ? 2 : rate >= 16000 ? 1 : 0;
    return 0;
}

int FrameDecoder::decode(const FrameHeader& h, const uint8_t* body, int bodyBytes, int16_t* out,
                         int& outChannels, int& outRate) {
    shift_ = qualityShift(quality, h.rate);
    outChannels_ = (h.channels == 2 && channelChoice == 0 && !picker) ? 2 : 1;
    outChannels = outChannels_;
    outRate = h.rate >> shift_;
    outRate_ = outRate;
    lastMissing_ = false;
    if (h.layer == 3) return decodeLayer3(h, body, bodyBytes, out);
    BitReader br(body, static_cast<size_t>(std::max(bodyBytes, 0)));
    if (h.crc) br.skip(16);
    return h.layer == 1 ? decodeLayer1(h, br, out) : decodeLayer2(h, br, out);
}

int FrameDecoder::takePicks(int frames) {
    // Asked only once the frame is known to give samples, so a dropped frame picks nothing.
    picks_ = std::clamp(picker->pick(outRate_, frames, pickIndex_), 0, kMaxFrameSamples);
    return picks_;
}

bool FrameDecoder::needsChannel(int ch, int streamChannels) const {
    if (ch == 0) return picker || streamChannels == 1 || channelChoice != 2;
    return streamChannels == 2 && !picker && channelChoice != 1;
}

namespace {

using Steps = float[32][kFrameSteps];

// The subband samples of steps first .. first + 3, one vector per subband, with the
// equaliser's gains and the subbands above a reduced rate's limit cleared.
MPEG_INLINE void loadSteps(const Steps& steps, int first, int used, const float* gains, Vec4* s) {
    for (int k = 0; k < used; ++k) s[k] = load4(&steps[k][first]);
    for (int k = used; k < 32; ++k) s[k] = splat(0.0f);
    if (gains)
        for (int k = 0; k < 32; ++k) s[k] *= gains[k];
}

// Moves the filter's history one step on; returns where the new step's 64 values go.
MPEG_INLINE float* advance(SynthesisFilter& f) {
    f.offset = (f.offset - 64) & 1023;
    return f.v + f.offset;
}

// Enters a step's transform into the history at v (and its copy 1024 values on).
MPEG_INLINE void storeHistory(SynthesisFilter& f, float* v, const float* x) {
    for (int i = 0; i < 16; ++i) v[i] = x[i + 16];
    v[16] = 0;
    for (int i = 17; i < 48; ++i) v[i] = -x[48 - i];
    for (int i = 48; i < 64; ++i) v[i] = -x[i - 48];
    const int at = static_cast<int>(v - f.v);
    std::memcpy(f.v + ((at + 1024) & 2047), v, 64 * sizeof(float));
}

// Output j of the step whose history begins at v. The full window below gives every lane
// exactly this sum in this order.
MPEG_INLINE float windowOne(const float* v, const float* d, int j) {
    float acc = 0;
    for (int i = 0; i < 8; ++i)
        acc += v[128 * i + j] * d[64 * i + j] + v[128 * i + 96 + j] * d[64 * i + 32 + j];
    return acc;
}

// Full rate rounds to the nearest (ties to even) through the float mantissa, exact for
// |x| < 2^22, after clipping; a reduced rate truncates toward zero.
constexpr float kRound = 12582912.0f;  // 1.5 * 2^23
MPEG_INLINE int16_t toSample(float acc, int shift) {
    const float c = std::min(std::max(acc, -32768.0f), 32767.0f);
    return static_cast<int16_t>(shift == 0 ? static_cast<int32_t>((c + kRound) - kRound)
                                           : static_cast<int32_t>(c));
}

typedef int32_t Vec4i __attribute__((vector_size(16)));
typedef int16_t Vec4s __attribute__((vector_size(8)));

// 32 outputs of a step, windowed from its history at v and rounded (full rate).
MPEG_INLINE void windowStep(const float* v, const float* d, Vec4i* r) {
    alignas(16) float acc[32];
    for (int j = 0; j < 32; ++j) acc[j] = 0;
    for (int i = 0; i < 8; ++i) {
        const float* va = v + 128 * i;
        const float* vb = v + 128 * i + 96;
        const float* da = d + 64 * i;
        const float* db = d + 64 * i + 32;
        for (int j = 0; j < 32; ++j) acc[j] += va[j] * da[j] + vb[j] * db[j];
    }
    const Vec4 low = splat(-32768.0f), high = splat(32767.0f), round = splat(kRound);
    for (int j = 0; j < 8; ++j) {
        Vec4 c = load4(acc + 4 * j);
        c = c < low ? low : c;    // as std::max(c, low)
        c = high < c ? high : c;  // as std::min(c, high)
        r[j] = __builtin_convertvector((c + round) - round, Vec4i);
    }
}

MPEG_INLINE void storeSamples(int16_t* out, Vec4i r) {
    const Vec4s s = __builtin_convertvector(r, Vec4s);
    std::memcpy(out, &s, sizeof s);
}

// Synthesises `count` steps of one or two channels into out (two channels interleaved).
MPEG_VECTOR_CLONES
void synthesizeSteps(SynthesisFilter* const* filters, const Steps* const* steps, int channels, int count,
                     int shift, int16_t* out) {
    const float* d = tables().synthesisWindow;
    const int used = 32 >> shift;
    const int step = 1 << shift;
    for (int first = 0; first < count; first += 4) {
        alignas(16) float xs[2][4][32];
        for (int c = 0; c < channels; ++c) {
            Vec4 s[32], x[32];
            loadSteps(*steps[c], first, used, filters[c]->gains, s);
            dct32(s, x);
            for (int i = 0; i < 32; i += 4) {
                transpose4(x[i], x[i + 1], x[i + 2], x[i + 3]);
                for (int l = 0; l < 4; ++l) store4(xs[c][l] + i, x[i + l]);
            }
        }
        const int n = std::min(4, count - first);
        for (int l = 0; l < n; ++l) {
            if (shift != 0) {
                for (int c = 0; c < channels; ++c) {
                    float* v = advance(*filters[c]);
                    storeHistory(*filters[c], v, xs[c][l]);
                    for (int j = 0, o = 0; j < 32; j += step, ++o)
                        out[o * channels + c] = toSample(windowOne(v, d, j), shift);
                }
                out += used * channels;
                continue;
            }
            Vec4i r[2][8];
            for (int c = 0; c < channels; ++c) {
                float* v = advance(*filters[c]);
                storeHistory(*filters[c], v, xs[c][l]);
                windowStep(v, d, r[c]);
            }
            if (channels == 1) {
                for (int j = 0; j < 8; ++j) storeSamples(out + 4 * j, r[0][j]);
            } else {
                for (int j = 0; j < 8; ++j) {
                    storeSamples(out + 8 * j, __builtin_shufflevector(r[0][j], r[1][j], 0, 4, 1, 5));
                    storeSamples(out + 8 * j + 4, __builtin_shufflevector(r[0][j], r[1][j], 2, 6, 3, 7));
                }
            }
            out += 32 * channels;
        }
    }
}

// Makes the transforms still missing for the 16 steps that the current one windows over.
void completeHistory(SynthesisFilter& f) {
    for (int back = 0; back < 16; ++back) {
        const int at = (f.offset + 64 * back) & 1023;
        const int slot = at / 64;
        if (!f.stale[slot]) continue;
        float x[32];
        dct32(f.pending[slot], x);
        storeHistory(f, f.v + at, x);
        f.stale[slot] = false;
    }
}

// Before full synthesis resumes after picking: the history covers all 16 positions.
void flushHistory(SynthesisFilter& f) {
    if (!f.anyStale) return;
    completeHistory(f);
    f.anyStale = false;
}

// Enters `count` steps into the history without their transforms and writes the picked
// samples (indices in output samples of the frame, ascending) to out.
void pickSteps(SynthesisFilter& f, const Steps& steps, int count, int shift, const int* picks, int pickCount,
               int16_t* out) {
    const float* d = tables().synthesisWindow;
    const int used = 32 >> shift;
    int p = 0;
    for (int first = 0; first < count; first += 4) {
        Vec4 s[32];
        loadSteps(steps, first, used, f.gains, s);
        const int n = std::min(4, count - first);
        alignas(16) float sub[4][32];
        for (int k = 0; k < 32; k += 4) {
            transpose4(s[k], s[k + 1], s[k + 2], s[k + 3]);
            for (int l = 0; l < 4; ++l) store4(sub[l] + k, s[k + l]);
        }
        for (int l = 0; l < n; ++l) {
            advance(f);
            const int slot = f.offset / 64;
            std::memcpy(f.pending[slot], sub[l], sizeof sub[l]);
            f.stale[slot] = true;
            f.anyStale = true;
            const int step = first + l;
            if (p < pickCount && picks[p] / used == step) {
                completeHistory(f);
                for (; p < pickCount && picks[p] / used == step; ++p)
                    out[p] = toSample(windowOne(f.v + f.offset, d, (picks[p] % used) << shift), shift);
            }
        }
    }
    for (; p < pickCount; ++p) out[p] = 0;  // beyond the frame: never asked by a sound picker
}

}  // namespace

void FrameDecoder::synthesizeFrame(int streamChannels, int count, int16_t* out) {
    if (picker) {
        takePicks(count * (32 >> shift_));
        pickSteps(synth_[0], steps_[0], count, shift_, pickIndex_, picks_, out);
        return;
    }
    if (streamChannels == 2 && channelChoice == 3) {
        for (int k = 0; k < 32; ++k)
            for (int t = 0; t < count; ++t) steps_[0][k][t] = (steps_[0][k][t] + steps_[1][k][t]) * 0.5f;
    }
    const bool stereo = streamChannels == 2 && channelChoice == 0;
    const int first = (streamChannels == 2 && channelChoice == 2) ? 1 : 0;
    SynthesisFilter* filters[2] = {&synth_[first], &synth_[1]};
    const Steps* steps[2] = {&steps_[first], &steps_[1]};
    const int channels = stereo ? 2 : 1;
    for (int c = 0; c < channels; ++c) flushHistory(*filters[c]);
    synthesizeSteps(filters, steps, channels, count, shift_, out);
}

}  // namespace mpeg
