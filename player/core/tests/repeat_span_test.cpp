// An A-B repeat on a player whose reported position lags behind its jumps, as it
// does through a real sound device's buffer: the position shown stays in the span.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "core_fixture.h"

namespace player::test {
namespace {

TEST(RepeatSpan, ThePositionShownNeverLeavesTheSpanWhileItRepeats) {
    platform::media::MediaOutputs lagging = platform::media::MediaOutputs::null();
    lagging.smallBuffers = false;  // the default buffer: positions lag a jump back by up to 0.4 s
    CoreRig rig(CoreRig::defaultPolicy(), ManualClock::Pace::RealTime, lagging);
    ASSERT_TRUE(rig.open(spokenMedium().wav));
    rig.core.btPlay_Click();
    ASSERT_TRUE(rig.runUntil([&] { return rig.state.g_nCurPos > 1500; }));
    rig.core.btABRepeatA_click();
    ASSERT_TRUE(rig.runUntil([&] { return rig.state.g_nCurPos > 2500; }));
    rig.core.btABRepeatB_Click();
    ASSERT_EQ(rig.status(), kStatusRepeating);
    const int a = rig.state.g_nRepeatStartPos, b = rig.state.g_nRepeatEndPos;
    int lowest = INT_MAX, highest = INT_MIN, returns = 0, last = a;
    ASSERT_TRUE(rig.runUntil(
        [&] {
            const int shown = rig.state.g_nCurPos;
            lowest = std::min(lowest, shown);
            highest = std::max(highest, shown);
            if (shown < last) ++returns;
            last = shown;
            return returns >= 3;
        },
        20000))
        << "the span did not repeat";
    EXPECT_GE(lowest, a);
    EXPECT_LE(highest, b);
}

}  // namespace
}  // namespace player::test
