// A book's sentences as LRC lyrics or SRT subtitles, in three layouts of
// English and Chinese.
#pragma once

#include <string>
#include <vector>

#include "record_file.h"

namespace pellow {

// The sentence records of the book, read from its start (fillers and titles skipped).
std::vector<CSentence> readSentences(TCSentenceFile& book);

std::string WriteBookLrc(const std::vector<CSentence>& sentences, int layout);
std::string WriteBookSrt(const std::vector<CSentence>& sentences, int layout);

}  // namespace pellow
