/*
 * Tests a point against fixed strips and keeps no state; a negative coordinate never hits.
 */
#include "caption_strip.h"

namespace lexpad {
namespace {

constexpr int kStripHeight = 36;
constexpr int kLargeWidth = 780;
constexpr int kLargeHeight = 380;
constexpr int kLargeStripWidth = 640;
constexpr int kSmallButtonArea = 30;

bool inCorner(QPoint at, int maxX, int maxY) {
    return at.x() >= 0 && at.y() >= 0 && at.x() <= maxX && at.y() <= maxY;
}

}  // namespace

bool CaptionHitTest(QPoint at, QSize size) {
    if (at.y() < 0 || at.y() > kStripHeight || at.x() < 0) return false;
    if (size.width() >= kLargeWidth && size.height() >= kLargeHeight) return at.x() <= kLargeStripWidth;
    // The button area is measured from the right edge: in a dialog 400 wide, x = 369 drags the
    // window and x = 370 does not.
    return size.width() - at.x() > kSmallButtonArea;
}

bool popupCaptionHit(QPoint at, QSize) {
    return inCorner(at, 237, 23);
}

bool notebookCaptionHit(QPoint at, QSize) {
    return inCorner(at, 382, 23);
}

}  // namespace lexpad
