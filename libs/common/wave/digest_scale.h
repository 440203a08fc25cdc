// The scale of the waveform digest and of the sound strips drawn from it: the
// time one digest byte covers, and the pixel columns a byte takes at zoom 1.
#pragma once

namespace cvn::wave {

// Every digest the suite makes has one byte per 40 ms of sound.
inline constexpr int kDigestStepMs = 40;
// A strip gives each point of the digest two pixel columns (at zoom 1 a point
// is one byte): a pixel is 20 ms.
inline constexpr int kStripPixelsPerStep = 2;
inline constexpr int kStripMsPerPixel = kDigestStepMs / kStripPixelsPerStep;

// The time a strip `pixels` wide shows at `zoom` digest bytes a point.
constexpr int stripSpanMs(int pixels, int zoom = 1) {
    return pixels * zoom * kDigestStepMs / kStripPixelsPerStep;
}

}  // namespace cvn::wave
