// Decodes single MPEG audio frames (layers I, II and III) into 16-bit PCM, keeping the state
// that spans frames: the layer III bit reservoir, the transform overlaps and the synthesis
// filters. Allocates nothing per frame.
#pragma once

#include <cstdint>

#include "mpeg/bit_reader.h"
#include "mpeg/frame_header.h"

namespace mpeg {

inline constexpr int kMaxFrameSamples = 1152;

// The polyphase synthesis filter of one channel.
struct SynthesisFilter {
    alignas(32) float v[2048];  // the 1024-value history, written twice so windows never wrap
    int offset = 0;
    const float* gains = nullptr;  // 32 equaliser gains, or none
    void reset();
};

class FrameDecoder {
public:
    FrameDecoder();

    // Channel choice: 0 both, 1 left, 2 right, 3 average (only for two-channel streams).
    int channelChoice = 0;
    // Quality: 0 full rate, 1 half rate at 32 kHz and above, 2 quarter rate (half at 16 kHz and above).
    int quality = 0;
    void setEqualizer(const int8_t* values);  // 64 values, or nullptr to remove

    // Decodes a frame: body holds the bytes after the 4 header bytes (frameBytes - 4 of them).
    // On success returns the sample frames written to out (interleaved when outChannels is 2);
    // -1 for a bitstream error (the frame is dropped).
    int decode(const FrameHeader& h, const uint8_t* body, int bodyBytes, int16_t* out, int& outChannels,
               int& outRate);
    // Forgets everything that spans frames (after a seek or a new stream).
    void reset();

    static int qualityShift(int quality, int rate);

private:
    struct Granule {
        int part23 = 0, bigValues = 0, globalGain = 0, scalefacCompress = 0;
        int blockType = 0;
        bool mixed = false, windowSwitching = false, preflag = false;
        int tableSelect[3] = {};
        int subblockGain[3] = {};
        int region1 = 0, region2 = 0;  // line starts of regions 1 and 2
        int scalefacScale = 0, count1Table = 0;
    };

    int decodeLayer1(const FrameHeader& h, BitReader& br, int16_t* out);
    int decodeLayer2(const FrameHeader& h, BitReader& br, int16_t* out);
    int decodeLayer3(const FrameHeader& h, const uint8_t* body, int bodyBytes, int16_t* out);

    void decodeGranuleChannel(const FrameHeader& h, BitReader& br, Granule& g, int gr, int ch, float* xr,
                              uint8_t* isPos, int& nonzero);
    void stereo(const FrameHeader& h, const Granule& g, const uint8_t* isPos);
    void hybrid(const FrameHeader& h, const Granule& g, int ch);
    // One synthesis step: 32 subband samples of a channel into 32 >> shift outputs at stride.
    void synthesize(SynthesisFilter& f, const float* subbands, int16_t* out, int stride);

    void outputStep(const float* left, const float* right, int streamChannels, int16_t* out);

    int shift_ = 0;
    int outChannels_ = 2;
    float eqGains_[2][32];
    bool hasEq_ = false;

    // Layer III state spanning frames.
    static constexpr int kReservoirPadding = 16;
    alignas(16) uint8_t reservoir_[8192 + kReservoirPadding];
    int reservoirBytes_ = 0;
    uint8_t scfsi_[2] = {};
    uint8_t scalefac_[2][40];  // of granule 0, for reuse in granule 1 (MPEG-1)
    alignas(32) float xr_[2][576];
    alignas(32) float overlap_[2][576];
    int nonzero_[2] = {};
    bool truncated_[2] = {};  // decoding stopped early at a reduced rate
    int lsfIntensityScale_ = 0;
    alignas(32) float timeSamples_[2][18][32];  // per granule: 18 steps x 32 subbands
    SynthesisFilter synth_[2];
};

}  // namespace mpeg
