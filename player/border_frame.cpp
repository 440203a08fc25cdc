/*
 * Builds a window's picture border from skin images and fits it to the window's size. The
 * constructor makes one label per edge and for three corners, leaving a null pointer where the
 * skin has no picture. layout() then moves each edge piece against its side and has tile() repeat
 * it along that side. The labels are children of the window, which deletes them.
 */
#include "player/border_frame.h"

#include <QLabel>
#include <QPixmap>

#include "core/comfunctions.h"
#include "player/main_layout.h"
#include "skin/cinterface.h"

namespace player {

namespace {

// A border picture at its designed top-left corner; it keeps its own size. The
// edges and corners move to the window's size at the first layout.
QLabel* makePiece(QWidget* window, const char* name, QPoint place, const CInterface& skin) {
    const QString file = skin.FindPicture(name);
    // The skin answers with the word "nothing" when it has no such picture; the null returned here
    // is what layout() and tile() test for.
    if (file == "nothing") return nullptr;
    const QPixmap picture(comFunctions::NativePathText(file));
    if (picture.isNull()) return nullptr;
    auto* label = new QLabel(window);
    label->setObjectName(name);
    label->setPixmap(picture);
    label->setGeometry(QRect(place, picture.size()));
    // Presses go through to the window: its drag strip and controls lie under the frame.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Each new piece goes beneath all its siblings, so one made later starts under those made
    // earlier.
    label->lower();
    return label;
}

// The copy stays hidden and unplaced until tile() moves and shows it.
QLabel* copyOf(const QLabel* designed) {
    auto* tile = new QLabel(designed->parentWidget());
    tile->setObjectName(designed->objectName());
    tile->setPixmap(designed->pixmap());
    tile->resize(designed->size());
    tile->setAttribute(Qt::WA_TransparentForMouseEvents);
    tile->lower();
    return tile;
}

}  // namespace

BorderFrame::BorderFrame(QWidget* window, const BorderDesign& design, const CInterface& skin) {
    // The design gives only the position along the edge; the 0 across it holds until layout() sets
    // the real one.
    edges_[Left] = {makePiece(window, "ImgLeft", {0, design.leftTop}, skin), true, {}};
    edges_[Right] = {makePiece(window, "ImgRight", {0, design.rightTop}, skin), true, {}};
    edges_[Bottom] = {makePiece(window, "ImgDown", {design.bottomLeft, 0}, skin), false, {}};
    edges_[Top] = {makePiece(window, "ImgTop", {design.topLeft, 0}, skin), false, {}};
    downLeft_ = makePiece(window, "ImgDownLeft", {}, skin);
    downRight_ = makePiece(window, "ImgDownRight", {}, skin);
    topRight_ = makePiece(window, "imgTopRight", {}, skin);
}

void BorderFrame::tile(EdgeTiles& edge, int total) {
    if (!edge.designed) return;
    const QRect first = edge.designed->geometry();
    const int start = edge.vertical ? first.top() : first.left();
    const int length = edge.vertical ? first.height() : first.width();
    const auto shown = main_layout::extraTiles(start, length, total);
    if (!shown) return;  // far too small: the tiles keep their last state
    QLabel* previous = edge.designed;
    // Slots fill in order, so a missing tile is always the next to append. With a designed piece
    // at top 30 and height 100, tile 1 goes to 130 and tile 2 to 230.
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

// Each edge piece must move before its tile() call, which takes the tiles' line from that piece's
// geometry.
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
