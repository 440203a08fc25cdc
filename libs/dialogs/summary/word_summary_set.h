// The marked words of a run of sentences, each with the sentences in which it
// was marked: words in the order first met, one entry per word whatever its
// letter case (the spelling of its first occurrence kept).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lexpad {

struct CSummaryWord {
    std::string word;
    // Book-wide sentence numbers, one per marked occurrence, in the order met.
    std::vector<std::int32_t> sentences;
};

class CWordSummarySet {
public:
    // Appends the sentence to the word's entry (compared ignoring ASCII case),
    // or a new entry when the word is new.
    void Add(std::string_view word, std::int32_t sentence);
    // With first the cursor goes back to the start; false at the end,
    // otherwise the entry at the cursor and the cursor moves on.
    bool Next(CSummaryWord& out, bool first);

    std::size_t size() const { return words_.size(); }
    bool empty() const { return words_.empty(); }
    const std::vector<CSummaryWord>& words() const { return words_; }

private:
    std::vector<CSummaryWord> words_;
    std::unordered_map<std::string, std::size_t> index_;  // lower-cased word -> entry
    std::size_t cursor_ = 0;
};

}  // namespace lexpad
