#include "pane_curtain.h"

#include <QEvent>
#include <QPainter>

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
    if (isVisible()) update();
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
