/*
 * Counts the words of texts under a set of rules and turns the result into ordered lists. The
 * loaders fill the form maps and the book set first; CountRules only points at them, so they must
 * be ready before a count and outlive it. CountWordsOfFile and CountWordsOfFolder hand each text
 * to CountWordsOfText, which cuts it into raw words, passes each through NormalizeCountedWord and
 * adds what remains to a WordFrequencyMap. The map's alphabetical list is then the input for
 * frequencyRanks and frequencyOrder. OneLineMeaning stands apart and shortens a dictionary meaning
 * for a list line.
 */
#include "text/word_frequency.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <numeric>

#include "core/files.h"
#include "core/patterns.h"
#include "dict/dict_scans.h"
#include "dict/word_tools.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "text/text_lines.h"
#include "vocab/tamrik_book.h"

namespace hxcomm {

namespace {

constexpr std::size_t kWordLimit = 198;
constexpr std::size_t kMeaningLimit = 84;
// Both record kinds start with a 32-byte key, which leaves 128 bytes for the list of forms here
// and 32 bytes for the base word in the irregular record.
constexpr std::size_t kFormsRecordSize = 160;
constexpr std::size_t kIrregularRecordSize = 64;
constexpr std::size_t kKeyField = 32;

// Built at compile time. Digits and bytes from 0x80 up stay false and therefore separate words:
// "abc1def" yields "abc" and "def".
constexpr std::array<bool, 256> kWordCharacters = [] {
    std::array<bool, 256> table{};
    for (int c = 'a'; c <= 'z'; ++c) table[c] = table[c - 'a' + 'A'] = true;
    table['-'] = table['\''] = true;
    return table;
}();

bool isWordCharacter(char c) {
    // char may be signed, so without the cast a byte such as 0xB0 would become a negative index.
    return kWordCharacters[static_cast<unsigned char>(c)];
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return (x >= 'A' && x <= 'Z' ? x + 32 : x) == (y >= 'A' && y <= 'Z' ? y + 32 : y);
           });
}

std::string foldCase(std::string_view word) {
    std::string folded(word);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return folded;
}

// A NUL-terminated text inside a fixed field.
std::string_view fieldText(const std::uint8_t* field, std::size_t size) {
    const auto* text = reinterpret_cast<const char*>(field);
    // strnlen stops at the field's end, so a text that fills the field without a NUL is still read
    // correctly. The view points into the record and must be copied before the next record
    // overwrites it.
    return std::string_view(text, strnlen(text, size));
}

// Calls take(record) for every whole record of a scrambled forms file, unscrambled.
template <typename Take>
void forEachScrambledRecord(std::string_view path, std::size_t recordSize, Take take) {
    if (path.empty()) return;
    auto bytes = platform::files::readAll(platform::paths::fromAnsi(path));
    if (!bytes) return;
    std::vector<std::uint8_t> record(recordSize);
    for (std::size_t at = 0; at + recordSize <= bytes->size(); at += recordSize) {
        std::memcpy(record.data(), bytes->data() + at, recordSize);
        // The unscrambling is given the record's byte offset in the file, 0, 160, 320 and so on
        // for forms records, so each record has to be passed with its own position.
        EcDictUnscramble(static_cast<std::int64_t>(at), record.data(), recordSize);
        take(record.data());
    }
}

}  // namespace

void WordFrequencyMap::add(std::string_view word) {
    // "Run", "RUN" and "run" share the key "run"; the entry keeps the spelling "Run" that came
    // first and ends with a count of 3.
    auto [it, inserted] = entries_.try_emplace(foldCase(word));
    if (inserted) it->second.word = word;
    ++it->second.count;
}

std::vector<WordCount> WordFrequencyMap::alphabetical() const {
    // Pointers are sorted instead of entries, so no strings are copied until the order is known.
    // They stay valid because the map is not changed meanwhile.
    std::vector<const std::pair<const std::string, WordCount>*> sorted;
    sorted.reserve(entries_.size());
    for (const auto& entry : entries_) sorted.push_back(&entry);
    std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->first < b->first; });
    std::vector<WordCount> out;
    out.reserve(sorted.size());
    for (auto* entry : sorted) out.push_back(entry->second);
    return out;
}

