// Builds the word summary of a run of sentence-book records: every marked word
// of the kind asked for, with the sentences in which it is marked, written as a
// word-summary index and data file.
#pragma once

#include <string>

namespace lexpad {

enum class SummaryBuild { Written, BookUnreadable, NoWords, WriteFailed };

// Scans records first .. first + count - 1 of the book (title and filler
// records and records past its end add nothing). kind: 0 new words, 1 key
// words, 2 both. Both files are replaced only when both were written whole;
// otherwise the files of an earlier run stay as they were. Paths ANSI.
SummaryBuild buildWordSummary(const std::string& bookPath, int first, int count, int kind,
                              const std::string& indexPath, const std::string& dataPath);

}  // namespace lexpad
