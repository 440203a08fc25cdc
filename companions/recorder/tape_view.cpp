/*
 * Draws the tape as a bar with a head marker, with tick marks and time labels below it, and
 * reports mouse actions on the bar through callbacks. Positions are handled in twips and converted
 * to pixels only when something is placed or drawn. The constructor creates the labels without
 * placing them, so ArrangeLbRule has to be called before the ruler looks right.
 */
#include "tape_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include "libs/common/wave/strip_palette.h"
#include "recorder_session.h"

namespace recorder {

namespace {

using namespace cvn::wave::strip;

int px(int twips) {
    return cvn::twipsToPixels(twips);
}

// The head: a small red triangle pointing down.
class HeadMarker : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(kTapeHeadMarker);
        painter.setPen(Qt::NoPen);
        painter.drawPolygon(QPolygon({{0, 0}, {width(), 0}, {width() / 2, height()}}));
        // The stem keeps the centre visible down to the bottom, where the triangle narrows to a
        // point; at width 9 it covers columns 3 and 4.
        painter.fillRect(width() / 2 - 1, 0, 2, height(), kTapeHeadMarker);
    }
};

}  // namespace

TapeBar::TapeBar(QWidget* parent) : QWidget(parent) {
    // Without this the bar would not paint the background colour that setWhite puts in its
    // palette.
    setAutoFillBackground(true);
    setToolTip(QString::fromUtf8("播放进度条，点击可相当于进、倒磁带"));
}

void TapeBar::mousePressEvent(QMouseEvent* event) {
    // Only the left button counts, and the pixel position is handed on in twips, the unit
    // tapeClick works in.
    if (onMouseDown && event->button() == Qt::LeftButton)
        onMouseDown(static_cast<int>(event->position().x()) * kTwipsPerPixel);
}

// Qt sends a normal press before the double click, so onMouseDown has already run for the first
// click.
void TapeBar::mouseDoubleClickEvent(QMouseEvent*) {
    if (onDoubleClick) onDoubleClick();
}

TapeView::TapeView(QWidget* parent) : QWidget(parent) {
    setObjectName("piSlider");
    setAutoFillBackground(true);
    QPalette dark = palette();
    dark.setColor(QPalette::Window, kTapeBody);
    dark.setColor(QPalette::WindowText, kTapeTicks);
    setPalette(dark);
    setFixedSize(620, 74);
    piFile_ = new TapeBar(this);
    piFile_->setObjectName("piFile");
    // The 30 pixels left free on either side hold the outer labels, which are 48 wide and reach 24
    // past the ends of the bar.
    piFile_->setGeometry(30, 10, 560, 24);
    // As a child of the bar, the head is positioned from the bar's left edge and clipped at its
    // borders.
    imgArrow_ = new HeadMarker(piFile_);
    imgArrow_->setObjectName("imgArrow");
    imgArrow_->resize(9, 24);
    for (std::size_t i = 0; i < lbWindowRule_.size(); ++i) {
        auto* label = new QLabel("00:00:0", this);
        label->setObjectName("lbWindowRule");
        label->setAlignment(Qt::AlignCenter);
        QFont small = label->font();
        small.setPointSizeF(7.5);
        label->setFont(small);
        label->resize(48, 14);
        lbWindowRule_[i] = label;
    }
    setWhite(false);
    setHeadLeft(-30);
}

void TapeView::setWhite(bool white) {
    QPalette p = piFile_->palette();
    p.setColor(QPalette::Window, white ? kGround : kDisabledGround);
    piFile_->setPalette(p);
}

void TapeView::setHeadLeft(int leftTwips) {
    headLeft_ = leftTwips;
    // The head's centre is 30 twips right of its left edge.
    imgArrow_->move(px(leftTwips + 30) - imgArrow_->width() / 2, 0);
}

void TapeView::setRulerTexts(const QStringList& texts) {
    // Surplus texts are ignored, and labels without a text keep their old one.
    for (std::size_t i = 0; i < lbWindowRule_.size() && static_cast<int>(i) < texts.size(); ++i)
        lbWindowRule_[i]->setText(texts[static_cast<int>(i)]);
}

void TapeView::ArrangeLbRule() {
    const int width = piFile_->width() * kTwipsPerPixel;
    // For the 560-pixel bar a step is worth 56 pixels. paintEvent repeats this calculation for the
    // ticks, so both must change together or the labels drift away from their marks.
    const int step = cvn::roundHalfEven(width / 10.0);
    const int left = piFile_->x() * kTwipsPerPixel,
              bottom = (piFile_->y() + piFile_->height()) * kTwipsPerPixel;
    for (std::size_t i = 0; i < lbWindowRule_.size(); ++i) {
        QLabel* label = lbWindowRule_[i];
        const int labelWidth = label->width() * kTwipsPerPixel;
        // Half the label's width is taken off to centre it on its tick, and the extra 4 pixels
        // leave a gap below the tick, which ends at 2.
        label->move(px(left + step * static_cast<int>(i) - labelWidth / 2), px(bottom + 60) + 4);
    }
}

void TapeView::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(kTapeTicks);
    const int width = piFile_->width() * kTwipsPerPixel;
    const int step = cvn::roundHalfEven(width / 10.0);
    const int left = piFile_->x() * kTwipsPerPixel,
              bottom = (piFile_->y() + piFile_->height()) * kTwipsPerPixel;
    for (int i = 0; i <= 10; ++i) {
        const int x = px(left + step * i);
        painter.drawLine(x, px(bottom), x, px(bottom + 60) + 2);
    }
}

}  // namespace recorder
