// The skinned border of the player windows (main, lesson and video): the four edge
// pictures tiled along the edges as the window grows (tiles are made once, then only
// shown or hidden) and the three corner pictures following the edges. Where the
// designed first tile of an edge starts away from the window's corner, copies of it
// fill the stretch before it, so the frame reads as one line. Pieces without a skin
// picture are left out; the window's own thin frame shows then.
#pragma once

#include <QRect>
#include <QString>

#include <array>
#include <vector>

class CInterface;
class QLabel;
class QWidget;

namespace player {

// Where a window's designed first tile of each edge starts (pixels); the tiles follow it.
struct BorderDesign {
    int leftTop = 0;
    int rightTop = 0;
    int bottomLeft = 0;
    int topLeft = 0;
    // The video window places its left and bottom pieces but never shows them.
    bool leftAndBottomShown = true;
    static BorderDesign mainWindow() { return {454, 76, 176, 352}; }
    static BorderDesign lessonWindow() { return {454, 68, 176, 476}; }
    static BorderDesign videoWindow() { return {454, 70, 176, 496, false}; }
};

class BorderFrame {
public:
    enum Edge { Left, Right, Bottom, Top };
    // The pictures are the window's skin pictures (its own folder, then "common").
    BorderFrame(QWidget* window, const BorderDesign& design, const CInterface& skin);
    // The pieces go with the frame (a window that loads another skin makes a new one).
    ~BorderFrame();
    BorderFrame(const BorderFrame&) = delete;
    BorderFrame& operator=(const BorderFrame&) = delete;

    // Places the pieces for the window's size (called at load and on every resize).
    void layout(int width, int height);

private:
    struct EdgeTiles {
        QLabel* designed = nullptr;
        bool vertical = false;
        bool shown = true;
        std::vector<QLabel*> tiles;  // tile 1 onwards, made when first needed
        std::vector<QLabel*> lead;   // copies before the designed tile (property "lead" set)
    };
    void tile(EdgeTiles& edge, int total);
    void fillLead(EdgeTiles& edge);

    std::array<EdgeTiles, 4> edges_;
    QLabel* downLeft_ = nullptr;
    QLabel* downRight_ = nullptr;
    QLabel* topRight_ = nullptr;
};

}  // namespace player
