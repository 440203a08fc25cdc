// The levels of an MP3 digest made on several threads. A frame index of the file comes
// first; then parts of it are decoded side by side, each starting a few frames early so that
// its bit reservoir, transform overlaps and synthesis history are those of a decode from the
// start. The levels are the same, byte for byte, as those of one decode in one run; a stream
// where that cannot be made sure of is left to the one-run decode.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace mpeg {

enum class PartsResult { Done, Cancelled, NotSuitable };

struct PartsRequest {
    std::string_view mp3;  // ANSI path
    uint64_t startOffset;  // where the one-run decode searches for its first frame
    int intervalMs;
    int threads;
};

// progress is called on the calling thread now and then with the sample frames decoded so
// far and their rate; cancelled is asked at the same times.
PartsResult digestInParts(const PartsRequest& request, std::vector<uint8_t>& levels,
                          const std::function<void(uint64_t samples, int rate)>& progress,
                          const std::function<bool()>& cancelled);

}  // namespace mpeg
