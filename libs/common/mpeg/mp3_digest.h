// The waveform digest of an MPEG audio file: one level byte per interval of sound, taken
// from the first channel, written beside its target and moved into place when complete.
#pragma once

#include <functional>
#include <string_view>

namespace mpeg {

enum class DigestStatus { Done, OpenFailed, NoFrames, CreateFailed, Cancelled };

struct DigestRequest {
    int intervalMs = 40;
    int startMs = 0;
    int endMs = -1;   // -1: to the end of the file
    int threads = 0;  // for a whole file: 0 the machine's cores, 1 one decode in one run
};

// progress gets 10, 20, ... as the decoded time passes each tenth of the span (at most one
// step per frame); cancelled is asked after every frame.
DigestStatus makeMp3Digest(std::string_view mp3, std::string_view digest, const DigestRequest& request,
                           const std::function<void(int)>& progress, const std::function<bool()>& cancelled);

}  // namespace mpeg
