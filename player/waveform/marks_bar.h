// The marks bar under the waveform: the sentences that fall into the window as
// blue boxes with yellow ticks at their breaks and a line across the current
// one; a press chooses a sentence, a double click plays it.
#pragma once

#include <QWidget>

namespace player {

class WaveformStrip;

class MarksBar : public QWidget {
public:
    MarksBar(QWidget* parent, WaveformStrip& strip);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    WaveformStrip& strip_;
};

}  // namespace player
