// Converts a question script (".scr") into the question index (".tst") and the
// question texts (".wz") in "temp\", as many items as the medium's sentence
// file has start times.
#pragma once

#include <string>
#include <string_view>

namespace cvn::recording::question {

// The script's file name with its extension replaced, in "temp\".
std::string tempFileFor(std::string_view ansiScriptPath, std::string_view extension);

// 0 when the items were converted (or the sentence file has no start times:
// a beep, nothing written); -1 after a message naming the script's line that
// is wrong. Nothing is left half-written: both files are replaced only together.
int convertScript(std::string_view ansiSentenceFile, std::string_view ansiScriptPath);

}  // namespace cvn::recording::question
