/*
 * Runs automatic browsing from a 100 ms tick. advance() and back() take a number from the walker,
 * showNumber() loads that sentence, and startReading() plays it when the sound is on. tick()
 * counts the dwell only while no reading runs and neither manual mode nor a pause holds it, then
 * calls advance(). The owner of the player reports through soundLength() and readingEnded(), and
 * the latter clears playing_ so that the dwell can start.
 */
#include "browse_exercise.h"

#include <algorithm>

#include "practice_session.h"
#include "practice_settings.h"

namespace lexpad {

BrowseSettings BrowseSettings::load() {
    BrowseSettings s;
    s.intervalMode = readPellowNumber("BrowseIntervalMode", 1);
    s.fixedIntervalMs = readPellowNumber("BrowseIntervalInSecond", 5000);
    // The factor is stored in halves: 4 means 2.0 times the sound's length, 3 means 1.5.
    s.timesFactor = readPellowNumber("BrowseIntervalInTimes", 4) * 0.5;
    s.stayMs = std::max(0, readPellowNumber("BrowseInterval", 4000));
    s.readTimes = readPellowNumber("BrowseReadTimes", 1);
    if (s.readTimes < 1 || s.readTimes > 5) s.readTimes = 1;
    s.hideKeywords = readPellowNumber("HideKeyWords", 0) != 0;
    s.hideSentence = readPellowNumber("HideSentence", 0) != 0;
    s.autoSound = readPellowNumber("AutoSound", 1) != 0;
    s.autoNextLoop = readPellowNumber("AutoNextLoop", 0) != 0;
    s.pauseInit = readPellowNumber("PauseInit", 0) != 0;
    return s;
}

// PauseInit is written from the mode in use at closing, not from the pauseInit loaded, so the next
// session starts in the mode this one ended in.
void BrowseSettings::saveAtClose(bool manualMode) const {
    writePellowNumber("BrowseInterval", stayMs);
    writePellowNumber("HideKeyWords", hideKeywords ? 1 : 0);
    writePellowNumber("HideSentence", hideSentence ? 1 : 0);
    writePellowNumber("AutoSound", autoSound ? 1 : 0);
    writePellowNumber("AutoNextLoop", autoNextLoop ? 1 : 0);
    writePellowNumber("PauseInit", manualMode ? 1 : 0);
}

BrowseExercise::BrowseExercise(TCLearnSentenceLoop& loop, ReadingLoop& reading, BrowseSettings settings,
                               int sentenceDispMode)
    : loop_(loop),
      reading_(reading),
      settings_(settings),
      dispMode_(sentenceDispMode),
      walker_(loop, loop.CountThisRound()) {
    record_.Clear();
    manual_ = settings_.pauseInit;
}

// Hiding the sentence wins over hiding key words; with neither, the caller's display mode applies.
int BrowseExercise::hiddenFlags() const {
    if (settings_.hideSentence) return kBrowseInvisibleFlags;
    return settings_.hideKeywords ? kBrowseHideKeywordsFlags : dispMode_;
}

// The flags are worked out anew, so a sentence uncovered by F3 or by the dwell does not leave the
// next one uncovered. Clearing soundLoaded_ makes the next reading load this record's sound.
void BrowseExercise::showNumber(int number) {
    number_ = number;
    readSelectedRecord(number, record_);
    flags_ = hiddenFlags();
    playing_ = false;
    reading_.reset();
    soundLoaded_ = false;
}

// The loader runs once for each sentence shown, before its first reading; repeats use the sound
// already loaded.
bool BrowseExercise::readShown() {
    if (!soundLoaded_ && loadSound_) loadSound_(record_);
    soundLoaded_ = true;
    return reading_.start();
}

BrowseExercise::Step BrowseExercise::advance() {
    elapsed_ = 0;
    const int number = walker_.advance();
    if (number < 0) {
        reading_.reset();
        playing_ = false;
        return Step::Ended;
    }
    showNumber(number);
    if (settings_.autoSound) startReading();
    return Step::Shown;
}

bool BrowseExercise::back() {
    const int number = walker_.back();
    if (number < 0) return false;
    showNumber(number);
    if (settings_.autoSound) startReading();
    return true;
}

void BrowseExercise::startReading() {
    reading_.setReadings(settings_.autoSound ? settings_.readTimes : 1);
    reading_.setIntervalMs(200);
    playing_ = readShown();
}

void BrowseExercise::playAgain() {
    if (paused_) setPaused(false);
    elapsed_ = 0;
    // Asked before the new reading starts. With readTimes 3 and 3 readings done, the replay is cut
    // to a single reading.
    const bool readingsDone = reading_.readingsDone() >= settings_.readTimes;
    reading_.setReadings(settings_.readTimes);
    reading_.setIntervalMs(200);
    playing_ = readShown();
    if (playing_ && readingsDone) reading_.endAfterThisReading();
}

void BrowseExercise::soundLength(int ms) {
    // In mode 2 a 3000 ms sound with factor 2.0 gives a dwell of 6000 ms; in other modes stayMs
    // stays as loaded.
    if (settings_.intervalMode == 2) settings_.stayMs = static_cast<int>(ms * settings_.timesFactor);
}

// A failed sound clears playing_, so the dwell runs and browsing goes on without it. After a
// success playing_ stays true until the loop is idle, which keeps the dwell from starting between
// two readings.
void BrowseExercise::readingEnded(bool success) {
    if (!success) {
        reading_.reset();
        playing_ = false;
        return;
    }
    if (!settings_.autoSound) reading_.endAfterThisReading();
    reading_.readingEnded();
    playing_ = reading_.state() != ReadingLoop::kIdle;
}

BrowseExercise::Step BrowseExercise::tick() {
    reading_.tick();
    if (playing_ || manual_ || paused_) return Step::Shown;
    elapsed_ += 100;
    // The mask 0x41 matches both hiding modes, 513 (0x201) and 64 (0x40). With a dwell of 4000 ms
    // the limit is 1333, so the text appears at 1400 ms and advance() follows at 4000 ms.
    if (elapsed_ >= settings_.stayMs / 3 && (flags_ & 0x41) != 0 && flags_ != dispMode_ &&
        (settings_.hideSentence || settings_.hideKeywords))
        flags_ = dispMode_;
    if (elapsed_ < settings_.stayMs) return Step::Shown;
    return advance();
}

void BrowseExercise::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    // pauseOrResume() is one call for both directions, so it is made only when the loop's state
    // calls for the change; an idle loop is left alone.
    if (reading_.state() == (paused ? ReadingLoop::kPlaying : ReadingLoop::kPaused)) reading_.pauseOrResume();
}

int BrowseExercise::progressPercent() const {
    // A dwell of 0 would divide by zero. After 1000 of 4000 ms the result is 75.
    if (settings_.stayMs <= 0) return 0;
    return std::max(0, static_cast<int>(100.0 * (1.0 - static_cast<double>(elapsed_) / settings_.stayMs)));
}

void BrowseExercise::carryOn() {
    loop_.carryIntoNextRound(loop_.position);
}

void BrowseExercise::changeDegree(int delta) {
    if (number_ < 0) return;
    const int before = record_.readDegree();
    const int after = std::clamp(before + delta, 0, 1);
    record_.degree = after;
    writeSelectedRecord(number_, record_);
    // Only a real raise carries the sentence on: a further step up from degree 1 is clamped to 1
    // and does not count.
    if (after > before && settings_.autoNextLoop) carryOn();
}

void BrowseExercise::setHideKeywords(bool on) {
    settings_.hideKeywords = on;
    flags_ = on ? kBrowseHideKeywordsFlags : kBrowseShowAllFlags;
}

}  // namespace lexpad
