/*
 * Frames a window with child labels: a first picture for each edge, as many repeats as the current
 * size needs, and three corner pieces on top. The constructor picks the pictures and makes the
 * first labels but leaves them unpositioned, so place() has to run once afterwards and again after
 * each resize. place() asks edgeCopies() how many repeats an edge needs and gets missing ones from
 * tile(). The labels are children of the window, which deletes them, so the window must outlive
 * this object.
 */
#include "exercises/cloze/edge_tiles.h"

#include <QLabel>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace cloze {

namespace {

constexpr int kThickness = 3;
constexpr int kLength = 40;

QPixmap plainStrip(QSize size, const QColor& colour) {
    QPixmap strip(size);
    strip.fill(colour);
    return strip;
}

}  // namespace

int edgeCopies(int windowExtent, int firstOffset, int tileExtent) {
    if (tileExtent <= 0) return 0;
    // For a window 200 high, an offset of 20 and pictures of 40, (200 - 20 - 40) / 40 gives 3, and
    // the extra one makes 4: the last copy spans 180 to 220 and covers the end. The max keeps a
    // window shorter than its first picture from giving a negative count.
    const int whole = std::max(0, (windowExtent - firstOffset - tileExtent) / tileExtent);
    return std::min(whole + 1, kMaxEdgeCopies);
}

EdgeTiles::EdgeTiles(QWidget* window, int top, const std::function<QPixmap(const QString&)>& picture)
    : window_(window), top_(top) {
    const QColor colour = window->palette().color(QPalette::Highlight).darker(120);
    const char* names[] = {"ImgLeft", "ImgRight", "ImgTop", "ImgDown"};
    for (int edge = Left; edge <= Down; ++edge) {
        QPixmap skin = picture ? picture(names[edge]) : QPixmap();
        const bool vertical = edge == Left || edge == Right;
        pictures_[edge] =
            !skin.isNull()
                ? skin
                : plainStrip(vertical ? QSize(kThickness, kLength) : QSize(kLength, kThickness), colour);
        first_[edge] = tile(pictures_[edge]);
    }
    auto corner = [&](const char* name) {
        const QPixmap skin = picture ? picture(name) : QPixmap();
        return tile(!skin.isNull() ? skin : plainStrip(QSize(kThickness, kThickness), colour));
    };
    downLeft_ = corner("ImgDownLeft");
    downRight_ = corner("ImgDownRight");
    topRight_ = corner("imgTopRight");
}

QLabel* EdgeTiles::tile(const QPixmap& picture) {
    auto* label = new QLabel(window_);
    label->setPixmap(picture);
    label->resize(picture.size());
    // The labels lie over the window's own area, so mouse events must pass through them to reach
    // it.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A child added to a window already on screen stays hidden until it is shown, which matters
    // for copies made by a later place().
    label->show();
    return label;
}

int EdgeTiles::shownCopies(Edge edge) const {
    // Tests isHidden() rather than isVisible(), so the count is right even while the window itself
    // is not shown.
    return static_cast<int>(
        std::count_if(copies_[edge].begin(), copies_[edge].end(), [](QLabel* l) { return !l->isHidden(); }));
}

void EdgeTiles::place() {
    const int w = window_->width(), h = window_->height();
    for (int edge = Left; edge <= Down; ++edge) {
        QLabel* first = first_[edge];
        const QSize size = first->size();
        const bool vertical = edge == Left || edge == Right;
        QPoint at = edge == Left    ? QPoint(0, top_)
                    : edge == Right ? QPoint(w - size.width(), top_)
                    : edge == Top   ? QPoint(0, top_)
                                    : QPoint(0, h - size.height());
        first->move(at);
        first->raise();
        const int count =
            vertical ? edgeCopies(h, at.y(), size.height()) : edgeCopies(w, at.x(), size.width());
        auto& copies = copies_[edge];
        while (static_cast<int>(copies.size()) < count) copies.push_back(tile(pictures_[edge]));
        for (int i = 0; i < static_cast<int>(copies.size()); ++i) {
            QLabel* copy = copies[i];
            if (i >= count) {
                copy->hide();
                continue;
            }
            // Steps before moving, so the first copy lands right after the first picture and not
            // on top of it.
            at += vertical ? QPoint(0, size.height()) : QPoint(size.width(), 0);
            copy->move(at);
            copy->show();
            copy->raise();
        }
    }
    downLeft_->move(0, h - downLeft_->height());
    downRight_->move(w - downRight_->width(), h - downRight_->height());
    topRight_->move(w - topRight_->width(), top_);
    // Raised last, because each edge label was raised above and would otherwise cover the corners.
    for (QLabel* corner : {downLeft_, downRight_, topRight_}) corner->raise();
}

}  // namespace cloze
