#include "wave_graph_pane.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "platform/canvas.h"
#include "player/core/player_core.h"
#include "player/waveform/digest_painting.h"
#include "waveform_strip.h"

namespace player {

namespace {
const QColor kRed(255, 0, 0);
const QColor kDisabledGround(0xE0, 0xE0, 0xE0);
// The centre marks: 4 pixels from the top edge, 7 from the bottom edge.
constexpr int kTopMark = 4;
constexpr int kBottomMark = 7;

MouseButton buttonOf(const QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) return MouseButton::Left;
    if (event->button() == Qt::RightButton) return MouseButton::Right;
    return MouseButton::Middle;
}
}  // namespace

WaveGraphPane::WaveGraphPane(QWidget* parent, WaveformStrip& strip) : QWidget(parent), strip_(strip) {
    setObjectName("piWaveGraph");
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
    const QColor ground = enabled ? QColor(Qt::white) : kDisabledGround;
    if (ground == ground_) return false;
    ground_ = ground;
    invalidate();
    return true;
}

void WaveGraphPane::render() {
    dirty_ = false;
    if (image_.size() != size()) image_ = QImage(size(), QImage::Format_RGB32);
    image_.fill(ground_);
    if (!strip_.attached()) return;
    const PlayerCore& core = strip_.core();
    const WaveformConfig& config = strip_.config();
    const PlayerState& s = core.state();
    const WaveformWindow& w = core.waveWindow();
    QPainter p(&image_);
    const int h = height();
    if (s.g_nPlayerStatus == kStatusNoFile && !config.noMediumText.isEmpty()) {
        p.setPen(Qt::black);
        p.drawText(4, 4 + p.fontMetrics().ascent(), config.noMediumText);
        return;
    }
    const bool mediumOpen = s.g_nPlayerStatus != kStatusNoFile;
    if (mediumOpen && strip_.hasDigest()) {
        paintDigest(p, [&](int canvas) {
            strip_.digestDrawer()(canvas, h, width(), w.m_nWindowStartPos, w.m_nZoomRatio, kDigestStepMs);
        });
    }
    if (!config.hintText.isEmpty() && config.hintShown && config.hintShown()) {
        p.setPen(Qt::black);
        p.drawText(config.hintAt.x(), config.hintAt.y() + p.fontMetrics().ascent(), config.hintText);
    }
    p.setPen(kRed);
    const int mid = width() / 2;
    p.drawLine(mid, 0, mid, kTopMark - 1);
    p.drawLine(mid, h - kBottomMark, mid, h - 1);
    // The medium ends inside the window: a red line where it ends.
    if (mediumOpen && s.g_nFileLength < w.m_nWindowStartPos + w.m_nWindowLen) {
        const int x = w.xOf(s.g_nFileLength);
        p.drawLine(x, 0, x, h - 1);
    }
}

void WaveGraphPane::paintEvent(QPaintEvent* event) {
    if (dirty_ || image_.size() != size()) render();
    QPainter p(this);
    int columns = 0;
    for (const QRect& r : event->region()) {
        p.drawImage(r.topLeft(), image_, r);
        columns += r.width();
    }
    lastPaintedColumns_ = columns;
    const int h = height();
    // The repeat lines: the start blue, the end red, dash-dot-dot.
    const QColor colours[2] = {QColor(0, 0, 255), kRed};
    for (int i = 0; i < 2; ++i) {
        if (!lineShown_[i]) continue;
        p.setPen(QPen(colours[i], 1, Qt::DashDotDotLine));
        p.drawLine(lineX_[i], 0, lineX_[i], h - 1);
    }
    // The tape head inverts what lies under it.
    paintTapeHead(p, headX_, h);
}

void WaveGraphPane::resizeEvent(QResizeEvent*) {
    dirty_ = true;
}

void WaveGraphPane::mousePressEvent(QMouseEvent* event) {
    if (!strip_.attached()) return;
    strip_.commands().piWaveGraph_MouseDown(buttonOf(event), event->modifiers().testFlag(Qt::ControlModifier),
                                            qRound(event->position().x()));
}

void WaveGraphPane::mouseDoubleClickEvent(QMouseEvent*) {
    if (strip_.attached()) strip_.commands().piWaveGraph_DblClick();
}

}  // namespace player
