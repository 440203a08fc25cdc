/*
 * Pairs each rectangle of the text with the word at the same index, which relies on both lists
 * having equal length.
 */
#include "fill_unit.h"

namespace lexpad {

TCFillUnit fillUnitsOf(const CLongText& text) {
    TCFillUnit units;
    const CRectVector& rects = text.rectangles();
    units.reserve(rects.size());
    for (std::size_t i = 0; i < rects.size(); ++i)
        units.push_back({rects[i].left, rects[i].top, rects[i].right, rects[i].bottom, text.words()[i]});
    return units;
}

}  // namespace lexpad
