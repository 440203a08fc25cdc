// The waveform window's model: span, zoom fitted at opening, paging.
#include <gtest/gtest.h>

#include "core_fixture.h"
#include "player/core/waveform_window.h"

using namespace player;

TEST(WaveformWindow, SpanFollowsWidthAndRatio) {
    WaveformWindow w;
    w.graphWidth = 1000;
    w.m_nZoomRatio = 8;
    w.m_nRulerStep = 8;
    w.countSpan();
    EXPECT_EQ(w.m_nWindowLen, 160000);
    EXPECT_EQ(w.m_nRulerMarkCount, 20);
    w.setStart(2500);
    EXPECT_EQ(w.m_nFirstRulerPos, 3000);
    w.setStart(4000);
    EXPECT_EQ(w.m_nFirstRulerPos, 4000);
    EXPECT_EQ(w.xOf(4000 + 80000), 500);
    EXPECT_EQ(w.positionAt(500), 84000);
}

TEST(WaveformWindow, OpeningHalvesTheZoomWhileTheMediumIsShorterThanHalfTheSpan) {
    test::CoreRig rig(test::CoreRig::defaultPolicy(), ManualClock::Pace::Virtual);
    WaveformWindow& w = rig.core.waveWindow();
    w.graphWidth = 1000;
    w.m_nZoomRatio = 8;
    rig.state.g_nFileLength = 30000;
    rig.core.FitWindowToMedium();
    EXPECT_EQ(w.m_nZoomRatio, 2);
    EXPECT_EQ(w.m_nWindowLen, 40000);
    EXPECT_EQ(w.m_nWindowStartPos, 0);
    // A medium at least half as long as the span keeps the ratio; the ratio never goes below 1.
    w.m_nZoomRatio = 2;
    rig.state.g_nFileLength = 20000;
    rig.core.FitWindowToMedium();
    EXPECT_EQ(w.m_nZoomRatio, 2);
    rig.state.g_nFileLength = 100;
    rig.core.FitWindowToMedium();
    EXPECT_EQ(w.m_nZoomRatio, 1);
}

TEST(WaveformWindow, TheTapeHeadPagesToTheMiddleForwardAndToAThirdBackward) {
    test::CoreRig rig(test::CoreRig::defaultPolicy(), ManualClock::Pace::Virtual);
    WaveformWindow& w = rig.core.waveWindow();
    w.graphWidth = 500;  // 20,000 ms at ratio 2
    w.m_nZoomRatio = 2;
    rig.state.g_nFileLength = 100000;
    rig.state.g_nPlayerStatus = kStatusPlaying;
    rig.core.FitWindowToMedium();
    rig.core.MoveTapeHead(20000);  // at start + span: no page
    EXPECT_EQ(w.m_nWindowStartPos, 0);
    rig.core.MoveTapeHead(20001);
    EXPECT_EQ(w.m_nWindowStartPos, 10001);
    rig.core.MoveTapeHead(95000);  // near the end: the last window
    EXPECT_EQ(w.m_nWindowStartPos, 80000);
    rig.core.MoveTapeHead(50000);  // backward: the head at a third
    EXPECT_EQ(w.m_nWindowStartPos, 43333);
    rig.core.MoveTapeHead(3000);
    EXPECT_EQ(w.m_nWindowStartPos, 0);
    EXPECT_EQ(rig.view.tapeHead, 3000);
    // A medium shorter than the window keeps the window at 0.
    rig.state.g_nFileLength = 5000;
    rig.core.CountWindowWidth();
    EXPECT_EQ(w.m_nWindowStartPos, 0);
}
