// Where the pop-up dictionary stands: just below the clicked word, kept inside
// the screen that holds the word (above the word when there is no room below).
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace lexpad {

// Before the window shows: the stored position when the position is fixed
// (pulled back inside the screen), else just below the word.
QPoint placeAtWord(QRect word, QSize window, QRect screen, bool positionFixed, QPoint fixedPosition);
// Once shown: below the word, moved left to the screen's right edge when it
// would pass it, and above the word when it would pass the bottom.
QPoint placeBelowWord(QRect word, QSize window, QRect screen);

}  // namespace lexpad
