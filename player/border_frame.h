// The skinned border of the main window: the four edge pictures tiled along the
// edges as the window grows (tiles are made once, then only shown or hidden)
// and the three corner pictures following the edges. Pieces without a skin
// picture are left out; the window's own thin frame shows then.
#pragma once

#include <QRect>
#include <QString>

#include <array>
#include <functional>
#include <vector>

class QLabel;
class QWidget;

namespace player {

class BorderFrame {
public:
    enum Edge { Left, Right, Bottom, Top };
    // findPicture gives the file of a picture's base name, or an empty string.
    BorderFrame(QWidget* window, const std::function<QString(const QString&)>& findPicture);

    // Places the pieces for the window's size (called at load and on every resize).
    void layout(int width, int height);

private:
    struct EdgeTiles {
        QLabel* designed = nullptr;
        bool vertical = false;
        std::vector<QLabel*> tiles;  // tile 1 onwards, made when first needed
    };
    void tile(EdgeTiles& edge, int total);

    std::array<EdgeTiles, 4> edges_;
    QLabel* downLeft_ = nullptr;
    QLabel* downRight_ = nullptr;
    QLabel* topRight_ = nullptr;
};

}  // namespace player
