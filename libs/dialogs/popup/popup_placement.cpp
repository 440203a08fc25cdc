/*
 * Works out the window's top-left corner from the word, window and screen rectangles alone,
 * without moving anything.
 */
#include "popup_placement.h"

namespace lexpad {
namespace {

// The edges one past the screen's last column and row.
int rightEdge(QRect screen) {
    return screen.x() + screen.width();
}
int bottomEdge(QRect screen) {
    return screen.y() + screen.height();
}

}  // namespace

QPoint placeAtWord(QRect word, QSize window, QRect screen, bool positionFixed, QPoint fixedPosition) {
    if (!positionFixed) return {word.x(), word.y() + word.height()};
    QPoint at = fixedPosition;
    // With the right edge at 1920, a 400 wide window stored at x 1600 would end at 2000, so it
    // moves to 1520.
    if (at.x() + window.width() >= rightEdge(screen)) at.setX(rightEdge(screen) - window.width());
    if (at.y() + window.height() >= bottomEdge(screen)) at.setY(bottomEdge(screen) - window.height());
    return at;
}

QPoint placeBelowWord(QRect word, QSize window, QRect screen) {
    QPoint at(word.x(), word.y() + word.height());
    if (rightEdge(screen) <= at.x() + window.width()) at.setX(rightEdge(screen) - window.width());
    // The extra 1 leaves one free row between window and word.
    if (bottomEdge(screen) <= at.y() + window.height()) at.setY(word.y() - window.height() - 1);
    return at;
}

}  // namespace lexpad
