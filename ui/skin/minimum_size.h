// The smallest size of a skinned window, whoever sizes it: the window manager gets
// it as a hint, and a smaller size imposed all the same (no window manager, or one
// that ignores the hint) is asked back up to it once. A maximised window still
// takes the screen it has.
#pragma once

#include <QSize>

class QWidget;

namespace comInterface {

void KeepMinimumSize(QWidget* window, QSize minimum);

}  // namespace comInterface
