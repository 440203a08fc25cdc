// Word-frequency counting: the word rules (contractions, possessives, capitals,
// proper nouns, word forms), the containers a count fills, and the files that
// feed it (word-forms and irregular-forms files, a word book, texts).
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "vocab/irregular_forms.h"

class CTamrikBook;

namespace hxcomm {

// A word as written first and how often it (in any letter case) was counted.
struct WordCount {
    std::string word;
    int count = 0;
};

// Word -> count; words compare without regard to ASCII letter case.
class WordFrequencyMap {
public:
    void add(std::string_view word);
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    // Case-folded words in byte order.
    std::vector<WordCount> alphabetical() const;

private:
    std::unordered_map<std::string, WordCount> entries_;  // keyed by the folded word
};

// Largest count first; equal counts keep the order of the list given.
std::vector<WordCount> frequencyOrder(const std::vector<WordCount>& alphabetical);
// The same order as positions in the list given.
std::vector<std::size_t> frequencyRanks(const std::vector<WordCount>& alphabetical);

using WordSet = std::set<std::string, std::less<>>;                    // byte order, case significant
using WordFormsMap = std::map<std::string, std::string, std::less<>>;  // base word -> "form|form|..."

// Scrambled 160-byte records (base word at 0, forms at 32) and 64-byte records
// (form at 0, base word at 32). A file that does not open leaves the map empty;
// a trailing part-record is ignored.
void LoadWordFormsFile(std::string_view path, WordFormsMap& map);
void LoadIrregularFormsFile(std::string_view path, IrregularFormMap& map);
// The forms of a base word, empty when the map has no such key.
std::vector<std::string> GetWordForms(const WordFormsMap& map, std::string_view word);
// Inserts the word of every index entry of an open book.
void ReadBookWordsIntoSet(CTamrikBook& book, int wordCount, WordSet& set);
// Adds the forms of every word of the set; forms that sort later are visited too.
void AddWordFormsToSet(WordSet& set, const WordFormsMap& forms);

// What a count looks at besides the text.
struct CountRules {
    const WordSet* book = nullptr;  // the chosen word book and its forms
    int selection = 0;              // 0 all, 1 only book words, 2 only others, 3 all
    bool merge = false;             // both form maps hold entries
    const IrregularFormMap* irregular = nullptr;
    const WordSet* properNouns = nullptr;  // capitalised words counted as written
};

// The word rules applied to one collected word; empty when it is not counted.
std::string NormalizeCountedWord(std::string_view word, const CountRules& rules);
// Counts every word of a text: ASCII letters, '-' and '\'' form words of at
// most 198 characters (a 199th is consumed and lost).
void CountWordsOfText(std::string_view text, WordFrequencyMap& counts, const CountRules& rules);
// 0, or -1 when the file cannot be read.
int CountWordsOfFile(std::string_view path, WordFrequencyMap& counts, const CountRules& rules);
// Every file (not folder) that folder + pattern finds; 0, or -1 when nothing matches.
int CountWordsOfFolder(std::string_view folder, std::string_view pattern, WordFrequencyMap& counts,
                       const CountRules& rules);

// A dictionary meaning on one line: line breaks joined into blanks; a longer
// joined meaning than 84 bytes is cut at its last line break when that leaves
// some text within the limit, else at 84 bytes on a character boundary.
std::string OneLineMeaning(std::string_view meaning);

}  // namespace hxcomm
