// The time ruler above the waveform: up to 41 labels (mm:ss) centred on whole
// seconds of the window, each with a short tick down to the waveform's top edge.
// A press on a label tells the strip which one.
#pragma once

#include <QWidget>

#include <array>

#include "wave_geometry.h"

namespace player {

class WaveformStrip;

class TimeRuler : public QWidget {
public:
    TimeRuler(QWidget* parent, WaveformStrip& strip);

    // Label size in pixels; the ruler's height is the label's height and 4 pixels.
    int labelWidth() const { return labelWidth_; }
    int labelHeight() const { return labelHeight_; }
    // How far left of the waveform's left edge the ruler starts (labels can stand past both ends).
    int margin() const { return labelWidth_; }

    // ShowRuler: the labels show (as far as the window has marks) or not.
    void setShown(bool shown);
    bool shown() const { return shown_; }
    // The marks as last laid out (for tests and screenshots).
    const std::array<RulerMark, kRulerMarks>& marks() const { return marks_; }
    // Lays the marks out for the present window (AdjustRuler).
    void adjust();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QRect labelRect(int i) const;

    WaveformStrip& strip_;
    int labelWidth_ = 0;
    int labelHeight_ = 0;
    bool shown_ = false;
    std::array<RulerMark, kRulerMarks> marks_;
};

}  // namespace player
