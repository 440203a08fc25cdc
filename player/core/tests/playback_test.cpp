// The core with a real player on spoken media: opening, normal play, one
// sentence, previews, speed, stopping and pausing.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "core_fixture.h"
#include "media_fixtures.h"
#include "test_env.h"

using namespace player;
using namespace player::test;

namespace {

class Playback : public ::testing::Test {
protected:
    void SetUp() override {
        medium = &spokenMedium();
        ASSERT_TRUE(rig.open(medium->mp3, medium->breaks()));
    }
    const SpokenMedium* medium = nullptr;
    CoreRig rig;
};

}  // namespace

TEST_F(Playback, OpensIdleWithTheUsableLengthAndTheBreaks) {
    EXPECT_EQ(rig.status(), kStatusIdle);
    EXPECT_EQ(rig.state.g_nFileLength, rig.media.durationMs() - 450);
    EXPECT_EQ(rig.core.breaks().size(), 4);
    EXPECT_EQ(rig.core.GetSentenceEndPos(3), rig.state.g_nFileLength);
    EXPECT_FALSE(rig.core.isWaitingForMedia());
    // The open event ends the wait, not the tick limit (however slow the machine).
    EXPECT_LT(rig.core.m_nReadyTicks, CoreRig::defaultPolicy().readinessTickLimit());
}

