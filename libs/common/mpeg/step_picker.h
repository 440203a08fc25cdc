// The samples an MP3 digest is made of: the last sample of every whole step of the first
// channel, steps of rate / (1000 / interval) samples running on across frames.
#pragma once

#include <algorithm>
#include <cstdint>

#include "mpeg/frame_decoder.h"
#include "wave/digest_level.h"

namespace mpeg {

class StepPicker final : public SamplePicker {
public:
    // carry: samples of the current step already seen before the first frame.
    explicit StepPicker(int intervalMs, int64_t carry = 0) : intervalMs_(intervalMs), carry_(carry) {}

    int pick(int rate, int frames, int* indices) override {
        const int s = cvn::wave::digestSamplesPerStep(rate, intervalMs_);
        count_ = 0;
        if (s <= 0) {
            valid_ = false;
            return 0;
        }
        // After a change to a shorter step the current one ends at once, with this frame's
        // first sample.
        const int carry = static_cast<int>(std::min<int64_t>(carry_, s - 1));
        for (int i = s - carry - 1; i < frames; i += s) indices[count_++] = i;
        carry_ = (carry + frames) % s;
        return count_;
    }

    // Picks of the last frame, and whether its rate allowed steps at all.
    int count() const { return count_; }
    bool valid() const { return valid_; }

private:
    int intervalMs_;
    int64_t carry_;
    int count_ = 0;
    bool valid_ = true;
};

// The level byte of a 16-bit sample: its high byte as a signed value, made positive.
inline uint8_t sampleLevel16(int16_t x) {
    const int high = static_cast<int8_t>(static_cast<uint16_t>(x) >> 8);
    return static_cast<uint8_t>(high < 0 ? -high : high);
}

}  // namespace mpeg
