// The strip's procedures over a real player core: zoom, the whole-file bar, the
// marks bar, and presses on the waveform that play spans and end previews.
#include <gtest/gtest.h>

#include "core_fixture.h"
#include "player/waveform/wave_commands.h"

using namespace player;

namespace {

// The main window's part of a press: the sentence at the position becomes current.
struct Host : WaveformHost {
    explicit Host(PlayerCore& core) : core(core) {}
    void sentenceAtPress(int pos, PressOrigin origin) override {
        presses.emplace_back(pos, origin);
        if (core.state().g_nSentenceCount > 0)
            core.state().g_nCurSentenceNo = core.GetSentenceNoFromCertainPos(pos);
    }
    PlayerCore& core;
    std::vector<std::pair<int, PressOrigin>> presses;
};

struct Strip : ::testing::Test {
    // A long medium without media behind it, for the commands that only move the window.
    void longMedium(int length, int width, int ratio, int start) {
        rig.state.g_nFileLength = length;
        rig.state.g_nPlayerStatus = kStatusIdle;
        WaveformWindow& w = rig.core.waveWindow();
        w.graphWidth = w.wholeWidth = width;
        w.m_nZoomRatio = w.m_nRulerStep = ratio;
        rig.core.CountWindowWidth();
        rig.core.SetWindowStartPos(start);
    }
    int xOf(int pos) const { return rig.core.waveWindow().xOf(pos); }

    test::CoreRig rig;
    Host host{rig.core};
    WaveformConfig config = WaveformConfig::mainWindow();
    WaveformCommands commands{rig.core, host, config};
};

}  // namespace

TEST_F(Strip, ZoomKeepsThePositionsPixelAndTheRulerStepFollowsTheRatio) {
    longMedium(600000, 500, 4, 100000);
    rig.state.g_nCurPos = 106000;
    commands.btLarger_Click();
    const WaveformWindow& w = rig.core.waveWindow();
    EXPECT_EQ(w.m_nZoomRatio, 2);
    EXPECT_EQ(w.m_nRulerStep, 2);
    EXPECT_EQ(w.m_nWindowLen, 20000);
    EXPECT_EQ(w.m_nWindowStartPos, 103000);
    EXPECT_EQ(w.m_nRulerMarkCount, 10);
    commands.btSmaller_Click();
    EXPECT_EQ(w.m_nZoomRatio, 4);
    EXPECT_EQ(w.m_nWindowStartPos, 100000);
    // Pulled back at the end: the head is put at the position in the new window.
    rig.core.SetWindowStartPos(570000);
    rig.state.g_nCurPos = 599000;
    rig.view.tapeHead = -1;
    commands.btLarger_Click();
    EXPECT_EQ(w.m_nWindowStartPos, 580000);
    EXPECT_EQ(rig.view.tapeHead, 599000);
    // At ratio 1 zoom in does nothing; a window covering the medium does not zoom out.
    longMedium(8000, 500, 1, 0);
    commands.btLarger_Click();
    commands.btSmaller_Click();
    EXPECT_EQ(w.m_nZoomRatio, 1);
}

TEST_F(Strip, AWholeFileBarPressMovesTheWindowAndChoosesTheSentenceThere) {
    longMedium(60000, 632, 2, 0);
    rig.state.resetToOneSentence();
    rig.core.DuplicateSentenceInfo();
    commands.piWholeProc_MouseDown(619);  // 98 %
    EXPECT_EQ(rig.core.waveWindow().m_nWindowStartPos, 34720);
    EXPECT_EQ(rig.state.g_nCurPos, 34740);
    ASSERT_EQ(host.presses.size(), 1u);
    EXPECT_EQ(host.presses[0].first, 34740);
    EXPECT_EQ(host.presses[0].second, PressOrigin::WholeFileBar);
    // A medium shorter than the window: only a beep.
    longMedium(20000, 632, 2, 0);
    commands.piWholeProc_MouseDown(100);
    EXPECT_EQ(rig.view.beeps, 1);
    EXPECT_EQ(host.presses.size(), 1u);
}