std::vector<std::size_t> frequencyRanks(const std::vector<WordCount>& alphabetical) {
    std::vector<std::size_t> ranks(alphabetical.size());
    std::iota(ranks.begin(), ranks.end(), 0);
    // The sort must be stable to keep equal counts in list order: counts 2, 5, 2 give the
    // positions 1, 0, 2.
    std::stable_sort(ranks.begin(), ranks.end(),
                     [&](std::size_t a, std::size_t b) { return alphabetical[a].count > alphabetical[b].count; });
    return ranks;
}

std::vector<WordCount> frequencyOrder(const std::vector<WordCount>& alphabetical) {
    std::vector<WordCount> out;
    out.reserve(alphabetical.size());
    for (std::size_t i : frequencyRanks(alphabetical)) out.push_back(alphabetical[i]);
    return out;
}

void LoadWordFormsFile(std::string_view path, WordFormsMap& map) {
    forEachScrambledRecord(path, kFormsRecordSize, [&](const std::uint8_t* record) {
        const std::string_view base = fieldText(record, kKeyField);
        // emplace does not overwrite, so when a base word occurs in several records the first one
        // loaded wins, also across files loaded into the same map.
        if (!base.empty())
            map.emplace(std::string(base),
                        std::string(fieldText(record + kKeyField, kFormsRecordSize - kKeyField)));
    });
}

void LoadIrregularFormsFile(std::string_view path, IrregularFormMap& map) {
    forEachScrambledRecord(path, kIrregularRecordSize, [&](const std::uint8_t* record) {
        const std::string_view form = fieldText(record, kKeyField);
        if (!form.empty()) map.Add(form, fieldText(record + kKeyField, kIrregularRecordSize - kKeyField));
    });
}

std::vector<std::string> GetWordForms(const WordFormsMap& map, std::string_view word) {
    std::vector<std::string> forms;
    auto it = map.find(word);
    if (it == map.end()) return forms;
    const std::string_view list = it->second;
    // Empty pieces are skipped: "ran||runs" gives "ran" and "runs". Setting end to the list's size
    // at the last piece makes start 10 for this 9-character list and ends the loop; with npos left
    // in place, end + 1 would wrap to 0 and start over.
    for (std::size_t start = 0; start <= list.size();) {
        std::size_t end = list.find('|', start);
        if (end == std::string_view::npos) end = list.size();
        if (end > start) forms.emplace_back(list.substr(start, end - start));
        start = end + 1;
    }
    return forms;
}

void ReadBookWordsIntoSet(CTamrikBook& book, int wordCount, WordSet& set) {
    std::string word;
    for (int n = 0; n < wordCount; ++n) {
        std::uint32_t offset = 0;
        // The first index entry that cannot be read ends the walk, so wordCount is only an upper
        // bound.
        if (!book.ReadIndexEntry(n, &offset)) break;
        book.ReadWordRecord(offset, &word, nullptr, nullptr, nullptr, nullptr, nullptr);
        if (!word.empty()) set.insert(word);
    }
}

// The walk ends because a form already in the set is not inserted again and the map holds a finite
// number of forms. A newly inserted form that sorts before the current word is kept, but its own
// forms are not looked up.
void AddWordFormsToSet(WordSet& set, const WordFormsMap& forms) {
    // Inserting keeps the walk's position valid, so later forms are visited too.
    for (auto it = set.begin(); it != set.end(); ++it)
        for (std::string& form : GetWordForms(forms, *it)) set.insert(std::move(form));
}

