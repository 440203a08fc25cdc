/*
 * Shows the waveform from a cached image and lays the moving parts over it. render() fills the
 * image with ground, digest, hint, centre marks and end line, and runs only when the pane is dirty
 * or its size has changed. The repeat lines and the tape head are never in the image, so moving
 * them only needs their old and new columns copied afresh. Presses go to the source unjudged.
 */
#include "wave_graph_pane.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "libs/common/wave/strip_palette.h"
#include "player/waveform/digest_painting.h"

namespace player {

namespace {

using namespace cvn::wave::strip;

MouseButton buttonOf(const QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) return MouseButton::Left;
    if (event->button() == Qt::RightButton) return MouseButton::Right;
    return MouseButton::Middle;
}
}  // namespace

WaveGraphPane::WaveGraphPane(QWidget* parent, WavePaneSource& source, WavePaneLook look)
    : QWidget(parent), source_(source), look_(look), ground_(kGround) {
    setObjectName("piWaveGraph");
    // Qt then skips clearing the background, so paintEvent has to cover the whole exposed region,
    // which the image copy does.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void WaveGraphPane::invalidate() {
    dirty_ = true;
    update();
}

void WaveGraphPane::updateColumn(int x) {
    update(QRect(x, 0, 1, height()));
}

void WaveGraphPane::moveHead(int x) {
    if (x == headX_) return;
    updateColumn(headX_);
    headX_ = x;
    updateColumn(x);
}

void WaveGraphPane::moveRepeatLines(int startX, int endX) {
    const int xs[2] = {startX, endX};
    for (int i = 0; i < 2; ++i) {
        if (xs[i] == lineX_[i]) continue;
        if (lineShown_[i]) updateColumn(lineX_[i]);
        // Stored even for a hidden line, so that showRepeatLine can later bring it up at the right
        // column.
        lineX_[i] = xs[i];
        if (lineShown_[i]) updateColumn(xs[i]);
    }
}

void WaveGraphPane::showRepeatLine(bool end, bool visible) {
    const int i = end ? 1 : 0;
    if (lineShown_[i] == visible) return;
    lineShown_[i] = visible;
    updateColumn(lineX_[i]);
}

bool WaveGraphPane::setGround(bool enabled) {
    const QColor ground = enabled ? kGround : kDisabledGround;
    if (ground == ground_) return false;
    ground_ = ground;
    // The ground is part of the cached image, so a new colour needs a full render, not just an
    // update.
    invalidate();
    return true;
}

void WaveGraphPane::render() {
    // Cleared before the source is asked, so an invalidate() made during the drawing is kept for
    // the next paint.
    dirty_ = false;
    if (image_.size() != size()) image_ = QImage(size(), QImage::Format_RGB32);
    image_.fill(ground_);
    const WavePicture picture = source_.picture();
    if (!picture.drawn) return;
    QPainter p(&image_);
    const int h = height();
    // A placeholder stands alone on the ground: digest, hint, centre marks and end line are all
    // left out.
    if (!picture.placeholder.isEmpty()) {
        p.setPen(kText);
        p.drawText(4, 4 + p.fontMetrics().ascent(), picture.placeholder);
        return;
    }
    if (picture.digest) paintDigest(p, [&](int canvas) { picture.digest(canvas, h, width()); });
    if (!picture.hint.isEmpty()) {
        p.setPen(kText);
        p.drawText(picture.hintAt.x(), picture.hintAt.y() + p.fontMetrics().ascent(), picture.hint);
    }
    p.setPen(kCentreMark);
    const int mid = width() / 2;
    p.drawLine(mid, 0, mid, look_.topMark - 1);
    // Both ends of a line are drawn, hence the - 1: with height 51 and a bottom mark of 5, rows 46
    // to 50 are filled.
    p.drawLine(mid, h - look_.bottomMark, mid, h - 1);
    if (picture.endX) {
        p.setPen(kEndLine);
        p.drawLine(*picture.endX, 0, *picture.endX, h - 1);
    }
}

void WaveGraphPane::paintEvent(QPaintEvent* event) {
    if (dirty_ || image_.size() != size()) render();
    QPainter p(this);
    int columns = 0;
    // Restoring the image first wipes the old lines and head from the exposed columns. The head
    // inverts what it covers, so drawing it again over unrestored pixels would cancel it.
    for (const QRect& r : event->region()) {
        p.drawImage(r.topLeft(), image_, r);
        columns += r.width();
    }
    lastPaintedColumns_ = columns;
    const int h = height();
    // The span lines, dash-dot-dot.
    const QColor colours[2] = {kSpanStart, kSpanEnd};
    for (int i = 0; i < 2; ++i) {
        if (!lineShown_[i]) continue;
        p.setPen(QPen(colours[i], 1, Qt::DashDotDotLine));
        // Drawn over the full height even if only part is exposed, so the dashes keep their places
        // between paints.
        p.drawLine(lineX_[i], 0, lineX_[i], h - 1);
    }
    // The tape head inverts what lies under it.
    paintTapeHead(p, headX_, h);
}

void WaveGraphPane::resizeEvent(QResizeEvent*) {
    dirty_ = true;
}

void WaveGraphPane::mousePressEvent(QMouseEvent* event) {
    source_.pressed(buttonOf(event), event->modifiers().testFlag(Qt::ControlModifier),
                    qRound(event->position().x()));
}

void WaveGraphPane::mouseDoubleClickEvent(QMouseEvent* event) {
    source_.doubleClicked(buttonOf(event));
}

}  // namespace player
