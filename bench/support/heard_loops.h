// Measuring a repeated span on the sound as played: the source carries one loud
// click per loop, the player writes what it plays to a WAV file.
#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

namespace cvn::bench {

// For each loop heard in the WAV (at most maxLoops), how many ms past the span's
// end it played before it was back at the start: the gap between two clicks less
// loopMs, the length one loop should take. Empty when fewer than two clicks were heard.
std::vector<double> loopOvershootsMs(const std::filesystem::path& heardWav, double loopMs,
                                     std::size_t maxLoops = 50);

}  // namespace cvn::bench
