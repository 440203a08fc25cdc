// The video lesson's book as the video player reads and writes its subtitle
// times, over the sentence-book library.
#pragma once

#include <QString>

#include <vector>

#include "script_write_back.h"

namespace lesson::video {

// The stored times of the records of an open book slot.
ScriptWriteBack::StoredTimes storedTimesIn(int slot);

// Writes the plan's arrays for the window's entries into the (closed) book,
// replacing it atomically; true when written. Nothing is written when the
// book's record count changed since the plan was captured.
bool writeScriptTimes(const QString& book, const ScriptWriteBack& plan, const std::vector<int>& starts,
                      const std::vector<int>& ends);

}  // namespace lesson::video
