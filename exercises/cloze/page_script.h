// The script the cloze window puts into its page (the program's own script
// world): the key rules of the blanks, decided in the page at once, and the
// operations the window runs on the blanks; and the style sheet it adds.
#pragma once

#include <QString>

namespace cloze {

// Defines window.cvnCloze; run once per loaded page, with the mode.
QString pageScript(bool chooseMode);

// The window's style sheet for its pages: each sentence a block of its own that
// is laid out only while it is on screen (a page of thousands of blanks opens,
// and changes, without laying out what is not shown); the hand cursor on sentences.
QString pageStyle();

}  // namespace cloze
