// This library's digest tools: thinning a digest to a length, the digest job on
// a worker thread, and the learner-voice envelope of a recording.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "wave/digest_scale.h"

namespace platform::canvas {
class Canvas;
}

namespace cvn::recording {

inline constexpr int kStepMs = cvn::wave::kDigestStepMs;

// Drops evenly spaced bytes so that the digest covers lengthMs (one byte per
// 40 ms); nothing when it is short enough or does not open.
void thinDigest(std::string_view ansiDigestPath, int lengthMs);

// The learner-voice envelope: 600 columns of mean absolute level (0..128).
inline constexpr int kEnvelopeColumns = 600;
using Envelope = std::array<int, kEnvelopeColumns>;
enum class EnvelopeResult { Whole, Cut, CannotOpen, NotWave };
// Builds the envelope of a 16-bit mono recording; a recording longer than the
// envelope takes is cut. A recording of fewer than 600 samples gives zeros.
EnvelopeResult buildEnvelope(std::string_view ansiWavPath, Envelope& envelope);
// Columns 1..600 around the centre line, then the centre line.
void drawEnvelope(platform::canvas::Canvas& canvas, int height, const Envelope& envelope);

// Bars standing on the bottom line, one column per pixel; the end of the file
// is marked with a red line.
void drawHalfDigest(std::FILE* digest, platform::canvas::Canvas& canvas, int height, int width, int startMs,
                    int bytesPerPoint);

}  // namespace cvn::recording
