/*
 * Does the arithmetic that ties the visible stretch of a medium to pixels. countSpan sets the span
 * that paging and the conversions inside the window read, so it has to run first after a change of
 * width or zoom. startInsideMedium and pagedStart only propose a start; setStart stores it.
 */
#include "waveform_window.h"

#include <algorithm>
#include <cmath>

#include "libs/common/wave/digest_scale.h"

namespace player {

void WaveformWindow::countSpan() {
    m_nWindowLen = cvn::wave::stripSpanMs(graphWidth, m_nZoomRatio);
    m_nRulerMarkCount = m_nRulerStep > 0 ? m_nWindowLen / (m_nRulerStep * 1000) : 0;
}

std::optional<int> WaveformWindow::startInsideMedium(int fileLength) const {
    if (fileLength >= m_nWindowStartPos + m_nWindowLen) return std::nullopt;
    const int start = fileLength - m_nWindowLen;
    return start < 1 ? 0 : start;
}

// With a span of 20000 in a medium of 100000, a head at 20001 moves the start from 0 to 10001, and
// one at 95000 takes the last start, 80000. Going back from there to 50000 gives 43333.
std::optional<int> WaveformWindow::pagedStart(int position, int fileLength) const {
    if (position > m_nWindowStartPos + m_nWindowLen) {
        // The head goes to the middle of the new window, or the last window is taken.
        if (position + m_nWindowLen / 2.0 >= fileLength) return std::max(0, fileLength - m_nWindowLen);
        return cvn::roundHalfEven(position - m_nWindowLen / 2.0);
    }
    if (position < m_nWindowStartPos) {
        // The head goes to a third of the new window.
        const double start = position - m_nWindowLen / 3.0;
        return start > 0 ? cvn::roundHalfEven(start) : 0;
    }
    return std::nullopt;
}

void WaveformWindow::setStart(int start) {
    m_nWindowStartPos = start;
    // A start of 2500 puts the first mark at 3000; 4000 stays 4000.
    m_nFirstRulerPos = start % 1000 == 0 ? start : (start / 1000) * 1000 + 1000;
}

bool WaveformWindow::contains(int position) const {
    return m_nWindowStartPos <= position && position < m_nWindowStartPos + m_nWindowLen;
}

int WaveformWindow::xOf(int position) const {
    if (m_nWindowLen <= 0) return 0;
    return cvn::roundHalfEven(double(position - m_nWindowStartPos) / m_nWindowLen * graphWidth);
}

int WaveformWindow::positionAt(int x) const {
    if (graphWidth <= 0) return m_nWindowStartPos;
    return cvn::roundHalfEven(double(m_nWindowLen) * x / graphWidth + m_nWindowStartPos);
}

int WaveformWindow::wholeXOf(int position, int fileLength) const {
    if (fileLength <= 0) return 0;
    return cvn::roundHalfEven(double(position) / fileLength * wholeWidth);
}

}  // namespace player
