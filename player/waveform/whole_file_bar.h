// The whole-file bar: the whole medium, with the part the waveform window shows
// in green and the small tape head; a press moves the window there.
#pragma once

#include <QWidget>

#include "libs/common/wave/strip_palette.h"

namespace player {

class WaveformStrip;

class WholeFileBar : public QWidget {
public:
    WholeFileBar(QWidget* parent, WaveformStrip& strip);

    // The small head, moved only when its pixel column changes.
    void moveHead(int x);
    int headX() const { return headX_; }
    void setGround(const QColor& ground);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    WaveformStrip& strip_;
    QColor ground_ = cvn::wave::strip::kGround;
    int headX_ = 0;
};

}  // namespace player
