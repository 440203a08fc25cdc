// Reading a sentence aloud a set number of times with a pause between the
// readings, with pause, stop, one second back and A-B repeat of a stretch: the
// playback logic the practice dialogs share. It owns no timer; the dialog
// forwards its 100 ms wait ticks and the player's end of a reading.
#pragma once

#include "sentence_player.h"

namespace lexpad {

class ReadingLoop {
public:
    enum State { kIdle = 0, kPlaying = 1, kPaused = 2, kWaiting = 3 };
    enum Repeat { kRepeatOff = 0, kRepeatStartSet = 1, kRepeating = 3 };
    enum class RepeatStep { NotPlaying, StartSet, Repeating, Off };

    static constexpr int kEndless = 10000;
    static constexpr int kTickMs = 100;

    explicit ReadingLoop(SentencePlayer& player) : player_(player) {}

    void setReadings(int readings) { readings_ = readings; }
    void setIntervalMs(int ms) { intervalMs_ = ms; }
    int readings() const { return readings_; }
    int intervalMs() const { return intervalMs_; }

    // Reads the sentence from its start; false (and idle) when it has no sound.
    bool start();
    // A reading reached its end: the stretch again, the next reading (at once or
    // after the interval) or the end of the readings.
    void readingEnded();
    // The 100 ms wait tick; true while it still needs ticks.
    bool tick();
    void pauseOrResume();
    void stop();
    void back();
    RepeatStep repeatAB();
    // Moves A (moveStart) or B by deltaMs within the rules, then plays the stretch.
    void moveRepeatPoint(bool moveStart, int deltaMs);
    // While repeating, plays the stretch again from A; otherwise nothing.
    void replayStretch();
    // The current reading is the last one (a finished sentence reads once more elsewhere).
    void endAfterThisReading() { done_ = readings_ + 1; }
    // A closing dialog: a wait that ends closes the player instead of reading.
    void setClosing() { closing_ = true; }
    // Forgets everything of the sentence shown (a new sentence).
    void reset();

    State state() const { return state_; }
    Repeat repeat() const { return repeat_; }
    int pointA() const { return a_; }
    int pointB() const { return b_; }
    int readingsDone() const { return done_; }

private:
    void dropHalfStretch();
    void playStretch();

    SentencePlayer& player_;
    int readings_ = 1;
    int intervalMs_ = 0;
    int done_ = 0;
    int waited_ = 0;
    State state_ = kIdle;
    Repeat repeat_ = kRepeatOff;
    int a_ = -1;
    int b_ = -1;
    bool closing_ = false;
};

}  // namespace lexpad
