// The waveform window of a player: which stretch of the medium the waveform
// shows (start, span, zoom), where positions fall in pixels, and how the window
// pages when the tape head leaves it. One pixel of the waveform is 20 × ratio ms.
#pragma once

#include "ui/core/rounding.h"

#include <optional>

namespace player {

class WaveformWindow {
public:
    int m_nWindowStartPos = 0;  // position at the left edge
    int m_nWindowLen = 0;       // span in ms
    int m_nZoomRatio = 2;       // one pixel = 20 × ratio ms
    int m_nRulerStep = 2;       // seconds between ruler marks
    int m_nFirstRulerPos = 0;   // the window start rounded up to a whole second
    int m_nRulerMarkCount = 0;
    int graphWidth = 0;  // width of the waveform in pixels
    int wholeWidth = 0;  // width of the whole-file bar in pixels
    // Where the repeat lines stand (positions), set when the core places them.
    int segStartLinePos = 0;
    int segEndLinePos = 0;

    // CountWindowWidth's span and mark count for the current width and ratio.
    void countSpan();
    // The window start that keeps the window inside a medium of this length
    // after countSpan; nullopt when the window may stay where it is.
    std::optional<int> startInsideMedium(int fileLength) const;
    // The start of a new window for a tape head at position outside the window
    // (never below 0); nullopt when the head is inside (a position at start + span does not page).
    std::optional<int> pagedStart(int position, int fileLength) const;
    // Makes start the window start and rounds the first ruler mark up to a whole second.
    void setStart(int start);
    bool contains(int position) const;

    // Pixel column of a position in the waveform, and the position at a column.
    int xOf(int position) const;
    int positionAt(int x) const;
    // Pixel column of a position on the whole-file bar.
    int wholeXOf(int position, int fileLength) const;
};

}  // namespace player
