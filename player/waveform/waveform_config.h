// How a player window configures its sound strip: what its waveform, marks bar
// and whole-file bar answer (the mouse rules) and what its waveform draws
// besides the digest (texts and hints). The main window's, the lesson player's
// and the video player's configurations are here; a window may adjust its copy.
#pragma once

#include <QPoint>
#include <QString>

#include <functional>

#include "wave_mouse.h"

namespace player {

struct WaveformConfig {
    WaveMouseRules mouse;
    // The marks bar answers presses and paints only with two sentences or more (main window).
    bool marksNeedTwoSentences = true;

    // Drawn at (4, 4) while no medium is open; nothing else is drawn then. Empty: nothing.
    QString noMediumText;
    // The hint drawn over the waveform at hintAt while hintShown() says so (asked at every paint).
    QString hintText;
    QPoint hintAt{4, 2};
    std::function<bool()> hintShown;

    static WaveformConfig mainWindow();
    static WaveformConfig lessonPlayer();
    static WaveformConfig videoPlayer();
};

}  // namespace player
