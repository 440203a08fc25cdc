// Where the dialogs are dragged: the strip at the top of each dialog that moves
// the window, as a rule on client coordinates (one rule per kind of window).
#pragma once

#include <QPoint>
#include <QSize>

namespace lexpad {

// Every dialog: the top 36 pixels drag the window, except the right-most 30
// pixels of a small dialog and everything right of 640 pixels on a large one
// (at least 780 by 380), where the window buttons sit.
bool CaptionHitTest(QPoint at, QSize size);

// The pop-up dictionary: 23 pixels high and 237 wide from the top-left corner.
bool popupCaptionHit(QPoint at, QSize size);

// The notebook window: 23 pixels high and 382 wide from the top-left corner.
bool notebookCaptionHit(QPoint at, QSize size);

}  // namespace lexpad