TEST_F(Playback, PlayRunsThroughEverySentenceAndReturnsToTheFirstAtTheEnd) {
    rig.core.btPlay_Click();
    EXPECT_EQ(rig.status(), kStatusPlaying);
    EXPECT_TRUE(rig.core.timerPosition->isEnabled());
    rig.view.sentences.clear();
    ASSERT_TRUE(rig.runUntil([&] { return rig.status() == kStatusIdle; }, 60000));
    EXPECT_EQ(rig.view.sentences, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(rig.state.g_nCurPos, 0);
    EXPECT_EQ(rig.view.label(PlayerLabel::Status), QString::fromUtf8("状态：静止"));
    // The main window's timer keeps the head on the player's position while idle.
    EXPECT_TRUE(rig.core.timerPosition->isEnabled());
}

TEST_F(Playback, PlaySentencePlaysOneSentenceAndStopsExactlyAtItsEnd) {
    rig.core.SetCurSentenceEx(1);
    rig.core.btPlaySentence_click();
    EXPECT_EQ(rig.status(), kStatusPlaying);
    EXPECT_EQ(rig.core.m_bAutoNext, 0);
    ASSERT_TRUE(rig.runUntil([&] { return rig.status() == kStatusIdle; }, 30000));
    const int end = rig.core.GetSentenceEndPos(1);
    EXPECT_EQ(rig.state.g_nCurPos, end);
    EXPECT_EQ(rig.state.g_nCurSentenceNo, 1);
    rig.clock.advance(200);
    EXPECT_NEAR(rig.media.positionMs(), end, 30);
}

TEST_F(Playback, PreviewPlaysFromThePositionAndReturnsThere) {
    rig.state.g_nPreviewLen = 1;
    rig.core.SetCurrentPos(1500);
    rig.core.Preview(1500);
    EXPECT_EQ(rig.status(), kStatusPreview);
    EXPECT_EQ(rig.state.g_nPreviewEndPos, 2500);
    ASSERT_TRUE(rig.runUntil([&] { return rig.status() == kStatusIdle; }, 20000));
    EXPECT_EQ(rig.state.g_nCurPos, 1500);
    EXPECT_EQ(rig.view.previewsEnded, 1);
    EXPECT_FALSE(rig.core.timerPosition->isEnabled());
    // Near the end the preview stops 2 ms before the usable length; none when switched off.
    rig.core.Preview(rig.state.g_nFileLength - 300);
    EXPECT_EQ(rig.state.g_nPreviewEndPos, rig.state.g_nFileLength - 2);
    rig.core.btStop_Click();
    rig.state.g_nPreviewLen = 0;
    rig.core.SetStatus(kStatusIdle);
    rig.core.Preview(1000);
    EXPECT_EQ(rig.status(), kStatusIdle);
}

TEST_F(Playback, SpeedChangesTheRateOfPlay) {
    rig.core.SetSpeed(4);
    rig.core.SetSpeed(7);  // not in the list: the rate stays
    EXPECT_DOUBLE_EQ(rig.media.rate(), 1.6);
    rig.core.btPlay_Click();
    // Measured from the first reading after the position moves, against the wall
    // clock over the same span: a loaded machine may let either run late.
    const int start = rig.media.positionMs();
    ASSERT_TRUE(rig.clock.advanceUntil([&] { return rig.media.positionMs() > start + 50; }, 5000))
        << "the position never moved";
    QElapsedTimer wall;
    wall.start();
    const int from = rig.media.positionMs();
    rig.clock.advance(1500);
    const double rate = static_cast<double>(rig.media.positionMs() - from) / static_cast<double>(wall.elapsed());
    // A loaded machine lets mpv fall behind the wall clock (1.35 measured at a load of 30),
    // never ahead: the rate must be clearly above normal and not above the speed's.
    EXPECT_GT(rate, 1.2) << "played " << rig.media.positionMs() - from << " ms in " << wall.elapsed() << " ms";
    EXPECT_LT(rate, 1.75) << "played " << rig.media.positionMs() - from << " ms in " << wall.elapsed() << " ms";
    rig.core.SetSpeed(0);
    EXPECT_DOUBLE_EQ(rig.media.rate(), 1.0);
}

TEST_F(Playback, StopEndsEachStatusAsItShould) {
    // Playing: idle, the position timer off.
    rig.core.btPlay_Click();
    rig.clock.advance(400);
    rig.core.btStop_Click();
    EXPECT_EQ(rig.status(), kStatusIdle);
    EXPECT_FALSE(rig.core.timerPosition->isEnabled());
    // A repeat started by its button always ends idle.
    rig.core.btRepeatSentence_Click();
    rig.clock.advance(300);
    rig.core.btStop_Click();
    EXPECT_EQ(rig.status(), kStatusIdle);
    // An A-B repeat with stop mode 0 goes on playing normally from where it was.
    rig.state.g_nStopMode = 0;
    rig.core.SetCurrentPos(1000);
    rig.core.btABRepeatA_click();
    // B takes only a head clearly past A; a loaded machine's player may take a
    // while to get there, as a learner would wait before pressing B.
    ASSERT_TRUE(rig.runUntil([&] { return rig.state.g_nCurPos >= 1600; }, 5000))
        << "the head did not pass A; position " << rig.state.g_nCurPos;
    rig.core.btABRepeatB_Click();
    ASSERT_EQ(rig.status(), kStatusRepeating);
    rig.clock.advance(300);
    rig.core.btStop_Click();
    EXPECT_EQ(rig.status(), kStatusPlaying);
    const int at = rig.media.positionMs();
    EXPECT_TRUE(rig.runUntil([&] { return rig.media.positionMs() > at + 200; }, 5000))
        << "playing did not go on after the stop; position " << rig.media.positionMs();
    EXPECT_FALSE(rig.media.hasLoop());
    rig.core.btStop_Click();
    // Automatic repeat: idle.
    rig.core.btAutoRepeat_Click();
    rig.clock.advance(300);
    rig.core.btStop_Click();
    EXPECT_EQ(rig.status(), kStatusIdle);
}

TEST_F(Playback, PauseHoldsThePositionAndTheStatusText) {
    rig.core.btPlay_Click();
    rig.clock.advance(500);
    rig.core.btPause_Click();
    EXPECT_EQ(rig.view.label(PlayerLabel::Status), QString::fromUtf8("状态：暂停"));
    EXPECT_EQ(rig.status(), kStatusPlaying);
    EXPECT_FALSE(rig.view.isButtonEnabled("btStop"));
    EXPECT_FALSE(rig.view.waveEnabled);
    // The player takes the pause a moment later on a loaded machine: once the
    // position stops moving it stays put.
    for (int tries = 0, last = -1; tries < 30; ++tries) {
        const int now = rig.media.positionMs();
        if (now == last) break;
        last = now;
        rig.clock.advance(100);
    }
    const int held = rig.media.positionMs();
    rig.clock.advance(400);
    EXPECT_EQ(rig.media.positionMs(), held);
    rig.core.btPause_Click();
    EXPECT_EQ(rig.view.label(PlayerLabel::Status), QString::fromUtf8("状态：正常播放"));
    EXPECT_TRUE(rig.view.isButtonEnabled("btStop"));
    EXPECT_TRUE(rig.runUntil([&] { return rig.media.positionMs() > held + 200; }, 5000))
        << "playing did not go on after the pause; position " << rig.media.positionMs();
}

TEST(Readiness, AFailedOpenEndsTheWaitAtOnce) {
    cvn::test::TempHome home;
    CoreRig rig;
    EXPECT_FALSE(rig.core.SetFileName(QString::fromStdString(home.path("missing.mp3").string())));
    EXPECT_LE(rig.core.m_nReadyTicks, 2);
    cvn::test::writeFile(home.path("noise.mp3"), std::string(20000, '\x55'));
    EXPECT_FALSE(rig.core.SetFileName(QString::fromStdString(home.path("noise.mp3").string())));
    EXPECT_LT(rig.core.m_nReadyTicks, 1000);
    EXPECT_FALSE(rig.core.timerMediaReady->isEnabled());
    EXPECT_TRUE(rig.core.SetFileName(spokenMedium().wav));
}
