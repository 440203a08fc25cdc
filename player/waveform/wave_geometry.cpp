/*
 * Works out zoom steps, bar boxes, ruler marks and hit tests as plain functions of the waveform
 * window. They change nothing they are given: a zoom is tried on a copy of the window and handed
 * back as a plan for the caller to apply. Times become pixels through the window's span and width,
 * and results outside the medium are pulled back or refused.
 */
#include "wave_geometry.h"

#include <algorithm>

#include "player/core/sentence_breaks.h"
#include "ui/core/time_text.h"
#include "ui/core/twips.h"

namespace player {

namespace {

// The window with another ratio (the ruler step follows it) and its span recounted.
WaveformWindow withRatio(const WaveformWindow& window, int ratio) {
    WaveformWindow zoomed = window;
    zoomed.m_nZoomRatio = ratio;
    zoomed.m_nRulerStep = ratio;
    zoomed.countSpan();
    return zoomed;
}

}  // namespace

std::optional<ZoomPlan> zoomInPlan(const WaveformWindow& window, int curPos, int fileLength) {
    if (window.m_nZoomRatio < 2) return std::nullopt;
    const int start = window.m_nWindowStartPos;
    ZoomPlan plan;
    // Half the distance to the current position keeps that position at its pixel.
    plan.start = cvn::roundHalfEven(start + (curPos - start) / 2.0);
    // Halves round to even, so ratio 3 becomes 2, and 2 becomes 1, where zooming in ends. The
    // start moves likewise: from 10000 with the position at 16000 it goes to 13000.
    plan.ratio = cvn::roundHalfEven(window.m_nZoomRatio / 2.0);
    const int span = withRatio(window, plan.ratio).m_nWindowLen;
    if (plan.start + span >= fileLength) {
        plan.start = std::max(0, fileLength - span);
        plan.replaceHead = true;
    }
    return plan;
}

std::optional<ZoomPlan> zoomOutPlan(const WaveformWindow& window, int curPos, int fileLength) {
    if (window.m_nWindowLen >= fileLength) return std::nullopt;
    ZoomPlan plan;
    plan.ratio = window.m_nZoomRatio * 2;
    const int span = withRatio(window, plan.ratio).m_nWindowLen;
    // Doubles the distance from start to position: start 10000 and position 16000 give 4000, so
    // 6000 becomes 12000. With the position at 22000 the result is -2000, which is raised to 0,
    // and the head needs placing again.
    plan.start = 2 * window.m_nWindowStartPos - curPos;
    if (plan.start < 0) {
        plan.start = 0;
        plan.replaceHead = true;
    } else if (plan.start + span >= fileLength) {
        plan.start = std::max(0, fileLength - span);
        plan.replaceHead = true;
    }
    return plan;
}

std::optional<int> wholeBarTarget(const WaveformWindow& window, int x, int fileLength) {
    if (window.wholeWidth <= 0 || fileLength <= 0) return std::nullopt;
    int target = cvn::roundHalfEven(double(fileLength) * x / window.wholeWidth);
    // For a medium of 120000, a window of 24000 and a bar 600 wide, x 550 gives 110000 and is
    // pulled back to 96000. A medium of 20000 ends at -4000 here, which the next check refuses, so
    // the order of the two matters.
    if (target + window.m_nWindowLen > fileLength) target = fileLength - window.m_nWindowLen;
    if (target < 0) return std::nullopt;
    return target;
}

BarBox wholeBarBox(const WaveformWindow& window, int fileLength) {
    if (fileLength <= 0) return {};
    BarBox box;
    box.left = cvn::roundHalfEven(double(window.m_nWindowStartPos) / fileLength * window.wholeWidth);
    box.width = cvn::roundHalfEven(double(window.m_nWindowLen) / fileLength * window.wholeWidth);
    return box;
}

// With a 600 pixel graph, labels 40 wide, a span of 24000 and steps of 2000 from the window start,
// a is 300 and b is 750 twips. Mark 3 then gets labelLeft 130 and tickX 150, the middle of its
// label.
std::array<RulerMark, kRulerMarks> rulerMarks(const WaveformWindow& window, int labelWidth, bool mediumOpen) {
    std::array<RulerMark, kRulerMarks> marks;
    if (!mediumOpen || window.m_nWindowLen <= 0) return marks;
    // Places are worked out in design twips and turned into pixels once, so the
    // ticks, which step by a rounded distance, do not drift from their labels.
    const double width = cvn::pixelsToTwips(window.graphWidth);
    const double halfLabel = cvn::pixelsToTwips(labelWidth) / 2.0;
    const double len = window.m_nWindowLen;
    const int step = window.m_nRulerStep * 1000;
    const int a =
        cvn::roundHalfEven((window.m_nFirstRulerPos - window.m_nWindowStartPos) / len * width + halfLabel);
    const int b = cvn::roundHalfEven(step / len * width);
    for (int i = 0; i < kRulerMarks; ++i) {
        RulerMark& mark = marks[static_cast<std::size_t>(i)];
        const int at = window.m_nFirstRulerPos + i * step;
        mark.caption = vtrmain::FormatTimeMmSs(at);
        mark.labelLeft = cvn::twipsToPixels((at - window.m_nWindowStartPos) / len * width - halfLabel);
        mark.tickX = cvn::twipsToPixels(a + double(b) * i - halfLabel);
        // The count is that of the steps, so a count of 12 shows marks 0 to 12, thirteen in all.
        mark.visible = i <= window.m_nRulerMarkCount;
    }
    return marks;
}

MarksLayout marksLayout(const WaveformWindow& window, const SentenceBreaks& breaks, int first, int end,
                        int current) {
    MarksLayout layout;
    const int windowEnd = window.m_nWindowStartPos + window.m_nWindowLen;
    const int last = std::min(end, breaks.size());
    for (int i = std::max(0, first); i < last; ++i) {
        const int s = breaks.start(i), e = breaks.end(i);
        if (s == -1 || (s == 0 && e == 0)) continue;
        const bool startIn = window.contains(s), endIn = window.contains(e);
        // A sentence that begins before the window and ends after it covers it all.
        const bool covers = s < window.m_nWindowStartPos && e >= windowEnd;
        if (!startIn && !endIn && !covers) continue;
        // An end outside the window is cut at the bar's edge. In a 600 pixel window from 10000 to
        // 34000, a sentence from 30000 to 35000 gets a box from 500 to 600 and a tick at 500 only.
        MarksLayout::Box box{startIn ? window.xOf(s) : 0, endIn ? window.xOf(e) : window.graphWidth};
        layout.boxes.push_back(box);
        if (startIn) layout.ticks.push_back(box.left);
        if (endIn) layout.ticks.push_back(box.right);
        if (i == current) layout.currentLine = box;
    }
    return layout;
}

int marksHit(const WaveformWindow& window, const SentenceBreaks& breaks, int first, int end, int x) {
    const int p = window.positionAt(x);
    const int last = std::min(end, breaks.size());
    // The end is exclusive, so a press exactly on a break shared by two sentences picks the later
    // one. The bounds keep the index inside the breaks even if first is negative or end is too
    // large.
    for (int i = std::max(0, first); i < last; ++i)
        if (breaks.hasSound(i) && breaks.start(i) <= p && p < breaks.end(i)) return i;
    return -1;
}

}  // namespace player
