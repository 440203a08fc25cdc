// The capture mixer over real ALSA: without a sound card there is no mixer.
#include "platform/audio/mixer.h"

#include <gtest/gtest.h>

#include <alsa/asoundlib.h>

namespace {

// Looks for a sound card so that the test expecting no mixer is skipped on machines that have one;
// the other test swaps the opener and counts its calls.
bool hasSoundCard() {
    int card = -1;
    return snd_card_next(&card) == 0 && card >= 0;
}

TEST(CaptureMixer, NoCardMeansNoMixer) {
    if (hasSoundCard()) GTEST_SKIP() << "this machine has a sound card";
    EXPECT_EQ(platform::audio::openCaptureMixer(), nullptr);
}

TEST(CaptureMixer, TheOpenerCanBeReplacedAndRestored) {
    int opened = 0;
    platform::audio::setCaptureMixerOpener([&]() -> std::unique_ptr<platform::audio::CaptureMixer> {
        ++opened;
        return nullptr;
    });
    EXPECT_EQ(platform::audio::openCaptureMixer(), nullptr);
    EXPECT_EQ(opened, 1);
    platform::audio::setCaptureMixerOpener({});
    // The result depends on the machine, so the test checks just that the replacement was not
    // called again.
    platform::audio::openCaptureMixer();
    EXPECT_EQ(opened, 1);
}

}  // namespace
