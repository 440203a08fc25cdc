/*
 * Builds the window's skin border from labels and keeps it along the edges. The constructor makes
 * the designed pieces and the copies before them; layout() then moves each piece and lets tile()
 * extend its edge to the new size. Extra tiles take their place from the designed piece, so that
 * piece has to be moved before its edge is tiled. A piece without a usable picture is null, and
 * its edge or corner is skipped.
 */
#include "player/window/border_frame.h"

#include <QLabel>
#include <QPixmap>

#include "player/window/border_tiles.h"
#include "ui/core/comfunctions.h"
#include "ui/skin/cinterface.h"

namespace player {

namespace {

// A border picture at its designed top-left corner; it keeps its own size. The
// edges and corners move to the window's size at the first layout.
QLabel* makePiece(QWidget* window, const char* name, QPoint place, const CInterface& skin) {
    const QString file = skin.FindPicture(name);
    // FindPicture answers with this word when the skin has no such picture. A file that cannot be
    // loaded ends the same way, in the isNull test below.
    if (file == "nothing") return nullptr;
    const QPixmap picture(comFunctions::NativePathText(file));
    if (picture.isNull()) return nullptr;
    auto* label = new QLabel(window);
    label->setObjectName(name);
    label->setPixmap(picture);
    label->setGeometry(QRect(place, picture.size()));
    // Presses go through to the window: its drag strip and controls lie under the frame.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Goes beneath its siblings, so the window's other children are drawn over it where they
    // overlap.
    label->lower();
    return label;
}

// The copy shares the designed piece's object name, so a lookup by name can find either. It is not
// shown here: a child added to a window already on screen stays hidden until the caller shows it.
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
    const bool shown = design.leftAndBottomShown;
    // The two flags are vertical and shown, followed by the empty tile and lead lists.
    edges_[Left] = {makePiece(window, "ImgLeft", {0, design.leftTop}, skin), true, shown, {}, {}};
    edges_[Right] = {makePiece(window, "ImgRight", {0, design.rightTop}, skin), true, true, {}, {}};
    edges_[Bottom] = {makePiece(window, "ImgDown", {design.bottomLeft, 0}, skin), false, shown, {}, {}};
    edges_[Top] = {makePiece(window, "ImgTop", {design.topLeft, 0}, skin), false, true, {}, {}};
    downLeft_ = makePiece(window, "ImgDownLeft", {}, skin);
    downRight_ = makePiece(window, "ImgDownRight", {}, skin);
    topRight_ = makePiece(window, "imgTopRight", {}, skin);
    for (QLabel* hidden : {edges_[Left].designed, edges_[Bottom].designed, downLeft_, downRight_})
        if (hidden && !shown) hidden->hide();
    // The right and bottom edges start under their corner pieces; the left and top
    // edges start with nothing before them.
    fillLead(edges_[Left]);
    fillLead(edges_[Top]);
}

// The labels are also children of the window, which deletes its children. The frame must therefore
// go before the window, or these pointers would dangle; a label deleted here removes itself from
// its parent.
BorderFrame::~BorderFrame() {
    for (EdgeTiles& edge : edges_) {
        for (QLabel* tile : edge.tiles) delete tile;
        for (QLabel* tile : edge.lead) delete tile;
        delete edge.designed;
    }
    delete downLeft_;
    delete downRight_;
    delete topRight_;
}

// For a designed tile at 454 with a length of 200, copies go at 254, 54 and -146. The last one
// covers the stretch from 0 to 54, and the next would end before 0, so the loop stops.
void BorderFrame::fillLead(EdgeTiles& edge) {
    if (!edge.designed || !edge.shown) return;
    const QRect first = edge.designed->geometry();
    const int length = edge.vertical ? first.height() : first.width();
    // A length of 0 would never move the loop below forward.
    if (length <= 0) return;
    // Backwards from the designed tile; the last copy may reach past the corner.
    for (int at = (edge.vertical ? first.top() : first.left()) - length; at + length > 0; at -= length) {
        QLabel* copy = copyOf(edge.designed);
        copy->move(edge.vertical ? QPoint(first.left(), at) : QPoint(at, first.top()));
        // Tells these copies from the tiles after the designed one, which have the same name.
        copy->setProperty("lead", true);
        copy->show();
        edge.lead.push_back(copy);
    }
}

void BorderFrame::tile(EdgeTiles& edge, int total) {
    if (!edge.designed) return;
    const QRect first = edge.designed->geometry();
    const int start = edge.vertical ? first.top() : first.left();
    const int length = edge.vertical ? first.height() : first.width();
    const auto shown = border_tiles::extraTiles(start, length, total);
    if (!shown) return;  // far too small: the tiles keep their last state
    QLabel* previous = edge.designed;
    // Runs to the maximum, not just to the wanted count, so that tiles left from a larger size get
    // hidden. After a count of 3, a count of 1 hides the second and third, and later growth uses
    // them again.
    for (int i = 1; i <= border_tiles::kMaxTiles; ++i) {
        const std::size_t slot = static_cast<std::size_t>(i - 1);
        if (i > *shown) {
            if (slot < edge.tiles.size()) edge.tiles[slot]->hide();
            continue;
        }
        // Wanted tiles are visited in order from slot 0, so a missing one is always the next to
        // append and the index below is valid.
        if (slot == edge.tiles.size()) edge.tiles.push_back(copyOf(edge.designed));
        QLabel* t = edge.tiles[slot];
        if (edge.vertical)
            t->move(first.left(), previous->y() + previous->height());
        else
            t->move(previous->x() + previous->width(), first.top());
        t->setVisible(edge.shown);
        // Each tile starts where the one before it ends, which leaves no gap along the edge.
        previous = t;
    }
}

void BorderFrame::layout(int width, int height) {
    // Moved before tile(), which copies this piece's x to the tiles below it.
    if (QLabel* left = edges_[Left].designed) left->move(0, left->y());
    for (QLabel* lead : edges_[Left].lead) lead->move(0, lead->y());
    for (QLabel* lead : edges_[Top].lead) lead->move(lead->x(), 0);
    tile(edges_[Left], height);
    if (downLeft_) downLeft_->move(downLeft_->x(), height - downLeft_->height());
    // A piece 12 wide in a window of 1000 goes to x 988. This edge has no lead copies to move,
    // since fillLead() runs for the left and top edges alone.
    if (QLabel* right = edges_[Right].designed) right->move(width - right->width(), right->y());
    tile(edges_[Right], height);
    if (downRight_) downRight_->move(width - downRight_->width(), height - downRight_->height());
    // The bottom tiles take their y from this piece, so it moves to the new height before they are
    // laid out.
    if (QLabel* bottom = edges_[Bottom].designed) bottom->move(bottom->x(), height - bottom->height());
    tile(edges_[Bottom], width);
    if (QLabel* top = edges_[Top].designed) top->move(top->x(), 0);
    tile(edges_[Top], width);
    if (topRight_) topRight_->move(width - topRight_->width(), 0);
}

}  // namespace player
