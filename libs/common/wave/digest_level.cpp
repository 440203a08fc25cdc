#include "wave/digest_level.h"

#include <bit>
#include <cstring>

namespace cvn::wave {

int digestSamplesPerStep(int rate, int intervalMs) {
    if (intervalMs < 1 || intervalMs > 1000 || rate <= 0) return 0;
    return rate / (1000 / intervalMs);
}

DigestAccumulator::DigestAccumulator(int rate, int bits, int channels, int intervalMs, DigestChannel channel)
    : rate_(rate), intervalMs_(intervalMs), channel_(channel) {
    changeFormat(rate, bits, channels);
}

bool DigestAccumulator::changeFormat(int rate, int bits, int channels) {
    rate_ = rate;
    samplesPerStep_ = digestSamplesPerStep(rate, intervalMs_);
    const bool widthOk = bits == 8 || bits == 16 || bits == 24 || bits == 32;
    if (!widthOk || channels < 1 || channels > 2) {
        frameBytes_ = 0;
        return false;
    }
    bytesPerSample_ = bits / 8;
    frameBytes_ = static_cast<std::size_t>(bytesPerSample_) * channels;
    channelOffset_ = channel_ == DigestChannel::Last ? frameBytes_ - bytesPerSample_ : 0;
    partialBytes_ = 0;
    return valid();
}

void DigestAccumulator::feed(const void* data, std::size_t bytes, std::vector<std::uint8_t>& out) {
    if (!valid() || bytes == 0) return;
    const auto* p = static_cast<const std::uint8_t*>(data);
    // After a change to a shorter step the frames already seen may fill a whole
    // step: it ends with the latest frame seen.
    if (carry_ >= samplesPerStep_) {
        out.push_back(lastLevel_);
        carry_ = 0;
    }
    // Complete a frame split over two calls.
    if (partialBytes_ > 0) {
        const std::size_t need = frameBytes_ - partialBytes_;
        const std::size_t take = need < bytes ? need : bytes;
        std::memcpy(partial_ + partialBytes_, p, take);
        partialBytes_ += take;
        p += take;
        bytes -= take;
        if (partialBytes_ < frameBytes_) return;
        partialBytes_ = 0;
        lastLevel_ = levelOfFrame(partial_);
        if (++carry_ == samplesPerStep_) {
            out.push_back(lastLevel_);
            carry_ = 0;
        }
    }
    const std::size_t frames = bytes / frameBytes_;
    if (frames > 0) {
        // Only the last frame of each step matters: jump from step end to step end.
        const std::size_t s = static_cast<std::size_t>(samplesPerStep_);
        std::size_t index = s - static_cast<std::size_t>(carry_) - 1;
        for (; index < frames; index += s) out.push_back(levelOfFrame(p + index * frameBytes_));
        carry_ = static_cast<int>((static_cast<std::size_t>(carry_) + frames) % s);
        if (carry_ > 0) lastLevel_ = levelOfFrame(p + (frames - 1) * frameBytes_);
    }
    const std::size_t rest = bytes - frames * frameBytes_;
    if (rest > 0) {
        std::memcpy(partial_, p + frames * frameBytes_, rest);
        partialBytes_ = rest;
    }
}

void DigestAccumulator::feedFrames16(const std::int16_t* samples, std::size_t frames,
                                     std::vector<std::uint8_t>& out) {
    // Samples in memory are host order; little-endian hosts can feed the bytes as they are.
    static_assert(std::endian::native == std::endian::little);
    feed(samples, frames * frameBytes_, out);
}

void DigestAccumulator::finish(std::vector<std::uint8_t>& out) {
    if (carry_ > 0) out.push_back(lastLevel_);
    carry_ = 0;
    partialBytes_ = 0;
}

}  // namespace cvn::wave
