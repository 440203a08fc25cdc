// The tape's message boxes: the texts end in "ErrorNo" and a number.
#pragma once

#include "tape/tape_file.h"

namespace cvn::recording::tape {

// The message for a tape file error, with the library's caption.
void showTapeError(TapeError error);
// A recorded buffer that could not be written or queued again (empty caption).
void showWriteError();

}  // namespace cvn::recording::tape
