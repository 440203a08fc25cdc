// The frame of a skinned window drawn by repeating each edge's first picture
// along its edge (copies made on first use, hidden when the window shrinks),
// with the corner pictures in their corners.
#pragma once

#include <QPixmap>
#include <QString>

#include <array>
#include <functional>
#include <vector>

class QLabel;
class QWidget;

namespace cloze {

// The copies an edge needs after its first picture: the whole pictures that fit
// between the first one's far side and the window's far edge, plus one to cover
// the rest, at most kMaxEdgeCopies; 0 for an empty picture.
inline constexpr int kMaxEdgeCopies = 39;
int edgeCopies(int windowExtent, int firstOffset, int tileExtent);

class EdgeTiles {
public:
    enum Edge { Left, Right, Top, Down };

    // picture: the skin picture of an image ("ImgLeft", "ImgDownLeft", ...), a null
    // pixmap when the skin has none (a plain strip is drawn then). top: where the
    // side edges and the top edge begin (under the caption strip).
    EdgeTiles(QWidget* window, int top, const std::function<QPixmap(const QString&)>& picture);

    void place();
    int shownCopies(Edge edge) const;
    int loadedCopies(Edge edge) const { return static_cast<int>(copies_[edge].size()); }

private:
    QLabel* tile(const QPixmap& picture);

    QWidget* window_;
    int top_;
    std::array<QPixmap, 4> pictures_;
    std::array<QLabel*, 4> first_{};
    std::array<std::vector<QLabel*>, 4> copies_;
    QLabel* downLeft_ = nullptr;
    QLabel* downRight_ = nullptr;
    QLabel* topRight_ = nullptr;
};

}  // namespace cloze
