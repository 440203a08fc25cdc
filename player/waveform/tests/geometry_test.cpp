// The strip's pure geometry: mapping and paging, zoom at its limits, the
// whole-file bar, the 41 ruler marks and the marks-bar boxes and hits.
#include <gtest/gtest.h>

#include "player/core/sentence_breaks.h"
#include "player/waveform/wave_geometry.h"

using namespace player;

namespace {

// A window of the given width in pixels at the ratio, starting at start.
WaveformWindow window(int width, int ratio, int start = 0) {
    WaveformWindow w;
    w.graphWidth = width;
    w.wholeWidth = width;
    w.m_nZoomRatio = ratio;
    w.m_nRulerStep = ratio;
    w.countSpan();
    w.setStart(start);
    return w;
}

SentenceBreaks breaks(std::vector<int> starts, std::vector<int> ends) {
    SentenceBreaks b;
    b.assign(std::move(starts), std::move(ends));
    return b;
}

}  // namespace

TEST(WaveGeometry, MappingAndPaging) {
    // 632 pixels at ratio 2: 40 ms a pixel, a span of 25,280 ms, in a 100 s medium.
    const WaveformWindow w = window(632, 2, 30000);
    EXPECT_EQ(w.m_nWindowLen, 25280);
    EXPECT_EQ(w.xOf(30000 + 4000), 100);
    EXPECT_EQ(w.positionAt(100), 34000);
    EXPECT_EQ(w.xOf(30020), 0);  // half a pixel rounds to the even neighbour
    struct Row {
        int position;
        std::optional<int> start;
    } rows[] = {
        {30000 + 25280, std::nullopt},  // at the right edge: no page
        {30000 + 25281, 42641},         // forward: the head in the middle
        {90000, 100000 - 25280},        // near the end: the last window
        {20000, 11573},                 // backward: the head at a third
        {3000, 0},                      // backward near the start
        {40000, std::nullopt},
    };
    for (const Row& row : rows) EXPECT_EQ(w.pagedStart(row.position, 100000), row.start) << row.position;
}

TEST(WaveGeometry, ZoomKeepsTheCurrentPixelAndStopsAtItsLimits) {
    const int length = 600000;
    // Zoom in at ratio 4 with the head 6,000 ms into the window: half the distance.
    WaveformWindow w = window(500, 4, 100000);
    auto in = zoomInPlan(w, 106000, length);
    ASSERT_TRUE(in);
    EXPECT_EQ(in->ratio, 2);
    EXPECT_EQ(in->start, 103000);
    EXPECT_FALSE(in->replaceHead);
    EXPECT_EQ(window(500, 4, 100000).xOf(106000), window(500, 2, 103000).xOf(106000));
    // Ratio 1 does not zoom in; ratio 3 halves to 2 (halves round to even).
    EXPECT_FALSE(zoomInPlan(window(500, 1), 0, length));
    EXPECT_EQ(zoomInPlan(window(500, 3), 0, length)->ratio, 2);
    // Near the end the window is pulled back inside the medium and the head re-placed.
    w = window(500, 4, length - 30000);
    in = zoomInPlan(w, length - 1000, length);
    EXPECT_EQ(in->start, length - 20000);
    EXPECT_TRUE(in->replaceHead);

    // Zoom out doubles the ratio: start = 2 × start − position.
    w = window(500, 2, 100000);
    auto out = zoomOutPlan(w, 105000, length);
    EXPECT_EQ(out->ratio, 4);
    EXPECT_EQ(out->start, 95000);
    EXPECT_FALSE(out->replaceHead);
    // Past the start: 0 and the head re-placed; a window that covers the medium does nothing.
    out = zoomOutPlan(window(500, 2, 1000), 9000, length);
    EXPECT_EQ(out->start, 0);
    EXPECT_TRUE(out->replaceHead);
    EXPECT_FALSE(zoomOutPlan(window(500, 2), 0, 20000));
    // Past the end: the last window, or 0 when the doubled span covers the medium.
    out = zoomOutPlan(window(500, 2, 30000), 30500, 60000);
    EXPECT_EQ(out->start, 20000);
    EXPECT_TRUE(out->replaceHead);
    out = zoomOutPlan(window(500, 2, 10000), 10500, 30000);
    EXPECT_EQ(out->start, 0);
    EXPECT_TRUE(out->replaceHead);
}

