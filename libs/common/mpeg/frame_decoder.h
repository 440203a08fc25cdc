// Decodes single MPEG audio frames (layers I, II and III) into 16-bit PCM, keeping the state
// that spans frames: the layer III bit reservoir, the transform overlaps and the synthesis
// filters. Allocates nothing per frame.
#pragma once

#include <cstdint>

#include "mpeg/bit_reader.h"
#include "mpeg/frame_header.h"
#include "mpeg/simd.h"

namespace mpeg {

inline constexpr int kMaxFrameSamples = 1152;
inline constexpr int kFrameSteps = 36;  // synthesis steps of the longest frame

// The polyphase synthesis filter of one channel.
struct SynthesisFilter {
    alignas(32) float v[2048];  // the 1024-value history, written twice so windows never wrap
    int offset = 0;
    const float* gains = nullptr;  // 32 equaliser gains, or none
    // While picking, a step's transform is made only when a picked sample needs it: the
    // subband samples of the last 16 steps wait here, by history position (offset / 64).
    alignas(16) float pending[16][32];
    bool stale[16] = {};
    bool anyStale = false;
    void reset();
};

// Asks for single samples of the first channel instead of whole blocks. Synthesis then
// works only for the steps those samples depend on, and the samples come out exactly as the
// same positions of a full decode.
class SamplePicker {
public:
    // Called once per frame with the block's rate and sample frames; writes the ascending
    // frame-local indices of the wanted samples and returns how many there are.
    virtual int pick(int rate, int frames, int* indices) = 0;

protected:
    ~SamplePicker() = default;
};

class FrameDecoder {
public:
    FrameDecoder();

    // Channel choice: 0 both, 1 left, 2 right, 3 average (only for two-channel streams).
    int channelChoice = 0;
    // Quality: 0 full rate, 1 half rate at 32 kHz and above, 2 quarter rate (half at 16 kHz and above).
    int quality = 0;
    void setEqualizer(const int8_t* values);  // 64 values, or nullptr to remove
    // With a picker, out receives only the picked samples of the first channel (outChannels 1).
    SamplePicker* picker = nullptr;

    // Decodes a frame: body holds the bytes after the 4 header bytes (frameBytes - 4 of them).
    // On success returns the sample frames of the frame, written to out (interleaved when
    // outChannels is 2); -1 for a bitstream error (the frame is dropped).
    int decode(const FrameHeader& h, const uint8_t* body, int bodyBytes, int16_t* out, int& outChannels,
               int& outRate);
    // Whether the last layer III frame came out as silence because its bit-reservoir data was
    // not there (the frames before it were not decoded).
    bool lastFrameMissing() const { return lastMissing_; }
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
    // The hybrid filter bank of one granule and channel, into the subband samples of steps
    // 18 gr .. 18 gr + 17.
    void hybrid(const FrameHeader& h, const Granule& g, int ch, int gr);
    // Synthesises the frame's first `steps` steps of subband samples into out (all samples,
    // or the picked ones).
    void synthesizeFrame(int streamChannels, int steps, int16_t* out);
    // With a picker: asks it for the frame's picks (frames: the frame's output samples).
    int takePicks(int frames);
    // Whether the granule's second channel is needed for the output.
    bool needsChannel(int ch, int streamChannels) const;

    int shift_ = 0;
    int outChannels_ = 2;
    int outRate_ = 0;
    bool lastMissing_ = false;
    int picks_ = 0;
    int pickIndex_[kMaxFrameSamples];
    float eqGains_[2][32];
    bool hasEq_ = false;

    // Layer III state spanning frames.
    static constexpr int kReservoirPadding = 16;
    alignas(16) uint8_t reservoir_[8192 + kReservoirPadding];
    int reservoirBytes_ = 0;
    uint8_t scfsi_[2] = {};
    uint8_t scalefac_[2][40];  // of granule 0, for reuse in granule 1 (MPEG-1)
    alignas(32) float xr_[2][576];
    Vec4 overlap_[2][8][18];  // per group of four subbands, one subband per lane
    int nonzero_[2] = {};
    bool truncated_[2] = {};  // decoding stopped early at a reduced rate
    int lsfIntensityScale_ = 0;
    // The frame's subband samples, [channel][subband][step]: what the filter bank gives and
    // the synthesis takes.
    alignas(32) float steps_[2][32][kFrameSteps];
    SynthesisFilter synth_[2];
};

}  // namespace mpeg
