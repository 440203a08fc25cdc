// PCM block conversions between sample widths (8/16 bits), channel counts
// (mono/stereo) and rates, and whole-file stereo-to-mono conversion.
#pragma once

#include <string_view>

namespace cvn::wave {

struct PcmSpec {
    int bits;
    int channels;
    int rate;
};

// Converts `frames` frames of `in` (format `from`) into `out` (format `to`):
// rate first (linear interpolation with an 11-bit fraction), then channels,
// then width. `in` is never written. Returns the output byte count, or -1
// when both formats are the same or either is not 8/16-bit mono/stereo.
int convertWaveBuf(const PcmSpec& from, const PcmSpec& to, const void* in, void* out, int frames);

// Output bytes convertWaveBuf gives for `frames` frames (the caller's size for `out`).
long long convertedBytes(const PcmSpec& from, const PcmSpec& to, int frames);

// Single steps; each works from the last sample to the first, so `out` may be `in`.
void waveBuf8To16(const void* in, void* out, int samples);
void waveBufMonoToStereo(int bits, const void* in, void* out, int frames);
// Doubles (or, for 16-bit stereo, quadruples) the rate by linear interpolation
// between neighbouring frames; other combinations do nothing.
void waveBufAmplifyRate(int bits, int channels, int factor, const void* in, void* out, int frames);

enum class MonoMix { Mean, FirstChannel };
enum class MonoResult { Converted, AlreadyMono, Failed };
// Writes a mono copy of a stereo WAV (a standard 16-byte "fmt " chunk). The
// target is written beside itself and renamed into place when complete.
// An already mono source is copied when copyMono is set, else left alone.
MonoResult stereoFileToMono(std::string_view source, std::string_view target, MonoMix mix, bool copyMono);

}  // namespace cvn::wave