TEST_F(Strip, TheMarksBarChoosesAndPlaysASentenceOnlyWhenItHits) {
    const test::SpokenMedium& m = test::spokenMedium();
    ASSERT_TRUE(rig.open(m.mp3, m.breaks()));
    const int second = rig.core.GetSentenceStartPos(2) + 300;
    commands.piMark_MouseDown(xOf(second));
    EXPECT_EQ(commands.m_bMarkHit, -1);
    EXPECT_EQ(rig.state.g_nCurSentenceNo, 2);
    EXPECT_EQ(rig.state.g_nCurPos, rig.core.GetSentenceStartPos(2));
    commands.piMark_DblClick();
    EXPECT_EQ(rig.status(), kStatusPlaying);
    ASSERT_TRUE(rig.runUntil([&] { return rig.status() == kStatusIdle; }));
    // Past the last sentence: a beep, and the double click that follows does nothing.
    commands.piMark_MouseDown(rig.core.waveWindow().graphWidth - 1);
    EXPECT_EQ(commands.m_bMarkHit, 0);
    EXPECT_EQ(rig.view.beeps, 1);
    commands.piMark_DblClick();
    EXPECT_EQ(rig.status(), kStatusIdle);
    // The main window's bar answers only with two sentences or more.
    ASSERT_TRUE(rig.open(m.mp3));
    commands.piMark_MouseDown(xOf(1000));
    EXPECT_EQ(rig.view.beeps, 1);
    EXPECT_EQ(commands.m_bMarkHit, 0);
}

TEST_F(Strip, PressesOnTheWaveformRepeatSpansAndEndPreviews) {
    const test::SpokenMedium& m = test::spokenMedium();
    ASSERT_TRUE(rig.open(m.mp3, m.breaks()));
    rig.core.SetCurrentPos(3000);
    // Idle, a right press before the head repeats from the press to the head.
    commands.piWaveGraph_MouseDown(MouseButton::Right, false, xOf(1500));
    EXPECT_EQ(rig.status(), kStatusRepeating);
    const int a = rig.state.g_nRepeatStartPos;
    EXPECT_NEAR(a, 1500, 20);
    EXPECT_EQ(rig.state.g_nRepeatEndPos, 3000);
    // Ctrl+left inside makes the press the new start.
    commands.piWaveGraph_MouseDown(MouseButton::Left, true, xOf(2000));
    EXPECT_NEAR(rig.state.g_nRepeatStartPos, 2000, 20);
    // A left press far after the end leaves the repeat and plays on from there.
    commands.piWaveGraph_MouseDown(MouseButton::Left, false, xOf(5000));
    EXPECT_EQ(rig.status(), kStatusPlaying);
    rig.core.btStop_Click();
    ASSERT_EQ(rig.status(), kStatusIdle);

    // A press during a preview ends it where it was pressed, idle.
    rig.state.g_nPreviewLen = 3;
    rig.core.SetCurrentPos(500);
    rig.core.Preview(500);
    ASSERT_EQ(rig.status(), kStatusPreview);
    commands.piWaveGraph_MouseDown(MouseButton::Left, false, xOf(4000));
    EXPECT_EQ(rig.status(), kStatusIdle);
    EXPECT_NEAR(rig.state.g_nCurPos, 4000, 20);
    EXPECT_EQ(rig.view.previewsEnded, 1);
    EXPECT_EQ(rig.state.g_nCurSentenceNo, rig.core.GetSentenceNoFromCertainPos(rig.state.g_nCurPos));
    // A double click previews from the position its press set.
    commands.piWaveGraph_DblClick();
    EXPECT_EQ(rig.status(), kStatusPreview);
    EXPECT_TRUE(rig.runUntil([&] { return rig.status() == kStatusIdle; }));
}
