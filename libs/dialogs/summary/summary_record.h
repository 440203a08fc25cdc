// The records of a word-summary file: the notebook record of a word with empty
// phonetics, meaning and source, whose extra field holds one block per
// sentence: 06 English (mark bytes kept) 07 Chinese 08, then, for a sentence
// with a sound, its path 01 start ms 02 end ms. Every byte of the texts is kept.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sentence.h"

namespace lexpad {

inline constexpr char kBlockStart = '\x06';
inline constexpr char kEnglishEnd = '\x07';
inline constexpr char kChineseEnd = '\x08';
inline constexpr char kSoundPathEnd = '\x01';
inline constexpr char kSoundStartEnd = '\x02';

struct SummarySentence {
    std::string english;  // with its mark bytes
    std::string chinese;
    bool hasChinese = false;  // the block holds its Chinese part (ended by 08)
    std::string soundPath;    // empty: the sentence has no sound of its own
    std::int32_t start = -1;
    std::int32_t end = -1;
};

// The block of one sentence record (the sound path as the record stores it).
std::string encodeSentenceBlock(const CSentence& record);
// The whole record: 00 word "[]" 00 01 00 extra 00 FF.
std::string encodeSummaryRecord(std::string_view word, std::string_view extra);
// Splits an extra field into its sentences, at most maxCount of them.
std::vector<SummarySentence> parseSentenceBlocks(std::string_view extra, std::size_t maxCount);

}  // namespace lexpad
