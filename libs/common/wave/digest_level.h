// Waveform digest levels: one byte (0..128) per step of sound, the absolute
// level of the step's last sample. DigestAccumulator cuts any stream of PCM
// frames into steps, whatever the sizes of the blocks it is fed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace cvn::wave {

// Level of one sample whose bytes start at p: 8-bit samples are unsigned
// (|x - 128|), wider ones signed little-endian (the most significant byte taken
// as a signed byte and made positive, so -128 gives 128).
inline std::uint8_t sampleLevel(const std::uint8_t* p, int bytesPerSample) {
    if (bytesPerSample == 1) return static_cast<std::uint8_t>(*p >= 128 ? *p - 128 : 128 - *p);
    const int high = static_cast<std::int8_t>(p[bytesPerSample - 1]);
    return static_cast<std::uint8_t>(high < 0 ? -high : high);
}

// Which channel of a stereo frame gives the level: the WAV digest makers take
// the second (last) channel, the MPEG digest worker the first.
enum class DigestChannel { Last, First };

// Samples per step: rate / (1000 / interval), both divisions whole-number;
// 0 when the interval is outside 1..1000 ms or the rate too low for one sample.
int digestSamplesPerStep(int rate, int intervalMs);

class DigestAccumulator {
public:
    DigestAccumulator(int rate, int bits, int channels, int intervalMs, DigestChannel channel);

    // False when the format or the interval cannot be digested.
    bool valid() const { return samplesPerStep_ > 0 && frameBytes_ > 0; }
    int samplesPerStep() const { return samplesPerStep_; }
    // Bytes of one whole step.
    std::size_t stepBytes() const { return static_cast<std::size_t>(samplesPerStep_) * frameBytes_; }

    // Feeds interleaved sample bytes; appends to out the level of every step
    // that ends inside them. A part frame at the end is kept for the next call.
    void feed(const void* data, std::size_t bytes, std::vector<std::uint8_t>& out);
    // Same, for 16-bit samples already in memory as integers.
    void feedFrames16(const std::int16_t* samples, std::size_t frames, std::vector<std::uint8_t>& out);

    // Changes the format in mid-stream (a decoded stream may change rate): the
    // frames already seen of the current step are kept, the step length follows
    // the new rate. Returns valid().
    bool changeFormat(int rate, int bits, int channels);

    // The WAV digest makers give a byte for a last, shorter step too: appends the
    // level of its last whole frame when there is one. The step count restarts.
    void finish(std::vector<std::uint8_t>& out);

    // Frames of the current, unfinished step.
    int carry() const { return carry_; }

private:
    std::uint8_t levelOfFrame(const std::uint8_t* frame) const {
        return sampleLevel(frame + channelOffset_, bytesPerSample_);
    }

    int rate_;
    int intervalMs_;
    DigestChannel channel_;
    int samplesPerStep_ = 0;
    int bytesPerSample_ = 0;
    std::size_t frameBytes_ = 0;
    std::size_t channelOffset_ = 0;
    int carry_ = 0;
    std::uint8_t lastLevel_ = 0;  // level of the latest frame of the unfinished step
    std::uint8_t partial_[8] = {};
    std::size_t partialBytes_ = 0;
};

}  // namespace cvn::wave
