/*
 * Keeps the state of a dictation, sentence by sentence. beginSentence() sets up the cells; typing,
 * guessing and skipping complete them or leave a wrong mark. Once a call returns SentenceDone, the
 * caller runs finishSentence(), which reads those marks to decide which words are known and
 * whether the sentence comes back. The two word totals run on over all sentences for endMessage().
 */
#include "dictation_exercise.h"

#include <algorithm>
#include <cctype>

#include "marked_letters.h"
#include "spelling.h"

namespace lexpad {

namespace {
constexpr int kHideKeywords = 0x0001;
constexpr int kHideNewWords = 0x0080;
constexpr int kHideAll = 0x0010;
constexpr int kRandomCells = 0x0400;
constexpr int kDrawHidden = 0x0100;
constexpr int kUnderlineHidden = 0x0200;

std::string lower(std::string s) {
    // The cast matters for bytes above 127: tolower() is undefined for negative values other than
    // EOF.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

int dictationFlags(const SpellOptions& o, const CSentence& r) {
    // Hiding everything is the fallback, so a sentence without letters in the chosen marks is
    // still asked. Marked words found, with the underline hint, give 0x0001 | 0x0080 | 0x0100 |
    // 0x0200 = 0x0381.
    int flags = kHideAll;
    switch (o.SpellMode) {
        case kSpellKeywords:
            if (CountMarkedLetters(r, kLettersInKeywords) > 0) flags = kHideKeywords;
            break;
        case kSpellNewWords:
            if (CountMarkedLetters(r, kLettersInNewWords) > 0) flags = kHideNewWords;
            break;
        case kSpellMarkedWords:
            if (CountMarkedLetters(r, kLettersInEitherMark) > 0) flags = kHideKeywords | kHideNewWords;
            break;
        case kSpellRandom:
            flags = kRandomCells;
            break;
        default:
            break;
    }
    return flags | kDrawHidden | (o.UnderlineHint ? kUnderlineHidden : 0);
}

// The options are held by reference: they must outlive the exercise, and changes to them take
// effect at the next call that reads them.
DictationExercise::DictationExercise(TCLearnSentenceLoop& loop, const SpellOptions& options, bool testLayout)
    : loop_(loop), options_(options), testLayout_(testLayout) {
    loop_.resetKnownWords();
}

void DictationExercise::beginSentence(std::vector<std::string> cellWords, int degree) {
    cells_.reset(std::move(cellWords));
    finished_ = false;
    sentenceHintUsed_ = false;
    closest_ = -1;
    totalCells_ += cells_.count();
    degree_.begin(degree == 1 ? 1 : 0);
    // Words already known are completed without a wrong mark, so finishSentence() counts them as
    // right, matching totalCells_, which includes them. The result of complete() is not passed on;
    // if all words were known, only cells().allDone() shows it.
    if (options_.RepeatWrongOnly)
        for (int i = 0; i < cells_.count(); ++i)
            if (loop_.IsKnownWord(loop_.position, cells_[i].word)) cells_.complete(i);
}

TypeResult DictationExercise::typeLetter(int cell, char letter) {
    const TypeResult r = cells_.type(cell, letter, options_.FirstOnly != 0);
    if (r == TypeResult::Wrong && options_.AutoIncDegree) degree_.raiseOnMistake();
    return r;
}

// Without its mark the word can still count as right in finishSentence(), but a degree already
// raised stays raised.
void DictationExercise::clearWrong(int cell) {
    if (cells_.valid(cell)) cells_[cell].wrong = false;
}

void DictationExercise::helpWith(int cell) {
    if (cells_.valid(cell)) cells_[cell].wrong = true;
}

TypeResult DictationExercise::skipWord(int cell, bool known) {
    if (!cells_.valid(cell) || cells_[cell].done) return TypeResult::Dropped;
    if (!known && options_.AutoIncDegree) degree_.raiseOnMistake();
    // A word skipped as known also loses a wrong mark from earlier typing.
    cells_[cell].wrong = !known;
    return cells_.complete(cell);
}

DictationExercise::Guess DictationExercise::guess(const std::string& typed) {
    closest_ = -1;
    for (int i = 0; i < cells_.count(); ++i) {
        // If the same word stands in two open cells, one guess fills only the first of them.
        if (cells_[i].done || !equalsIgnoringCase(typed, cells_[i].word)) continue;
        return cells_.complete(i) == TypeResult::SentenceDone ? Guess::SentenceDone : Guess::Filled;
    }
    int best = 0;
    for (int i = 0; i < cells_.count(); ++i) {
        if (cells_[i].done) continue;
        const int score = WordSimilarity(lower(typed), lower(cells_[i].word));
        // The strict comparison keeps the earlier of equal scores, and starting from 0 means that
        // a word with no similarity ends as NoMatch.
        if (score > best) best = score, closest_ = i;
    }
    if (closest_ < 0) return Guess::NoMatch;
    cells_[closest_].wrong = true;
    return Guess::Closest;
}

// Call it once per sentence, as rightWords_ grows with each call. With one wrong mark among five
// cells, four words become known and the result is Hard; after the sentence hint none do.
DictationExercise::Finish DictationExercise::finishSentence() {
    finished_ = true;
    bool anyWrong = false;
    for (int i = 0; i < cells_.count(); ++i) {
        anyWrong = anyWrong || cells_[i].wrong;
        if (sentenceHintUsed_ || cells_[i].wrong) continue;
        loop_.AddKnownWord(cells_[i].word);
        ++rightWords_;
    }
    if (!anyWrong && !sentenceHintUsed_) return Finish::Right;
    // The test layout dictates the selection once: nothing comes back.
    if (!testLayout_) loop_.carryIntoNextRound(loop_.position);
    return Finish::Hard;
}

// Undoes the effects of mistakes: the marks go, the sentence is kept out of the next round and the
// degree returns to the one shown at the start.
void DictationExercise::countAsKnown() {
    for (int i = 0; i < cells_.count(); ++i) cells_[i].wrong = false;
    loop_.keepOutOfNextRound(loop_.position);
    degree_.restore();
    finished_ = false;
}

std::string DictationExercise::endMessage() const {
    if (!testLayout_) return "逆向听写结束";
    // Nothing asked at all reads as 0%, not as a division by zero.
    const int percent = totalCells_ > 0 ? rightWords_ * 100 / totalCells_ : 0;
    return "总共 " + std::to_string(totalCells_) + " 词要填，填对 " + std::to_string(rightWords_) +
           " 词,正确率 " + std::to_string(percent) + "%";
}

}  // namespace lexpad
