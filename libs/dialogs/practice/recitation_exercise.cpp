/*
 * Takes the learner through one sentence, whose words stand in order in the cells and shuffled in
 * the list. Picking and typing both work on the first open cell, and a finished word leaves the
 * list. Wrong attempts are counted in the cells and time in elapsed_; completeSentence weighs both
 * to decide whether the sentence returns next round. beginSentence has to come first, since it
 * sets the cells, the list and the limit together.
 */
#include "recitation_exercise.h"

#include <cstdio>

#include "marked_letters.h"
#include "practice_random.h"

namespace lexpad {

namespace {
std::string seconds(int ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", ms / 1000.0);
    return text;
}
}  // namespace

int clampTimeLimitMode(int mode) {
    return mode >= 0 && mode <= 5 ? mode : 2;
}

int timeLimitMs(int mode, int cellCount) {
    // Eight cells in mode 2 get 8 * 500 * 3 = 12000 ms. The 0 for other modes is no real limit, so
    // tick and remainingText check the mode before comparing.
    return mode >= 0 && mode <= 4 ? cellCount * 500 * (mode + 1) : 0;
}

RecitationExercise::RecitationExercise(TCLearnSentenceLoop& loop, const SpellOptions& options)
    : loop_(loop), options_(options) {}

void RecitationExercise::beginSentence(std::vector<std::string> words, int degree, int timeLimitMode) {
    cells_.reset(words);
    std::vector<int> order(words.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    RandomShuffle(order);
    list_.clear();
    for (int i : order) list_.push_back(words[static_cast<std::size_t>(i)]);
    // Any degree other than 1 starts as 0.
    degree_.begin(degree == 1 ? 1 : 0);
    finished_ = false;
    sentenceHintUsed_ = false;
    mode_ = clampTimeLimitMode(timeLimitMode);
    limit_ = timeLimitMs(mode_, cells_.count());
    elapsed_ = 0;
    timedOut_ = false;
}

void RecitationExercise::mistake(int cell) {
    if (cells_.valid(cell)) ++cells_[cell].errors;
    if (options_.AutoIncDegree) degree_.raiseOnMistake();
}

TypeResult RecitationExercise::pick(int item) {
    const int cell = currentCell();
    if (cell < 0 || item < 0 || item >= static_cast<int>(list_.size())) return TypeResult::Dropped;
    // The text is compared, not the position in the list, so when a word occurs twice either copy
    // fits either cell. The copy that was picked is the one removed.
    if (!equalsIgnoringCase(list_[static_cast<std::size_t>(item)], cells_[cell].word)) {
        mistake(cell);
        return TypeResult::Wrong;
    }
    list_.erase(list_.begin() + item);
    return cells_.complete(cell);
}

TypeResult RecitationExercise::typeLetter(char letter) {
    const int cell = currentCell();
    if (cell < 0 || letter == ' ') return TypeResult::Dropped;
    const TypeResult r = cells_.type(cell, letter, options_.FirstOnly != 0);
    if (r == TypeResult::Wrong) {
        mistake(cell);
        return r;
    }
    if (r == TypeResult::WordDone || r == TypeResult::SentenceDone) {
        // Typing names no list item, so the first equal word is taken out. Only one may go, since
        // a second copy belongs to a later cell, and the loop must end there because erase
        // invalidates the iterator.
        for (auto it = list_.begin(); it != list_.end(); ++it)
            if (equalsIgnoringCase(*it, cells_[cell].word)) {
                list_.erase(it);
                break;
            }
    }
    return r;
}

void RecitationExercise::clearErrors(int cell) {
    if (cells_.valid(cell)) cells_[cell].errors = 0;
}

// Time also runs on without a limit, so a limit chosen halfway counts what has already passed.
// Reaching the limit exactly is still in time. Once set, timedOut_ stays until the next sentence,
// even if a longer limit is chosen.
void RecitationExercise::tick() {
    elapsed_ += 100;
    if (mode_ != kNoLimit && elapsed_ > limit_) timedOut_ = true;
}

std::string RecitationExercise::remainingText() const {
    if (mode_ == kNoLimit) return "不限时";
    if (elapsed_ > limit_) return "超时 " + seconds(elapsed_ - limit_) + " 秒";
    return "还剩 " + seconds(limit_ - elapsed_) + " 秒";
}

void RecitationExercise::setTimeLimitMode(int mode) {
    mode_ = clampTimeLimitMode(mode);
    // Without a limit the old limit_ is left in place; the mode decides whether it counts.
    if (mode_ != kNoLimit) limit_ = timeLimitMs(mode_, cells_.count());
}

bool RecitationExercise::isSentenceHard() const {
    int errors = 0;
    for (int i = 0; i < cells_.count(); ++i) errors += cells_[i].errors;
    // Errors add up over the whole sentence, so one in each of two words is enough. Those removed
    // by clearErrors no longer count.
    return sentenceHintUsed_ || errors >= 2;
}

bool RecitationExercise::completeSentence() {
    finished_ = true;
    const bool comesBack = isSentenceHard() || (mode_ != kNoLimit && timedOut_);
    // Uses the loop's current position, so call this before moving on to another sentence.
    if (comesBack) loop_.carryIntoNextRound(loop_.position);
    return comesBack;
}

void RecitationExercise::skipSentence() {
    for (int i = 0; i < cells_.count(); ++i) cells_[i].errors = 0;
    loop_.keepOutOfNextRound(loop_.position);
    degree_.restore();
    finished_ = false;
}

}  // namespace lexpad
