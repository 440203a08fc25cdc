// The status line of a player window as geometry: its labels left to right, each at
// the left the window gives it unless the text of the label before would reach it,
// and at least as wide as its text; and the repeat span's text in the waveform's
// corner, where the lesson and video windows show it.
#pragma once

#include <QRect>
#include <QSize>

#include <vector>

namespace player {

struct StatusLabelPlace {
    QRect designed;     // the label's place as designed
    int textWidth = 0;  // what its text needs, margins included
};

// The labels' places in the order given, no text closer than gap to the one before.
std::vector<QRect> flowStatusLine(const std::vector<StatusLabelPlace>& labels, int gap);

// A text of textSize in the top right corner of a waveform of waveSize, a little
// away from its edges, and centred in a waveform barely higher than the text.
QRect repeatStatusInWave(const QSize& waveSize, const QSize& textSize);

}  // namespace player