TEST(WaveGeometry, TheWholeFileBarPressIsPulledBackSoTheWindowFits) {
    const WaveformWindow w = window(632, 2);  // span 25,280
    // 98 % of a 60 s medium: the window is pulled back to end at the medium's end.
    EXPECT_EQ(wholeBarTarget(w, 619, 60000), 60000 - 25280);
    EXPECT_EQ(wholeBarTarget(w, 316, 60000), 30000);
    EXPECT_EQ(wholeBarTarget(w, 0, 60000), 0);
    // A medium shorter than the window: a beep.
    EXPECT_FALSE(wholeBarTarget(w, 100, 20000));
    // The green box: the window's share of the bar.
    WaveformWindow at = window(632, 2, 30000);
    const BarBox box = wholeBarBox(at, 63200);
    EXPECT_EQ(box.left, 300);
    EXPECT_EQ(box.width, 253);
}

TEST(WaveGeometry, TheRulerMarksWholeSecondsFromTheFirstOneInTheWindow) {
    // 600 pixels at ratio 2: 24 s, a mark every 2 s, twelve steps.
    const WaveformWindow w = window(600, 2, 12300);
    EXPECT_EQ(w.m_nFirstRulerPos, 13000);
    EXPECT_EQ(w.m_nRulerMarkCount, 12);
    const auto marks = rulerMarks(w, 40, true);
    EXPECT_EQ(marks[0].caption, "00:13");
    EXPECT_EQ(marks[1].caption, "00:15");
    EXPECT_EQ(marks[2].caption, "00:17");
    EXPECT_EQ(marks[0].tickX, 17);      // 700 ms into the window
    EXPECT_EQ(marks[0].labelLeft, -2);  // centred on the mark
    EXPECT_EQ(marks[12].tickX, 617);    // the ticks do not drift from their labels
    EXPECT_NEAR(marks[12].labelLeft + 20, marks[12].tickX, 1);
    EXPECT_TRUE(marks[12].visible);
    EXPECT_FALSE(marks[13].visible);
    EXPECT_EQ(marks[40].caption, "01:33");
    // A window starting on a whole second has its first mark at its left edge.
    EXPECT_EQ(rulerMarks(window(600, 2, 60000), 40, true)[0].tickX, 0);
    EXPECT_EQ(rulerMarks(window(600, 2, 60000), 40, true)[0].caption, "01:00");
    // With no medium all 41 are hidden.
    for (const RulerMark& mark : rulerMarks(w, 40, false)) EXPECT_FALSE(mark.visible);
}

TEST(WaveGeometry, TheMarksBarShowsTheSentencesOfTheWindow) {
    // 600 pixels, 40 ms a pixel, from 10 s to 34 s.
    const WaveformWindow w = window(600, 2, 10000);
    const SentenceBreaks b =
        breaks({0, 5000, 12000, 20000, 50000, -1}, {5000, 12000, 20000, 50000, 60000, -1});
    const MarksLayout layout = marksLayout(w, b, 0, 6, 2);
    ASSERT_EQ(layout.boxes.size(), 3u);
    EXPECT_EQ(layout.boxes[0].left, 0);  // began before the window
    EXPECT_EQ(layout.boxes[0].right, 50);
    EXPECT_EQ(layout.boxes[1].left, 50);
    EXPECT_EQ(layout.boxes[1].right, 250);
    EXPECT_EQ(layout.boxes[2].left, 250);  // runs on past the window
    EXPECT_EQ(layout.boxes[2].right, 600);
    EXPECT_EQ(layout.ticks, (std::vector<int>{50, 50, 250, 250}));
    ASSERT_TRUE(layout.currentLine);
    EXPECT_EQ(layout.currentLine->left, 50);
    EXPECT_EQ(layout.currentLine->right, 250);

    // A sentence that covers the whole window is a box across the bar, without ticks.
    const MarksLayout covered = marksLayout(window(600, 2, 21000), b, 0, 6, 3);
    ASSERT_EQ(covered.boxes.size(), 1u);
    EXPECT_EQ(covered.boxes[0].left, 0);
    EXPECT_EQ(covered.boxes[0].right, 600);
    EXPECT_TRUE(covered.ticks.empty());
    EXPECT_TRUE(covered.currentLine);

    // Hits: the first sentence whose span holds the pressed position.
    EXPECT_EQ(marksHit(w, b, 0, 6, 100), 2);  // 14,000 ms
    EXPECT_EQ(marksHit(w, b, 0, 6, 50), 2);   // 12,000 ms: the later sentence's start
    EXPECT_EQ(marksHit(w, b, 0, 6, 0), 1);
    EXPECT_EQ(marksHit(w, b, 3, 6, 100), -1);  // outside the entries searched
    const SentenceBreaks gap = breaks({0, 20000}, {12000, 30000});
    EXPECT_EQ(marksHit(w, gap, 0, 2, 150), -1);  // 16,000 ms lies between them
}
