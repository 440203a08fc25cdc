// The selection of one practice exercise: the sentences chosen from a book, a
// level per sentence that carries it into later rounds, the words already
// answered right per sentence, and where the learner is.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lexpad {

// A book-wide record number of a sentence.
struct CSentenceRef {
    std::int32_t number = 0;
};

template <typename Item>
class TLearningLoop {
public:
    explicit TLearningLoop(int room = 0) { items.reserve(room > 0 ? static_cast<std::size_t>(room) : 0); }

    std::vector<Item> items;                           // in selection order; count() of them
    std::vector<std::int32_t> levels;                  // one per item, 0 when built
    std::vector<std::vector<std::string>> knownWords;  // per item; empty until a dialog makes them
    int position = -1;
    int round = 0;

    int count() const { return static_cast<int>(items.size()); }

    void append(const Item& item) {
        items.push_back(item);
        levels.push_back(0);
    }

    // Index of the next item of this round (its number in out), or -1 with the
    // position left where it was.
    int Next(std::int32_t& out) { return step(+1, out); }
    int Prev(std::int32_t& out) { return step(-1, out); }

    int CountNextRound() const { return countLevels(round + 1); }
    int CountThisRound() const { return countLevels(round); }

    // Starts the next round before its first item.
    void beginNextRound() {
        ++round;
        position = -1;
    }
    // The item comes back next round / is counted as known in this one.
    void carryIntoNextRound(int index) {
        if (valid(index) && levels[index] < round + 1) levels[index] = round + 1;
    }
    void keepOutOfNextRound(int index) {
        if (valid(index)) levels[index] = round;
    }

    // One empty known-word list per item (replacing earlier lists).
    void resetKnownWords() { knownWords.assign(items.size(), {}); }
    // Exact comparison: a word already in the current item's list is not added twice.
    void AddKnownWord(const std::string& word);
    // Comparison without regard to case.
    bool IsKnownWord(int index, const std::string& word) const;

private:
    bool valid(int index) const { return index >= 0 && index < count(); }
    int countLevels(int atLeast) const {
        int n = 0;
        for (std::int32_t level : levels) n += level >= atLeast ? 1 : 0;
        return n;
    }
    int step(int direction, std::int32_t& out) {
        int p = position + direction;
        while (valid(p) && levels[p] < round) p += direction;
        if (!valid(p)) return -1;
        position = p;
        out = items[p].number;
        return p;
    }
};

using TCLearnSentenceLoop = TLearningLoop<CSentenceRef>;

// marked_letters.h
bool equalsIgnoringCase(const std::string& a, const std::string& b);

template <typename Item>
void TLearningLoop<Item>::AddKnownWord(const std::string& word) {
    if (!valid(position)) return;
    if (knownWords.size() != items.size()) resetKnownWords();
    auto& list = knownWords[position];
    for (const std::string& w : list)
        if (w == word) return;
    list.push_back(word);
}

template <typename Item>
bool TLearningLoop<Item>::IsKnownWord(int index, const std::string& word) const {
    if (!valid(index) || static_cast<std::size_t>(index) >= knownWords.size()) return false;
    for (const std::string& w : knownWords[index])
        if (equalsIgnoringCase(w, word)) return true;
    return false;
}

}  // namespace lexpad
