// The word index over a bank's choices: for every English word the questions
// whose choices hold it, walked alphabetically or by number of questions.
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "dict/list_controls.h"
#include "platform/codepage.h"
#include "qbank/choice_file.h"
#include "qbank/qbank_exports.h"
#include "text/word_frequency.h"
#include "vocab/gbk_punctuation.h"

using namespace qbank;

namespace {

using WordMap = std::map<std::string, std::vector<int>>;

// Both orders hold iterators into words, so they are valid only together with this very map.
// Copying a filled index would leave the copy's iterators pointing into the source.
struct WordIndex {
    WordMap words;
    std::vector<WordMap::const_iterator> byCount;
    // Cursors: the next entry of each order.
    std::size_t nextByWord = 0, nextByCount = 0;
    std::vector<WordMap::const_iterator> byWord;
};

// One index serves every slot: counting one bank replaces the words and cursors left by another.
WordIndex& wordIndex() {
    static WordIndex index;
    return index;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && platform::codepage::ansiLower(a) == platform::codepage::ansiLower(b);
}

// Tokens that say nothing about a question: articles and the placeholders of
// blank choices ("a…a", "a…/", "a；a", "a；the").
bool isStopToken(std::string_view token) {
    static const std::string kStops[] = {
        "the", platform::codepage::utf8ToAnsi("a…a"), platform::codepage::utf8ToAnsi("a…/"),
        platform::codepage::utf8ToAnsi("a；a"), platform::codepage::utf8ToAnsi("a；the")};
    return std::any_of(std::begin(kStops), std::end(kStops),
                       [&](const std::string& stop) { return sameIgnoringCase(token, stop); });
}

// The word a token of a choice stands for, empty when it is skipped.
std::string indexedWord(std::string_view token, const IrregularFormMap& irregular) {
    // The size tests come first so that token[0] exists. Only tokens starting with a lower-case
    // ASCII letter pass, which drops capitalised words, digits and tokens that begin with a
    // Chinese character.
    if (token.size() == 1 || token.empty() || token[0] < 'a' || token[0] > 'z' || isStopToken(token))
        return {};
    // "don't" is dropped for the t after its apostrophe, while "boy's" is cut to boy and "boys'"
    // to boys.
    if (const std::size_t apostrophe = token.find('\''); apostrophe != std::string_view::npos) {
        const char next = apostrophe + 1 < token.size() ? token[apostrophe + 1] : '\0';
        if (next == 't' || next == '\'') return {};
        token = token.substr(0, apostrophe);
    }
    // The base form is looked up after the cut, and a word without one is indexed as it stands.
    std::string word(token);
    if (!irregular.Empty())
        if (std::string base = irregular.BaseForm(word); !base.empty()) word = std::move(base);
    return word;
}

// Takes the choice by value because the punctuation is normalised in place. The view is made
// afterwards from c_str(), so it ends at the first NUL.
void indexChoice(std::string choice, int question, const IrregularFormMap& irregular, WordMap& words) {
    NormalizeGbkPunctuation(choice.data());
    const std::string_view text(choice.c_str());
    // Neighbouring separators give empty tokens, which indexedWord rejects: "stop, stop!" yields
    // stop, an empty token and stop.
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find_first_of(";, .?!\"", start);
        if (end == std::string_view::npos) end = text.size();
        const std::string word = indexedWord(text.substr(start, end - start), irregular);
        if (!word.empty()) {
            std::vector<int>& questions = words[word];
            // Looking at the last entry alone is enough to avoid repeats, because questions are
            // indexed in ascending order. It also keeps each list sorted.
            if (questions.empty() || questions.back() != question) questions.push_back(question);
        }
        start = end + 1;
    }
}

}  // namespace

// Rebuilds the index and returns the number of distinct words, or -1 for a slot that is not open,
// in which case the previous index stays.
CVN_EXPORT int CVN_STDCALL vcChoiceQtFile_CountWordFreq(int slot, int, const char* irregularFormsPath,
                                                        int progressBar) {
    ChoiceQtFile* file = choiceSlots().get(slot);
    if (!file) return -1;
    WordIndex& index = wordIndex();
    // Also sets both cursors back to the start, so each count begins new walks.
    index = WordIndex{};
    if (progressBar) cvn::dict::setProgressRange(progressBar, 0, 100);
    IrregularFormMap irregular;
    // Without a path the map stays empty, and irregular forms are then indexed as separate words.
    if (irregularFormsPath) hxcomm::LoadIrregularFormsFile(irregularFormsPath, irregular);

    const std::vector<ChoiceQtRecord> records = file->readAll();
    int lastPosition = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        for (int c = 0; c < choicesInUse(records[i]); ++c)
            indexChoice(choiceText(records[i], c), static_cast<int>(i), irregular, index.words);
        // Whole percentages, posted only when they change: with 300 records the first two give 0
        // and the third gives 1. An empty bank never reaches the division.
        const int position = static_cast<int>((i + 1) * 100 / records.size());
        if (position != lastPosition) cvn::dict::setProgressPosition(progressBar, lastPosition = position);
    }
    // The map iterates in key order, so this list is alphabetical without sorting.
    for (auto it = index.words.cbegin(); it != index.words.cend(); ++it) index.byWord.push_back(it);
    index.byCount = index.byWord;
    // The sort must be stable: it starts from the alphabetical list and so keeps that order among
    // words with equal counts.
    std::stable_sort(index.byCount.begin(), index.byCount.end(),
                     [](auto a, auto b) { return a->second.size() > b->second.size(); });
    return static_cast<int>(index.words.size());
}

// Returns the number of questions for the next word and moves the cursor, even when word is null.
// An indexed word has at least one question, so 0 can only mean the end. The buffer must have room
// for the word and its NUL.
CVN_EXPORT int CVN_STDCALL vcGetWordRefQtNum(char* word, int byCount) {
    WordIndex& index = wordIndex();
    const auto& order = byCount ? index.byCount : index.byWord;
    std::size_t& next = byCount ? index.nextByCount : index.nextByWord;
    if (next >= order.size()) return 0;
    const auto entry = order[next++];
    if (word) std::memcpy(word, entry->first.c_str(), entry->first.size() + 1);
    return static_cast<int>(entry->second.size());
}

// Leaves the cursor alone, so the list of the current word can be fetched more than once.
CVN_EXPORT int CVN_STDCALL vcGetWordRefQts(int* questions, int byCount) {
    WordIndex& index = wordIndex();
    const auto& order = byCount ? index.byCount : index.byWord;
    const std::size_t next = byCount ? index.nextByCount : index.nextByWord;
    // The word last returned for this order; none before the first.
    if (next == 0 || next > order.size() || !questions) return -1;
    const std::vector<int>& list = order[next - 1]->second;
    // A list longer than kQbankIndexEntries is cut, so the result can be smaller than the number
    // vcGetWordRefQtNum gave.
    const auto written = std::min<std::size_t>(list.size(), kQbankIndexEntries);
    std::copy_n(list.begin(), written, questions);
    return static_cast<int>(written);
}
