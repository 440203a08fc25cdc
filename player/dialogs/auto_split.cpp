/*
 * Converts between the splitting dialog's pixels, milliseconds, levels and texts. The functions
 * keep no state: the dialog passes in the pane's size, start and span, and gets back numbers to
 * draw, store or play.
 */
#include "auto_split.h"

#include <algorithm>

#include "libs/common/wave/digest_scale.h"
#include "player/core/waveform_window.h"
#include "ui/core/time_text.h"

namespace auto_split {

using cvn::roundHalfEven;

int clampLevel(int level) {
    return std::clamp(level, kLevelMin, kLevelMax);
}

int clampSilence(int ms) {
    return std::clamp(ms, kSilenceMin, kSilenceMax);
}

QString storedNumber(int value) {
    return " " + QString::number(value);
}

QString silenceAtLoad(int ms) {
    return QString::number(ms / 1000.0, 'f', 1);
}

QString silenceText(int ms) {
    return QString::number(ms / 1000.0);
}

int silenceSteps(int ms) {
    // 400 ms are 10 steps of 40 ms.
    return roundHalfEven(ms / double(cvn::wave::kDigestStepMs));
}

int previewSpan(int paneWidth) {
    return cvn::wave::stripSpanMs(paneWidth);
}

int scrollMaximum(int fileLength, int span) {
    // A medium of 60000 ms and a span of 10040 give 49.96, so the bar ends at 50.
    return std::max(0, roundHalfEven((fileLength - span) / 1000.0));
}

int positionAt(int start, int span, int x, int paneWidth) {
    return paneWidth > 0 ? roundHalfEven(start + double(span) * x / paneWidth) : start;
}

int levelLineY(int level, int paneHeight) {
    const int half = paneHeight / 2;
    // In a pane 158 high, half is 79; level 7 lies 79 × 7 / 128 = 4 pixels above the middle, at
    // 75.
    return half - half * level / 128;
}

std::optional<int> levelAt(int y, int paneHeight) {
    const int half = paneHeight / 2;
    if (y > half || half <= 0) return std::nullopt;
    return roundHalfEven(double(half - y) / half * 128);
}

std::array<QString, 11> ruleCaptions(int start, int span) {
    std::array<QString, 11> captions;
    for (int i = 0; i < 11; ++i)
        captions[static_cast<std::size_t>(i)] =
            vtrmain::FormatTimeMmSsD(roundHalfEven(start + span / 10.0 * i));
    return captions;
}

std::optional<int> previewEnd(int pos, int previewSeconds, int fileLength) {
    int end = pos + previewSeconds * 1000;
    // From 59000, 3 seconds in a medium of 60000 end at 59998.
    if (end > fileLength) end = fileLength - 2;
    if (end == fileLength || end <= pos) return std::nullopt;
    return end;
}

}  // namespace auto_split
