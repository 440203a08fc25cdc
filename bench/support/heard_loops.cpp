/*
 * Finds the loud clicks in a recording and turns the gaps between neighbours into overshoots.
 */
#include "heard_loops.h"

#include <cstdlib>

#include "media_fixtures.h"

namespace cvn::bench {

std::vector<double> loopOvershootsMs(const std::filesystem::path& heardWav, double loopMs,
                                     std::size_t maxLoops) {
    const cvn::test::Pcm out = cvn::test::readWav(heardWav);
    std::vector<double> clicks, past;
    // Only the first channel of each frame is tested.
    for (std::size_t f = 0; f < out.frames(); ++f)
        if (std::abs(out.samples[f * out.channels]) > 20000) {
            clicks.push_back(f * 1000.0 / out.rate);
            f += out.rate / 100;  // one click, not its every sample
        }
    // Clicks at 1000 and 3540 ms with loopMs 2500 give 40.
    for (std::size_t i = 1; i < clicks.size() && past.size() < maxLoops; ++i)
        past.push_back(clicks[i] - clicks[i - 1] - loopMs);
    return past;
}

}  // namespace cvn::bench
