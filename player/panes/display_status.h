// Where an element of a lesson pane lies against the visible band of the element
// that scrolls it, and how a pane scrolls it into view for each answer.
#pragma once

#include <optional>

namespace panes {

// 0 wholly above, 1 wholly visible, 2 top visible and bottom cut off, 3 bottom
// visible and top cut off, 4 larger than the band, 5 wholly below.
enum DisplayStatus : int {
    kAbove = 0,
    kVisible = 1,
    kBottomCut = 2,
    kTopCut = 3,
    kBothCut = 4,
    kBelow = 5,
};

// The element's box (top, height) against the band [visibleTop, visibleBottom).
int ElementDisplayingStatus(double top, double height, double visibleTop, double visibleBottom);

// How an element is scrolled into view for an answer: nullopt leaves it, true puts
// its top at the top of the band, false its bottom at the bottom.
std::optional<bool> alignToTopFor(int status);

}  // namespace panes
