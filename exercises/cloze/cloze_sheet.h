// The rules of the fill-in-the-blank sheet, free of widgets and pages: the word
// list of choose mode, marking the blanks, trying the wrong ones again and the
// option numbers the printed choice list gives the words.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace cloze {

// The word list of choose mode, kept sorted as a sorted list box keeps it:
// capital and small ASCII letters are not told apart, and a word goes after the
// entries equal to it.
class WordList {
public:
    void clear() { words_.clear(); }
    // The list of these words, sorted.
    void assign(QStringList words);
    // Inserts word in its place; its row.
    int add(const QString& word);
    void removeAt(int row);
    const QStringList& words() const { return words_; }
    int size() const { return static_cast<int>(words_.size()); }

    // The list box order: ASCII letters folded, every other character as it is.
    static bool before(const QString& a, const QString& b);

private:
    QStringList words_;
};

// True when typed is the answer: ASCII letters match in either case, nothing is
// trimmed, every other character must match exactly. An empty blank is wrong.
bool isRightAnswer(const QString& typed, const QString& answer);

// One blank of the page as the marking reads it.
struct BlankState {
    int number = 0;       // n of "Blk<n>" and "answ<n>"
    QString value;        // what the learner entered
    QString answer;       // the right word (the answer element's name)
    bool hidden = false;  // marked right earlier
};

struct BlankMark {
    int number = 0;
    bool right = false;
    QString text;  // the answer element's text: the word, or "[word]" after a wrong answer
};

struct Marking {
    std::vector<BlankMark> marks;
    int right = 0;
    int total = 0;
    bool anyWrong() const { return right < total; }
};
Marking markBlanks(const std::vector<BlankState>& blanks);

// Trying again: every blank's word goes back to the list; the blanks not marked
// right are emptied, the first of them gets the focus (-1: none).
struct Retry {
    QStringList words;
    std::vector<int> emptied;
    int focus = -1;
};
Retry retryBlanks(const std::vector<BlankState>& blanks);

// The blanks of a page as the window keeps them from loading on, so that marking
// reads only what was entered and trying again reads nothing from the page.
class BlankSheet {
public:
    // The blanks in page order: number and answer (nothing entered, none hidden).
    void assign(std::vector<BlankState> blanks) { blanks_ = std::move(blanks); }
    // Marks the blanks with values, what was entered in page order (a value
    // missing counts as empty); a blank marked right stays hidden from then on.
    Marking mark(const QStringList& values);
    Retry retry() const { return retryBlanks(blanks_); }
    const std::vector<BlankState>& blanks() const { return blanks_; }

private:
    std::vector<BlankState> blanks_;
};

// The numbers the printed choice list gives its words: entries count from 1 in
// list order, an entry taking the next number only when it differs exactly from
// the one before it; a word has the number of the first entry equal to it.
QHash<QString, int> optionNumbers(const QStringList& list);
// The number of word in list, 0 when no entry equals it.
int optionNumber(const QStringList& list, const QString& word);

}  // namespace cloze
