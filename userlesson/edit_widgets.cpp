#include "userlesson/edit_widgets.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/ui/dialogs.h"
#include "player/core/player_state.h"
#include "player/waveform/digest_painting.h"
#include "ui/bindings/hxcomm2013.h"
#include "ui/core/time_text.h"
#include "userlesson/editlessonform.h"

namespace userlesson {

namespace {

const QColor kDisabledGround(0xE0, 0xE0, 0xE0);
const QColor kRed(255, 0, 0);
// 105 and 150 twips at 15 twips a pixel.
constexpr int kTopCentreMark = 7;
constexpr int kBottomCentreMark = 10;
// 120 twips.
constexpr int kTickHeight = 8;

}  // namespace

EditWaveBox::EditWaveBox(QWidget* parent, EditLessonForm& form) : QWidget(parent), form_(form) {
    setObjectName("piWaveGraph");
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void EditWaveBox::invalidate() {
    dirty_ = true;
    update();
}

void EditWaveBox::setHead(int x) {
    if (x == headX_) return;
    const int old = headX_;
    headX_ = x;
    update(old, 0, 1, height());
    update(x, 0, 1, height());
}

void EditWaveBox::setMark(bool end, int x, bool shown) {
    int& at = markX_[end ? 1 : 0];
    bool& visible = markShown_[end ? 1 : 0];
    if (at == x && visible == shown) return;
    update(at, 0, 1, height());
    at = x;
    visible = shown;
    update(at, 0, 1, height());
}

void EditWaveBox::setGround(bool enabled) {
    if (enabled == groundEnabled_) return;
    groundEnabled_ = enabled;
    invalidate();
}

void EditWaveBox::render() {
    image_ = QImage(size(), QImage::Format_RGB32);
    image_.fill(groundEnabled_ ? Qt::white : kDisabledGround);
    dirty_ = false;
    if (!form_.m_bLessonOpen) return;
    QPainter p(&image_);
    const int w = width(), h = height();
    const EditView& view = form_.view_;
    if (form_.s_.g_bDigestReady && form_.m_hDigest > 0 && form_.status() != kEditNoSound) {
        ++digestDraws_;
        const int handle = form_.m_hDigest;
        player::paintDigest(p, [&](int canvas) {
            bindings::hxcomm::vcDigestFile_Draw(handle, canvas, h, w, view.windowStart(), view.zoom(), 40);
        });
    }
    p.setPen(kRed);
    p.drawLine(w / 2, 0, w / 2, kTopCentreMark);
    p.drawLine(w / 2, h - 1 - kBottomCentreMark, w / 2, h - 1);
    if (view.endInWindow()) {
        const int x = view.xOf(form_.s_.g_nFileLength);
        p.drawLine(x, 0, x, h - 1);
    }
}

void EditWaveBox::paintEvent(QPaintEvent* event) {
    if (dirty_ || image_.size() != size()) render();
    QPainter p(this);
    p.setClipRegion(event->region());
    p.drawImage(0, 0, image_);
    const QColor colours[2] = {QColor(0, 0, 255), kRed};
    for (int i = 0; i < 2; ++i) {
        if (!markShown_[i]) continue;
        p.setPen(QPen(colours[i], 1, Qt::DashDotDotLine));
        p.drawLine(markX_[i], 0, markX_[i], height() - 1);
    }
    player::paintTapeHead(p, headX_, height());
}

void EditWaveBox::resizeEvent(QResizeEvent*) {
    invalidate();
}

void EditWaveBox::mousePressEvent(QMouseEvent* event) {
    form_.piWaveGraph_MouseDown(qRound(event->position().x()), event->button() == Qt::LeftButton,
                                event->modifiers().testFlag(Qt::ControlModifier));
}

void EditWaveBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) form_.piWaveGraph_DblClick();
}

EditRuler::EditRuler(QWidget* parent, EditLessonForm& form) : QWidget(parent), form_(form) {
    setObjectName("piRuler");
    QFont small = font();
    small.setPointSizeF(6.75);
    setFont(small);
}

QStringList EditRuler::captions() const {
    QStringList out;
    const bool shown = form_.m_bLessonOpen && form_.status() != kEditNoSound;
    const std::vector<RulerTick> ticks = form_.view_.ticks();
    for (int i = 0; i < kRulerLabels; ++i)
        out << (shown && i < static_cast<int>(ticks.size()) && ticks[static_cast<std::size_t>(i)].visible
                    ? vtrmain::FormatTimeMmSs(ticks[static_cast<std::size_t>(i)].time)
                    : QString());
    return out;
}

void EditRuler::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!form_.m_bLessonOpen || form_.status() == kEditNoSound) return;
    const QStringList labels = captions();
    const std::vector<RulerTick> ticks = form_.view_.ticks();
    const int labelWidth = fontMetrics().horizontalAdvance("00:00") + 6;
    p.setPen(Qt::black);
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        if (!ticks[i].visible) continue;
        const int x = boxLeft_ + ticks[i].x;
        p.drawLine(x, height() - kTickHeight, x, height() - 1);
        if (i < static_cast<std::size_t>(labels.size()))
            p.drawText(QRect(x - labelWidth / 2, 2, labelWidth, height() - kTickHeight - 2),
                       Qt::AlignHCenter | Qt::AlignTop, labels[static_cast<int>(i)]);
    }
}

}  // namespace userlesson
