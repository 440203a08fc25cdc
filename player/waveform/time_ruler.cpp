/*
 * Draws the time labels above the waveform and turns a press on one into a call on the strip.
 * adjust() takes the marks from the strip's window and stores them; painting and hit testing both
 * read that stored array, so a press is matched against the last layout. Painting lays nothing out
 * again, so adjust() has to run whenever the window changes.
 */
#include "time_ruler.h"

#include <QMouseEvent>
#include <QPainter>

#include "libs/common/wave/strip_palette.h"
#include "player/core/player_core.h"
#include "player/waveform/ruler_painting.h"
#include "waveform_strip.h"

namespace player {

namespace {
// Labels stand 4 pixels above the waveform; ticks run from a pixel under the label to its top edge.
constexpr int kLabelGap = 4;
}  // namespace

TimeRuler::TimeRuler(QWidget* parent, WaveformStrip& strip) : QWidget(parent), strip_(strip) {
    setObjectName("lbRuler");
    QFont small = font();
    small.setPixelSize(9);
    setFont(small);
    // Measured after the small font is set, because margin(), the label boxes and the ticks all
    // build on this size.
    labelWidth_ = fontMetrics().horizontalAdvance(QStringLiteral("00:00:00"));
    labelHeight_ = fontMetrics().height();
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

void TimeRuler::setShown(bool shown) {
    if (shown_ == shown) return;
    shown_ = shown;
    update();
}

void TimeRuler::adjust() {
    const bool mediumOpen = strip_.attached() && strip_.core().state().g_nPlayerStatus != kStatusNoFile;
    marks_ = strip_.attached() ? rulerMarks(strip_.core().waveWindow(), labelWidth_, mediumOpen)
                               : std::array<RulerMark, kRulerMarks>{};
    update();
}

// labelLeft counts from the waveform's edge and can be negative, so margin() shifts it into this
// widget: with labels 40 wide, a mark at the window start has labelLeft -20 and its box begins at
// 20.
QRect TimeRuler::labelRect(int i) const {
    return QRect(margin() + marks_[static_cast<std::size_t>(i)].labelLeft, 0, labelWidth_, labelHeight_);
}

void TimeRuler::paintEvent(QPaintEvent*) {
    if (!shown_) return;
    std::vector<RulerLabel> labels;
    for (int i = 0; i < kRulerMarks; ++i) {
        const RulerMark& mark = marks_[static_cast<std::size_t>(i)];
        if (mark.visible) labels.push_back({labelRect(i), mark.caption, margin() + mark.tickX});
    }
    QPainter p(this);
    paintRuler(p, {cvn::wave::strip::kRuler, labelHeight_ + 1, labelHeight_ + kLabelGap - 1}, labels);
}

void TimeRuler::mousePressEvent(QMouseEvent* event) {
    if (!shown_) return;
    for (int i = 0; i < kRulerMarks; ++i)
        if (marks_[static_cast<std::size_t>(i)].visible &&
            labelRect(i).contains(event->position().toPoint())) {
            strip_.lbRuler_Click(i);
            return;
        }
}

}  // namespace player
