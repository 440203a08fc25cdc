// Cutting a time span out of a WAV into a new WAV of the same format.
#pragma once

#include <string_view>

namespace cvn::wave {

struct SegmentRequest {
    std::string_view source;  // ANSI paths
    std::string_view target;
    int startMs = 0;
    int endMs = 0;             // the span covers start..end ms inclusive
    bool negativeEndMeansToEnd = false;  // end < 0 copies to the end of the data
    char* buffer = nullptr;    // caller's copy buffer; null uses an own buffer
    int bufferSize = 0;
};

// Copies the span; 1 on success, -1 when the source is not an accepted WAV or
// the target cannot be written (an existing target is then left as it was).
// Positions are whole sample frames measured from the source's real first
// sample byte, so a cut never starts inside a frame or inside the header.
int extractWaveSegment(const SegmentRequest& request);

}  // namespace cvn::wave
