/*
 * Keeps words in a vector in the order met, with a map from lower-cased word to vector position,
 * so a repeat extends its first entry.
 */
#include "word_summary_set.h"

#include "platform/codepage.h"

namespace lexpad {

void CWordSummarySet::Add(std::string_view word, std::int32_t sentence) {
    // The size is taken before the push, so a new word maps to the slot the next line fills.
    const auto [entry, isNew] = index_.try_emplace(platform::codepage::ansiLower(word), words_.size());
    if (isNew) words_.push_back({std::string(word), {}});
    words_[entry->second].sentences.push_back(sentence);
}

bool CWordSummarySet::Next(CSummaryWord& out, bool first) {
    if (first) cursor_ = 0;
    if (cursor_ >= words_.size()) return false;
    out = words_[cursor_++];
    return true;
}

}  // namespace lexpad
