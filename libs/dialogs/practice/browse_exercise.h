// Automatic browsing without its window: each sentence of the selection shown,
// read a set number of times, kept on screen for a dwell (fixed, or a multiple
// of its sound's length) and followed by the next; hidden key words or the whole
// sentence appear after a third of the dwell; rounds bring back what the learner
// carried on.
#pragma once

#include <functional>
#include <string>

#include "learning_loop.h"
#include "reading_loop.h"
#include "round_walker.h"
#include "sentence.h"

namespace lexpad {

struct BrowseSettings {
    int intervalMode = 1;  // 1 fixed dwell, 2 a multiple of the sound's length
    int fixedIntervalMs = 5000;
    double timesFactor = 2.0;
    int stayMs = 4000;
    int readTimes = 1;
    bool hideKeywords = false;
    bool hideSentence = false;
    bool autoSound = true;
    bool autoNextLoop = false;
    bool pauseInit = false;

    // From the sentence product's keys; a read-times value outside 1..5 reads as 1.
    static BrowseSettings load();
    // What the dialog writes when it closes (read times are written when chosen).
    void saveAtClose(bool manualMode) const;
};

inline constexpr int kBrowseHideKeywordsFlags = 513;  // key words hidden, a line under each
inline constexpr int kBrowseInvisibleFlags = 64;      // the whole English drawn invisibly
inline constexpr int kBrowseShowAllFlags = 2;         // whole sentence, key words coloured

class BrowseExercise {
public:
    enum class Step { Shown, Ended };

    BrowseExercise(TCLearnSentenceLoop& loop, ReadingLoop& reading, BrowseSettings settings,
                   int sentenceDispMode);

    // Gives the player the sound of a sentence before its first reading (the window
    // owns the player; the exercise only decides when to read).
    void setSoundLoader(std::function<void(const CSentence&)> loader) { loadSound_ = std::move(loader); }

    // The next sentence (or round); Ended when nothing is left. Reads it when the sound is on.
    Step advance();
    // The previous sentence of the round; false when there is none.
    bool back();
    // F2: reads the sentence again (once, when its readings were done).
    void playAgain();

    // The sentence sound opened: its span's length (mode 2 sets the dwell from it).
    void soundLength(int ms);
    // A reading ended (success) or the sound failed.
    void readingEnded(bool success);
    // The 100 ms browse tick; Ended when it advanced past the last sentence.
    Step tick();

    void setManual(bool manual) { manual_ = manual; }
    void setPaused(bool paused);
    bool manual() const { return manual_; }
    bool paused() const { return paused_; }

    // F3 shows the whole sentence; F4 (and a degree raise with auto-next-loop) carries it on.
    void showWholeSentence() { flags_ = kBrowseShowAllFlags; }
    void carryOn();
    // Up/Down and the degree clicks: within 0..1, written back to the book.
    void changeDegree(int delta);
    void setHideKeywords(bool on);

    int displayFlags() const { return flags_; }
    int stayMs() const { return settings_.stayMs; }
    int elapsedMs() const { return elapsed_; }
    bool playing() const { return playing_; }
    // 100 × (1 − elapsed / dwell), 0 without a dwell.
    int progressPercent() const;
    int number() const { return number_; }
    CSentence& record() { return record_; }
    BrowseSettings& settings() { return settings_; }
    const RoundWalker& walker() const { return walker_; }

private:
    void showNumber(int number);
    void startReading();
    // Starts a reading of the shown sentence, its sound loaded first when needed.
    bool readShown();
    int hiddenFlags() const;

    TCLearnSentenceLoop& loop_;
    ReadingLoop& reading_;
    BrowseSettings settings_;
    int dispMode_;
    RoundWalker walker_;
    CSentence record_{};
    int number_ = -1;
    int flags_ = 0;
    int elapsed_ = 0;
    bool playing_ = false;
    bool manual_ = false;
    bool paused_ = false;
    bool soundLoaded_ = false;
    std::function<void(const CSentence&)> loadSound_;
};

}  // namespace lexpad
