/*
 * Reorders colour digits for pages: pure red, stored as 0x0000FF, comes out as FF0000.
 */
#include "ui/core/colour_text.h"

namespace comFunctions {

QString BgrHexToRgbHex(const QString& hex) {
    return hex.right(2) + hex.mid(2, 2) + hex.left(2);
}

QString ColorToHtmlHex(int colour) {
    // Padding keeps leading zeros, so the digit pairs line up for the swap.
    const QString bgr = QString::number(colour & 0xFFFFFF, 16).toUpper().rightJustified(6, '0');
    return BgrHexToRgbHex(bgr);
}

}  // namespace comFunctions
