// The pure geometry of a player's sound strip over the core's waveform window:
// zooming with the current position kept at its pixel, the whole-file bar's
// press and green box, the 41 ruler marks, and the marks-bar boxes with their
// hit test. Pixels are logical pixels; design distances are twips / 15.
#pragma once

#include <QString>

#include <array>
#include <optional>
#include <vector>

#include "player/core/waveform_window.h"

namespace player {

class SentenceBreaks;

// --- Zoom ---------------------------------------------------------------------

// A zoom step: the new ratio (the ruler step follows it), the new window start,
// and whether the tape head must be re-placed at the current position (the
// window had to be pulled back inside the medium).
struct ZoomPlan {
    int ratio = 0;
    int start = 0;
    bool replaceHead = false;
};
// Zoom in halves the ratio (nothing below 2); zoom out doubles it (nothing when
// the span already covers the medium).
std::optional<ZoomPlan> zoomInPlan(const WaveformWindow& window, int curPos, int fileLength);
std::optional<ZoomPlan> zoomOutPlan(const WaveformWindow& window, int curPos, int fileLength);

// --- Whole-file bar --------------------------------------------------------------

// The window start a press at pixel x of the whole-file bar asks for: the medium
// position under the press, pulled back so the window fits; nullopt (a beep)
// when the medium is shorter than the window.
std::optional<int> wholeBarTarget(const WaveformWindow& window, int x, int fileLength);
// The green box standing for the window on the whole-file bar: left and width in pixels.
struct BarBox {
    int left = 0;
    int width = 0;
};
BarBox wholeBarBox(const WaveformWindow& window, int fileLength);

// --- Ruler ----------------------------------------------------------------------

inline constexpr int kRulerMarks = 41;
// One ruler mark: its caption (mm:ss), the left of its label and the column of
// its tick, both in pixels from the waveform's left edge.
struct RulerMark {
    QString caption;
    int labelLeft = 0;
    int tickX = 0;
    bool visible = false;
};
// The marks for the present window; labels are labelWidth pixels wide and
// centred on their marks. With no medium every mark is hidden.
std::array<RulerMark, kRulerMarks> rulerMarks(const WaveformWindow& window, int labelWidth, bool mediumOpen);

// --- Marks bar ------------------------------------------------------------------

// What the marks bar draws for the sentences of the window: blue boxes, the
// three-line ticks at breaks inside the window, and the line across the
// current sentence. Pixels of a bar as wide as the waveform.
struct MarksLayout {
    struct Box {
        int left = 0;
        int right = 0;  // inclusive
    };
    std::vector<Box> boxes;
    std::vector<int> ticks;
    std::optional<Box> currentLine;
};
// Sentences first .. end - 1 of the working copy; entries without sound and
// entries with start and end both 0 are skipped. A sentence that covers the
// whole window shows as a box across the bar.
MarksLayout marksLayout(const WaveformWindow& window, const SentenceBreaks& breaks, int first, int end,
                        int current);
// The first sentence first .. end - 1 with sound whose span holds the position
// under pixel x of the marks bar, or -1.
int marksHit(const WaveformWindow& window, const SentenceBreaks& breaks, int first, int end, int x);

}  // namespace player
