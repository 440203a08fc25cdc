#include "player/border_frame.h"

#include <QLabel>
#include <QPixmap>

#include "player/main_layout.h"

namespace player {

namespace {

// The designed places of the border pictures (pixels); a picture keeps its own size.
struct Piece {
    const char* name;
    QRect place;
};
constexpr Piece kLeft{"ImgLeft", QRect(0, 454, 10, 97)};
constexpr Piece kRight{"ImgRight", QRect(785, 76, 15, 139)};
constexpr Piece kBottom{"ImgDown", QRect(176, 572, 318, 27)};
constexpr Piece kTop{"ImgTop", QRect(352, 0, 168, 70)};
constexpr Piece kDownLeft{"ImgDownLeft", QRect(0, 538, 177, 61)};
constexpr Piece kDownRight{"ImgDownRight", QRect(704, 550, 96, 50)};
constexpr Piece kTopRight{"imgTopRight", QRect(661, 0, 139, 80)};

QLabel* makePiece(QWidget* window, const Piece& piece, const std::function<QString(const QString&)>& find) {
    const QString file = find(piece.name);
    if (file.isEmpty()) return nullptr;
    const QPixmap picture(file);
    if (picture.isNull()) return nullptr;
    auto* label = new QLabel(window);
    label->setObjectName(piece.name);
    label->setPixmap(picture);
    label->setGeometry(QRect(piece.place.topLeft(), picture.size()));
    label->lower();
    return label;
}

QLabel* copyOf(const QLabel* designed) {
    auto* tile = new QLabel(designed->parentWidget());
    tile->setObjectName(designed->objectName());
    tile->setPixmap(designed->pixmap());
    tile->resize(designed->size());
    tile->lower();
    return tile;
}

}  // namespace

BorderFrame::BorderFrame(QWidget* window, const std::function<QString(const QString&)>& findPicture) {
    edges_[Left] = {makePiece(window, kLeft, findPicture), true, {}};
    edges_[Right] = {makePiece(window, kRight, findPicture), true, {}};
    edges_[Bottom] = {makePiece(window, kBottom, findPicture), false, {}};
    edges_[Top] = {makePiece(window, kTop, findPicture), false, {}};
    downLeft_ = makePiece(window, kDownLeft, findPicture);
    downRight_ = makePiece(window, kDownRight, findPicture);
    topRight_ = makePiece(window, kTopRight, findPicture);
}

void BorderFrame::tile(EdgeTiles& edge, int total) {
    if (!edge.designed) return;
    const QRect first = edge.designed->geometry();
    const int start = edge.vertical ? first.top() : first.left();
    const int length = edge.vertical ? first.height() : first.width();
    const auto shown = main_layout::extraTiles(start, length, total);
    if (!shown) return;  // far too small: the tiles keep their last state
    QLabel* previous = edge.designed;
    for (int i = 1; i <= main_layout::kMaxTiles; ++i) {
        const std::size_t slot = static_cast<std::size_t>(i - 1);
        if (i > *shown) {
            if (slot < edge.tiles.size()) edge.tiles[slot]->hide();
            continue;
        }
        if (slot == edge.tiles.size()) edge.tiles.push_back(copyOf(edge.designed));
        QLabel* t = edge.tiles[slot];
        if (edge.vertical)
            t->move(first.left(), previous->y() + previous->height());
        else
            t->move(previous->x() + previous->width(), first.top());
        t->show();
        previous = t;
    }
}

void BorderFrame::layout(int width, int height) {
    if (QLabel* left = edges_[Left].designed) left->move(0, left->y());
    tile(edges_[Left], height);
    if (downLeft_) downLeft_->move(downLeft_->x(), height - downLeft_->height());
    if (QLabel* right = edges_[Right].designed) right->move(width - right->width(), right->y());
    tile(edges_[Right], height);
    if (downRight_) downRight_->move(width - downRight_->width(), height - downRight_->height());
    if (QLabel* bottom = edges_[Bottom].designed) bottom->move(bottom->x(), height - bottom->height());
    tile(edges_[Bottom], width);
    if (QLabel* top = edges_[Top].designed) top->move(top->x(), 0);
    tile(edges_[Top], width);
    if (topRight_) topRight_->move(width - topRight_->width(), 0);
}

}  // namespace player
