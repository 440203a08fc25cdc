/*
 * Paints the strip's sentences and passes mouse input to its commands. The bar keeps no sentence
 * state: each paint reads the core through the strip and takes its pixel columns from marksLayout,
 * and a press goes out as an x for the commands to interpret. While the strip is not attached,
 * only the ground is painted and the mouse does nothing.
 */
#include "marks_bar.h"

#include <QMouseEvent>
#include <QPainter>

#include "libs/common/wave/strip_palette.h"
#include "player/core/player_core.h"
#include "wave_geometry.h"
#include "waveform_strip.h"

namespace player {

namespace {
using namespace cvn::wave::strip;
// A tick is three lines 8 pixels long; the current sentence's line lies 3 pixels down.
constexpr int kTickLength = 8;
constexpr int kCurrentLineY = 3;
}  // namespace

MarksBar::MarksBar(QWidget* parent, WaveformStrip& strip) : QWidget(parent), strip_(strip) {
    setObjectName("piMark");
    // Qt no longer clears the background, so paintEvent must fill the whole rect before its early
    // returns.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MarksBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kMarksGround);
    if (!strip_.attached()) return;
    const PlayerCore& core = strip_.core();
    if (core.state().g_nPlayerStatus == kStatusNoFile) return;
    const int first = core.policy().firstSentence(core), end = core.policy().sentenceEnd(core);
    if (strip_.config().marksNeedTwoSentences && end - first < 2) return;
    const MarksLayout layout =
        marksLayout(core.waveWindow(), core.breaks(), first, end, core.state().g_nCurSentenceNo);
    // QRect counts both corners as inside: left 50 and right 250 fill 201 columns.
    for (const MarksLayout::Box& box : layout.boxes)
        p.fillRect(QRect(QPoint(box.left, 0), QPoint(box.right, height() - 1)), kSentenceBox);
    p.setPen(kSentenceMarks);
    for (int x : layout.ticks)
        for (int dx = -1; dx <= 1; ++dx) p.drawLine(x + dx, 0, x + dx, kTickLength - 1);
    if (layout.currentLine)
        p.drawLine(layout.currentLine->left, kCurrentLineY, layout.currentLine->right, kCurrentLineY);
}

void MarksBar::mousePressEvent(QMouseEvent* event) {
    if (strip_.attached()) strip_.commands().piMark_MouseDown(qRound(event->position().x()));
}

// Qt delivers the first press before this event, so piMark_MouseDown has already run.
void MarksBar::mouseDoubleClickEvent(QMouseEvent*) {
    if (strip_.attached()) strip_.commands().piMark_DblClick();
}

}  // namespace player
