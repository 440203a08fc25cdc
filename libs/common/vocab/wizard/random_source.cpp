/*
 * Holds one replaceable source shared by all callers of wizardRandom(), seeded from the clock on
 * first use or after null was set.
 */
#include "vocab/wizard/random_source.h"

#include <ctime>
#include <random>

namespace cvn::vocab {
namespace {

class EngineRandom : public RandomSource {
public:
    // Seeds 0 and 1 repeat the same numbers.
    explicit EngineRandom(unsigned seed) : engine_(seed == 0 ? 1 : seed) {}
    // An engine value of 0x12345 gives 0x123.
    int next() override { return static_cast<int>((engine_() >> 8) & 0x7FFF); }

private:
    std::minstd_rand engine_;
};

std::unique_ptr<RandomSource>& current() {
    static std::unique_ptr<RandomSource> source;
    return source;
}

}  // namespace

std::unique_ptr<RandomSource> seededRandom(unsigned seed) {
    return std::make_unique<EngineRandom>(seed);
}

RandomSource& wizardRandom() {
    std::unique_ptr<RandomSource>& source = current();
    if (!source) source = seededRandom(static_cast<unsigned>(std::time(nullptr)));
    return *source;
}

void setWizardRandom(std::unique_ptr<RandomSource> source) {
    // Destroys the previous source, ending references wizardRandom() gave out.
    current() = std::move(source);
}

}  // namespace cvn::vocab
