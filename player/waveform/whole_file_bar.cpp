/*
 * Paints the whole-file bar in layers from the strip's core: the ground, the box for the part in
 * the waveform window, then the tape head. A press is passed to the strip's commands as a pixel
 * column; before the strip is attached the bar ignores presses and paints no box.
 */
#include "whole_file_bar.h"

#include <QMouseEvent>
#include <QPainter>

#include "libs/common/wave/strip_palette.h"
#include "player/core/player_core.h"
#include "player/waveform/digest_painting.h"
#include "wave_geometry.h"
#include "waveform_strip.h"

namespace player {

WholeFileBar::WholeFileBar(QWidget* parent, WaveformStrip& strip) : QWidget(parent), strip_(strip) {
    setObjectName("piWholeProc");
    // Qt then clears nothing beforehand, so paintEvent must fill the whole rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void WholeFileBar::moveHead(int x) {
    if (x == headX_) return;
    // The old column is marked before headX_ changes, or the old head would stay on screen.
    update(QRect(headX_, 0, 1, height()));
    headX_ = x;
    update(QRect(x, 0, 1, height()));
}

void WholeFileBar::setGround(const QColor& ground) {
    ground_ = ground;
    update();
}

void WholeFileBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), ground_);
    if (strip_.attached()) {
        const PlayerState& s = strip_.core().state();
        // The box is placed in relation to the file length, so a length of 0 gets none.
        if (s.g_nFileLength > 0 && s.g_nPlayerStatus != kStatusNoFile) {
            const BarBox box = wholeBarBox(strip_.core().waveWindow(), s.g_nFileLength);
            p.fillRect(box.left, 0, box.width, height(), cvn::wave::strip::kWholeFileBox);
        }
    }
    paintTapeHead(p, headX_, height());
}

void WholeFileBar::mousePressEvent(QMouseEvent* event) {
    if (strip_.attached()) strip_.commands().piWholeProc_MouseDown(qRound(event->position().x()));
}

}  // namespace player
