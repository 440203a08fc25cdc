// The strip's widgets: the digest drawer's call and strokes, the tape head that
// repaints only its columns, the marks bar's boxes, the ruler and the grounds.
#include <gtest/gtest.h>

#include <QWidget>

#include "core_fixture.h"
#include "libs/common/wave/digest_scale.h"
#include "platform/canvas.h"
#include "player/waveform/marks_bar.h"
#include "player/waveform/time_ruler.h"
#include "player/waveform/wave_graph_pane.h"
#include "player/waveform/waveform_strip.h"
#include "player/waveform/whole_file_bar.h"
#include "qt_app.h"

using namespace player;

namespace {

struct Host : WaveformHost {
    void sentenceAtPress(int, PressOrigin) override {}
};

// Passes the core's drawing calls on to the strip, as a window does.
struct StripView : test::RecordingView {
    explicit StripView(WaveformStrip& strip) : strip(strip) {}
    void showItem(PlayerItem item, bool visible) override { strip.showItem(item, visible); }
    void enableWaveWindow(bool enabled, bool waveOnly) override { strip.enableWaveWindow(enabled, waveOnly); }
    void repaint(PlayerPane pane) override { strip.repaint(pane); }
    void tapeHeadMoved(int positionMs) override { strip.tapeHeadMoved(positionMs); }
    void segmentLinesMoved() override { strip.segmentLinesMoved(); }
    WaveformStrip& strip;
};

struct Drawn {
    int height = 0, width = 0, start = 0, ratio = 0, step = 0;
};

struct StripTest : ::testing::Test {
    StripTest() {
        window.resize(700, 140);
        rig.view.also = &stripView;
        strip.attach(rig.core, host);
        strip.place(40, 40, 600, 51, 9, 11);
        rig.state.g_nFileLength = 120000;
        rig.state.g_nPlayerStatus = kStatusIdle;
        rig.core.waveWindow().m_nZoomRatio = rig.core.waveWindow().m_nRulerStep = 2;
        rig.core.CountWindowWidth();  // 24 s
        // Sentences of 5 s each.
        rig.state.redimSentenceStarts(224);
        rig.state.g_nSentenceCount = 24;
        for (int i = 0; i < 24; ++i) rig.state.g_anSentenceStart[static_cast<std::size_t>(i)] = i * 5000;
        rig.core.DuplicateSentenceInfo();
        rig.core.SetWindowStartPos(10000);
        rig.core.SetStatus(kStatusIdle);
        window.show();
        cvn::test::waitFor([&] { return window.isVisible(); });
        cvn::test::pump(50);
    }
    QImage pane() { return strip.waveGraph()->grab().toImage(); }

    test::CoreRig rig;
    Host host;
    QWidget window;
    WaveformStrip strip{&window, WaveformConfig::mainWindow()};
    StripView stripView{strip};
};

}  // namespace

TEST_F(StripTest, TheDigestDrawerPaintsTheWindowAndTheHeadRepaintsOnlyItsColumns) {
    std::vector<Drawn> calls;
    strip.setDigestDrawer([&](int handle, int height, int width, int start, int ratio, int step) {
        calls.push_back({height, width, start, ratio, step});
        platform::canvas::Canvas* canvas = platform::canvas::canvasFor(handle);
        ASSERT_NE(canvas, nullptr);
        canvas->drawLine(100, 5, 100, 40);  // in the pane's pen
    });
    cvn::test::pump(50);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().height, 51);
    EXPECT_EQ(calls.back().width, 600);
    EXPECT_EQ(calls.back().start, 10000);
    EXPECT_EQ(calls.back().ratio, 2);
    EXPECT_EQ(calls.back().step, cvn::wave::kDigestStepMs);
    QImage image = pane();
    EXPECT_EQ(image.pixelColor(100, 20), QColor(0, 0xC0, 0));  // the digest's green
    EXPECT_EQ(image.pixelColor(300, 1), QColor(255, 0, 0));    // the centre mark
    EXPECT_EQ(image.pixelColor(200, 20), QColor(Qt::white));

    // The head moves every 100 ms: a few columns are repainted, the digest is not drawn again.
    const std::size_t drawn = calls.size();
    for (int pos = 12000; pos <= 13000; pos += 100) {
        rig.core.MoveTapeHead(pos);
        cvn::test::pump(5);
        EXPECT_LE(strip.waveGraph()->lastPaintedColumns(), 2);
    }
    EXPECT_EQ(calls.size(), drawn);
    EXPECT_EQ(strip.waveGraph()->headX(), 75);
    image = pane();
    EXPECT_EQ(image.pixelColor(75, 20), QColor(Qt::black));  // the head inverts the white ground
    EXPECT_EQ(image.pixelColor(50, 20), QColor(Qt::white));  // and leaves no trace behind

    // Paging redraws the pane.
    rig.core.MoveTapeHead(40000);
    cvn::test::pump(20);
    EXPECT_GT(calls.size(), drawn);
    EXPECT_EQ(calls.back().start, 28000);
}

TEST_F(StripTest, TheMarksBarAndTheRulerFollowTheWindow) {
    // The window 10 s to 34 s: breaks every 5 s, sentence 3 current.
    rig.state.g_nCurSentenceNo = 3;
    strip.repaint(PlayerPane::Marks);
    cvn::test::pump(20);
    QImage bar = strip.marksBar()->grab().toImage();
    EXPECT_EQ(bar.pixelColor(60, 6), QColor(0, 0, 255));     // a box
    EXPECT_EQ(bar.pixelColor(125, 1), QColor(255, 255, 0));  // the tick at 15 s
    EXPECT_EQ(bar.pixelColor(150, 3), QColor(255, 255, 0));  // the line across sentence 3

    // One sentence longer than the window covers the bar.
    rig.state.g_nSentenceCount = 2;
    rig.state.g_anSentenceStart[1] = 100000;
    rig.core.DuplicateSentenceInfo();
    rig.state.g_nCurSentenceNo = 1;
    strip.repaint(PlayerPane::Marks);
    cvn::test::pump(20);
    bar = strip.marksBar()->grab().toImage();
    EXPECT_EQ(bar.pixelColor(5, 6), QColor(0, 0, 255));
    EXPECT_EQ(bar.pixelColor(595, 6), QColor(0, 0, 255));

    // The ruler: twelve steps of 2 s from 00:10; a press on label 3 names it and the count.
    const TimeRuler& ruler = *strip.ruler();
    EXPECT_TRUE(ruler.shown());
    EXPECT_EQ(ruler.marks()[0].caption, "00:10");
    EXPECT_TRUE(ruler.marks()[12].visible);
    EXPECT_FALSE(ruler.marks()[13].visible);
    strip.lbRuler_Click(3);
    EXPECT_EQ(rig.view.messages.back(), " 3 12");
}

TEST_F(StripTest, WithoutAMediumTheRulerHidesAndTheGroundsGoGrey) {
    rig.core.SetStatus(kStatusNoFile);
    strip.showItem(PlayerItem::Ruler, false);
    for (const RulerMark& mark : strip.ruler()->marks()) EXPECT_FALSE(mark.visible);
    strip.enableWaveWindow(false, false);
    cvn::test::pump(20);
    EXPECT_EQ(strip.wholeFileBar()->grab().toImage().pixelColor(300, 5), QColor(0xE0, 0xE0, 0xE0));
    EXPECT_FALSE(strip.waveGraph()->isEnabled());
    EXPECT_FALSE(strip.wholeFileBar()->isEnabled());
}
