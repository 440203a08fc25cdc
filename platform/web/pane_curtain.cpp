#include "pane_curtain.h"

#include <QEvent>
#include <QImage>
#include <QPainter>

#include <cstdlib>

namespace platform::web {

PaneCurtain::PaneCurtain(QWidget* pane) : QWidget(pane) {
    // A page that is ready takes the learner's clicks while its first frame is drawn.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    pane->installEventFilter(this);
}

bool PaneCurtain::eventFilter(QObject* watched, QEvent* event) {
    // The curtain covers the whole pane at every size.
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return false;
}

void PaneCurtain::setGround(const QColor& colour, const QPixmap& tile) {
    colour_ = colour;
    tile_ = tile;
    tileImage_ = QImage();
    if (colour_.isValid() && !tile_.isNull()) {
        tileImage_ = QImage(tile_.size(), QImage::Format_RGB32);
        tileImage_.fill(colour_);
        QPainter(&tileImage_).drawPixmap(0, 0, tile_);
    }
    if (isVisible()) update();
}

bool PaneCurtain::showsTheTile(const QImage& picture) const {
    if (tileImage_.isNull() || picture.isNull()) return true;
    const QRgb bare = colour_.rgb();
    auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 &&
               std::abs(qBlue(a) - qBlue(b)) <= 2;
    };
    // Points on a grid where the tile differs from the colour: the page shows the
    // tile when most of them do not show the bare colour (text covers a few).
    constexpr int kSteps = 32;
    int covered = 0, bareThere = 0;
    for (int i = 0; i < kSteps; ++i)
        for (int k = 0; k < kSteps; ++k) {
            const int x = picture.width() * i / kSteps, y = picture.height() * k / kSteps;
            if (near(tileImage_.pixel(x % tileImage_.width(), y % tileImage_.height()), bare)) continue;
            ++covered;
            if (near(picture.pixel(x, y), bare)) ++bareThere;
        }
    return bareThere * 2 <= covered;
}

void PaneCurtain::coverWith(const QPixmap& picture) {
    picture_ = picture;
    cover();
}

void PaneCurtain::coverWithGround() {
    picture_ = QPixmap();
    cover();
}

void PaneCurtain::cover() {
    covering_ = true;
    setGeometry(parentWidget()->rect());
    raise();
    show();
    update();
}

void PaneCurtain::lift() {
    covering_ = false;
    picture_ = QPixmap();
    hide();
}

void PaneCurtain::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (colour_.isValid()) painter.fillRect(rect(), colour_);
    if (!tile_.isNull()) painter.drawTiledPixmap(rect(), tile_);
    if (!picture_.isNull()) painter.drawPixmap(0, 0, picture_);
}

}  // namespace platform::web