// Works in a fixed order: reject, strip quotes and possessive, settle capitals, reduce to the base
// form, then select by book. The book lookup needs the final spelling, so it has to come after the
// reductions. Words containing "'t", such as "don't", are dropped whole.
std::string NormalizeCountedWord(std::string_view raw, const CountRules& rules) {
    if (raw.size() < 2 || raw.find("''") != std::string_view::npos ||
        raw.find("'t") != std::string_view::npos || equalsIgnoringCase(raw, "ve"))
        return {};
    if (!raw.empty() && raw.back() == '\'') raw.remove_suffix(1);
    if (!raw.empty() && raw.front() == '\'') raw.remove_prefix(1);
    // Without "'s" find returns npos and the whole text is kept. "dog's" becomes "dog", and
    // "'dogs'" has already become "dogs" by the two lines above.
    raw = raw.substr(0, raw.find("'s"));
    std::string word(raw);

    bool merged = false;
    // Needs a capital followed by a small letter, so "USA" is not folded here and keeps its
    // spelling.
    const bool capitalised =
        word.size() >= 2 && word[0] >= 'A' && word[0] <= 'Z' && word[1] >= 'a' && word[1] <= 'z';
    // A capitalised word that is no listed proper noun is looked up with its capital first,
    // whether or not rules.merge is set; only when that finds no different base form is it folded.
    if (capitalised && !(rules.properNouns && rules.properNouns->count(word))) {
        std::string base = rules.irregular ? rules.irregular->BaseForm(word) : std::string();
        if (!base.empty() && base != word) {
            word = std::move(base);
            merged = true;
        } else {
            word = foldCase(word);
        }
    }
    // merged keeps a base form found above from being reduced a second time. A word that was
    // merely folded does get this lookup, now in small letters.
    if (rules.merge && !merged && rules.irregular) {
        std::string base = rules.irregular->BaseForm(word);
        if (!base.empty() && base != word) word = std::move(base);
    }

    // The set compares case exactly. Without a book nothing counts as a book word, so selection 1
    // then rejects everything and selection 2 keeps everything.
    const bool inBook = rules.book && rules.book->count(word);
    switch (rules.selection) {
        case 0:
        case 3:
            break;
        case 1:
            if (!inBook) return {};
            break;
        case 2:
            if (inBook) return {};
            break;
        default:
            return {};
    }
    // The length is tested again because stripping can shorten a word: "I's" passes the first test
    // and arrives here as "I".
    if (word.size() < 2 || equalsIgnoringCase(word, "the")) return {};
    return word;
}

void CountWordsOfText(std::string_view text, WordFrequencyMap& counts, const CountRules& rules) {
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        if (!isWordCharacter(text[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < n && i - start < kWordLimit && isWordCharacter(text[i])) ++i;
        const std::string_view raw = text.substr(start, i - start);
        // The character after a full-length word is consumed with it.
        if (raw.size() == kWordLimit && i < n && isWordCharacter(text[i])) ++i;
        std::string word = NormalizeCountedWord(raw, rules);
        if (!word.empty()) counts.add(word);
    }
}

// Adds to whatever counts already holds, so several files can be gathered in one map.
int CountWordsOfFile(std::string_view path, WordFrequencyMap& counts, const CountRules& rules) {
    auto text = platform::files::readAll(platform::paths::fromAnsi(path));
    if (!text) return -1;
    CountWordsOfText(*text, counts, rules);
    return 0;
}

int CountWordsOfFolder(std::string_view folder, std::string_view pattern, WordFrequencyMap& counts,
                       const CountRules& rules) {
    std::string search(folder);
    if (!search.empty()) AppendBackslash(search);
    bool anyFile = false;
    for (const std::filesystem::path& entry : findEntries(search + std::string(pattern))) {
        std::error_code ec;
        if (std::filesystem::is_directory(entry, ec)) continue;
        // Set before reading, so a matching file that cannot be read is passed over and the result
        // is still 0.
        anyFile = true;
        if (auto text = platform::files::readAll(entry)) CountWordsOfText(*text, counts, rules);
    }
    return anyFile ? 0 : -1;
}

std::string OneLineMeaning(std::string_view meaning) {
    std::string joined(meaning);
    vcMergeLines(joined.data(), static_cast<int>(kMeaningLimit));
    // vcMergeLines works in the string's own buffer and the string does not notice a shorter text,
    // so its size is set again from the NUL.
    joined.resize(std::strlen(joined.c_str()));
    if (!joined.empty() && joined.size() <= kMeaningLimit) return joined;
    // The first attempt changed joined, so the second starts again from the original meaning, this
    // time merging with 0 in place of the limit and leaving the cut to cutText.
    joined.assign(meaning);
    vcMergeLines(joined.data(), 0);
    joined.resize(std::strlen(joined.c_str()));
    return cutText(joined, kMeaningLimit);
}

}  // namespace hxcomm
