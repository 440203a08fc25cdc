// The polyphase synthesis filter bank and the frame-level dispatch of the frame decoder.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "mpeg/frame_decoder.h"
#include "mpeg/mpeg_tables.h"

namespace mpeg {

void SynthesisFilter::reset() {
    std::memset(v, 0, sizeof v);
    offset = 0;
}

FrameDecoder::FrameDecoder() {
    tables();
    reset();
    for (auto& g : eqGains_)
        for (float& x : g) x = 1;
}

void FrameDecoder::reset() {
    reservoirBytes_ = 0;
    std::memset(reservoir_, 0, sizeof reservoir_);
    std::memset(overlap_, 0, sizeof overlap_);
    std::memset(xr_, 0, sizeof xr_);
    std::memset(timeSamples_, 0, sizeof timeSamples_);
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
    outChannels_ = (h.channels == 2 && channelChoice == 0) ? 2 : 1;
    outChannels = outChannels_;
    outRate = h.rate >> shift_;
    if (h.layer == 3) return decodeLayer3(h, body, bodyBytes, out);
    BitReader br(body, static_cast<size_t>(std::max(bodyBytes, 0)));
    if (h.crc) br.skip(16);
    return h.layer == 1 ? decodeLayer1(h, br, out) : decodeLayer2(h, br, out);
}

void FrameDecoder::outputStep(const float* left, const float* right, int streamChannels, int16_t* out) {
    if (streamChannels == 1) {
        synthesize(synth_[0], left, out, 1);
        return;
    }
    switch (channelChoice) {
        case 1:
            synthesize(synth_[0], left, out, 1);
            break;
        case 2:
            synthesize(synth_[1], right, out, 1);
            break;
        case 3: {
            alignas(16) float mid[32];
            for (int i = 0; i < 32; ++i) mid[i] = (left[i] + right[i]) * 0.5f;
            synthesize(synth_[0], mid, out, 1);
            break;
        }
        default:
            synthesize(synth_[0], left, out, 2);
            synthesize(synth_[1], right, out + 1, 2);
            break;
    }
}

namespace {

MPEG_VECTOR_CLONES
void synthesisStep(const Tables& t, SynthesisFilter& f, const float* subbands, int shift, int16_t* out,
                   int stride) {
    alignas(16) float s[32];
    const int used = 32 >> shift;
    for (int k = 0; k < 32; ++k) s[k] = k < used ? subbands[k] : 0.0f;
    if (f.gains)
        for (int k = 0; k < 32; ++k) s[k] *= f.gains[k];
    // The 32-point transform as a sum of columns: the inner loop runs over the outputs, so
    // it vectorises, and silent subbands (often the upper ones) cost nothing.
    alignas(16) float x[32] = {};
    for (int k = 0; k < used; ++k) {
        const float v = s[k];
        if (v == 0.0f) continue;
        const float* c = t.dctCosT[k];
        for (int i = 0; i < 32; ++i) x[i] += v * c[i];
    }
    f.offset = (f.offset - 64) & 1023;
    float* v = f.v + f.offset;
    for (int i = 0; i < 16; ++i) v[i] = x[i + 16];
    v[16] = 0;
    for (int i = 17; i < 48; ++i) v[i] = -x[48 - i];
    for (int i = 48; i < 64; ++i) v[i] = -x[i - 48];
    std::memcpy(f.v + ((f.offset + 1024) & 2047), v, 64 * sizeof(float));
    const float* d = t.synthesisWindow;
    alignas(16) float acc[32];
    for (int j = 0; j < 32; ++j) acc[j] = 0;
    for (int i = 0; i < 8; ++i) {
        const float* va = v + 128 * i;
        const float* vb = v + 128 * i + 96;
        const float* da = d + 64 * i;
        const float* db = d + 64 * i + 32;
        for (int j = 0; j < 32; ++j) acc[j] += va[j] * da[j] + vb[j] * db[j];
    }
    if (shift == 0) {
        // Round half to even through the float mantissa (exact for |x| < 2^22), clipped first.
        constexpr float kRound = 12582912.0f;  // 1.5 * 2^23
        alignas(16) int32_t r[32];
        for (int j = 0; j < 32; ++j) {
            const float c = std::min(std::max(acc[j], -32768.0f), 32767.0f);
            r[j] = static_cast<int32_t>((c + kRound) - kRound);
        }
        for (int j = 0; j < 32; ++j) out[j * stride] = static_cast<int16_t>(r[j]);
    } else {
        const int step = 1 << shift;
        for (int j = 0, o = 0; j < 32; j += step, ++o) {
            const float c = std::clamp(acc[j], -32768.0f, 32767.0f);
            out[o * stride] = static_cast<int16_t>(c);
        }
    }
}

}  // namespace

void FrameDecoder::synthesize(SynthesisFilter& f, const float* subbands, int16_t* out, int stride) {
    synthesisStep(tables(), f, subbands, shift_, out, stride);
}

}  // namespace mpeg
