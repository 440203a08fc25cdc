// The script the cloze window puts into its page (the program's own script
// world): the key rules of the blanks, decided in the page at once, and the
// operations the window runs on the blanks.
#pragma once

#include <QString>

namespace cloze {

// Defines window.cvnCloze; run once per loaded page, with the mode.
QString pageScript(bool chooseMode);

}  // namespace cloze
