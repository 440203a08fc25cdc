// Shows a window modally. In automatic runs ($CVN_NONINTERACTIVE) the window is
// shown, drawn once and closed, so start-up never waits for a person.
#pragma once

class QWidget;

namespace vtrmain {

void runModal(QWidget* window);
bool isNonInteractive();

}  // namespace vtrmain
