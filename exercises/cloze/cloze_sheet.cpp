/*
 * Keeps the choose-mode word list in order and decides which blanks are right, working on plain
 * strings and numbers. BlankSheet holds the blanks from loading on: mark() stores the entered
 * values, has markBlanks() judge them and remembers the right ones as hidden, and retry() uses
 * that flag to find the blanks to empty. Sorting and answer checking share foldAscii(), so both
 * treat letter case alike.
 */
#include "exercises/cloze/cloze_sheet.h"

#include <algorithm>

namespace cloze {

namespace {

// Adding 32 turns 'A' (65) into 'a' (97). Letters such as É pass unchanged, so É and é differ in
// sorting and in marking.
QChar foldAscii(QChar c) {
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z') ? QChar(c.unicode() + 32) : c;
}

}  // namespace

bool WordList::before(const QString& a, const QString& b) {
    const int n = std::min(a.size(), b.size());
    for (int i = 0; i < n; ++i) {
        const QChar x = foldAscii(a[i]), y = foldAscii(b[i]);
        if (x != y) return x < y;
    }
    return a.size() < b.size();
}

void WordList::assign(QStringList words) {
    std::stable_sort(words.begin(), words.end(), &WordList::before);
    words_ = std::move(words);
}

int WordList::add(const QString& word) {
    // upper_bound needs words_ sorted by before(): adding bat to Bat, cat gives row 1, behind its
    // equal.
    const auto at = std::upper_bound(words_.begin(), words_.end(), word, &WordList::before);
    const int row = static_cast<int>(at - words_.begin());
    words_.insert(row, word);
    return row;
}

void WordList::removeAt(int row) {
    if (row >= 0 && row < words_.size()) words_.removeAt(row);
}

bool isRightAnswer(const QString& typed, const QString& answer) {
    // An empty blank stands for three blanks, which no word equals.
    const QString given = typed.isEmpty() ? QStringLiteral("   ") : typed;
    if (given.size() != answer.size()) return false;
    for (int i = 0; i < given.size(); ++i)
        if (foldAscii(given[i]) != foldAscii(answer[i])) return false;
    return true;
}

Marking markBlanks(const std::vector<BlankState>& blanks) {
    Marking result;
    for (const BlankState& blank : blanks) {
        BlankMark mark{blank.number, isRightAnswer(blank.value, blank.answer), blank.answer};
        if (mark.right)
            ++result.right;
        else
            mark.text = "[" + blank.answer + "]";
        ++result.total;
        result.marks.push_back(mark);
    }
    return result;
}

Retry retryBlanks(const std::vector<BlankState>& blanks) {
    Retry retry;
    for (const BlankState& blank : blanks) {
        retry.words.push_back(blank.answer);
        if (blank.hidden) continue;
        retry.emptied.push_back(blank.number);
        if (retry.focus < 0) retry.focus = blank.number;
    }
    return retry;
}

Marking BlankSheet::mark(const QStringList& values) {
    for (std::size_t i = 0; i < blanks_.size(); ++i)
        blanks_[i].value =
            i < static_cast<std::size_t>(values.size()) ? values[static_cast<qsizetype>(i)] : QString();
    // markBlanks() returns one mark per blank in the same order, so index i fits both vectors.
    Marking marking = markBlanks(blanks_);
    for (std::size_t i = 0; i < blanks_.size(); ++i)
        if (marking.marks[i].right) blanks_[i].hidden = true;
    return marking;
}

QHash<QString, int> optionNumbers(const QStringList& list) {
    QHash<QString, int> numbers;
    int number = 0;
    for (int i = 0; i < list.size(); ++i) {
        if (i == 0 || list[i] != list[i - 1]) ++number;
        // A word seen before keeps its first number: a, A, a counts 1, 2, 3, yet a stays 1 and A
        // is 2.
        numbers.insert(list[i], numbers.value(list[i], number));
    }
    return numbers;
}

int optionNumber(const QStringList& list, const QString& word) {
    return optionNumbers(list).value(word, 0);
}

}  // namespace cloze
