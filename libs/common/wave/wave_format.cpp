#include "wave/wave_format.h"

namespace cvn::wave {

WaveFormat pcmFormat(int rate, int bits, int channels) {
    WaveFormat f{};
    f.formatTag = kFormatPcm;
    f.channels = static_cast<std::uint16_t>(channels);
    f.samplesPerSec = static_cast<std::uint32_t>(rate);
    f.blockAlign = static_cast<std::uint16_t>(channels * (bits / 8));
    f.avgBytesPerSec = static_cast<std::uint32_t>(rate) * f.blockAlign;
    f.bitsPerSample = static_cast<std::uint16_t>(bits);
    return f;
}

std::int64_t timeLenToByteLen(const WaveFormat& f, std::int64_t ms) {
    // Exact integer arithmetic: rate x frame bytes x ms / 1000, truncated toward
    // zero, then down to a whole frame.
    const std::int64_t frame = frameBytes(f);
    std::int64_t bytes = static_cast<std::int64_t>(bytesPerSecond(f)) * ms / 1000;
    return bytes - bytes % frame;
}

std::int64_t byteLenToTimeLen(const WaveFormat& f, std::int64_t bytes) {
    const std::uint64_t perSecond = bytesPerSecond(f);
    if (perSecond == 0) return 0;
    return bytes * 1000 / static_cast<std::int64_t>(perSecond);
}

void encodeFormat(const WaveFormat& f, unsigned char out[16]) {
    writeLe16(out, f.formatTag);
    writeLe16(out + 2, f.channels);
    writeLe32(out + 4, f.samplesPerSec);
    writeLe32(out + 8, f.avgBytesPerSec);
    writeLe16(out + 12, f.blockAlign);
    writeLe16(out + 14, f.bitsPerSample);
}

WaveFormat decodeFormat(const unsigned char in[16]) {
    WaveFormat f{};
    f.formatTag = readLe16(in);
    f.channels = readLe16(in + 2);
    f.samplesPerSec = readLe32(in + 4);
    f.avgBytesPerSec = readLe32(in + 8);
    f.blockAlign = readLe16(in + 12);
    f.bitsPerSample = readLe16(in + 14);
    return f;
}

}  // namespace cvn::wave
