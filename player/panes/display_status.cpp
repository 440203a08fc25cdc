/*
 * Sorts an element's place against the visible band into a status, from which alignToTopFor picks
 * the edge to scroll to.
 */
#include "player/panes/display_status.h"

namespace panes {

int ElementDisplayingStatus(double top, double height, double visibleTop, double visibleBottom) {
    const double bottom = top + height;
    if (top >= visibleBottom) return kBelow;
    if (bottom <= visibleTop) return kAbove;
    if (top >= visibleTop) return bottom <= visibleBottom ? kVisible : kBottomCut;
    // With a band of 100 to 300 and top 50, height 300 gives kBothCut, height 100 kTopCut.
    return bottom > visibleBottom ? kBothCut : kTopCut;
}

std::optional<bool> alignToTopFor(int status) {
    switch (status) {
        case kAbove:
        case kTopCut:
            return true;
        case kBottomCut:
        case kBothCut:
        case kBelow:
            return false;
        default:
            return std::nullopt;
    }
}

}  // namespace panes
