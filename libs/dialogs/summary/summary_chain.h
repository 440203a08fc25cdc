// The chain of word-sentence linked playback: the word's sound its set number
// of times, then each shown sentence its set number of times, optionally its
// Chinese reading, then a pause, then the next sentence, then the next word.
// It advances only on the end of a sound and on a 100 ms tick; everything it
// plays or shows goes through its window (ChainPorts), so it runs without one.
#pragma once

namespace lexpad {

enum ChainState { kChainIdle = 0, kChainWord = 1, kChainSentence = 2, kChainPaused = 3 };

// What the chain asks of its window.
class ChainPorts {
public:
    virtual ~ChainPorts() = default;
    // Sounds on the chain's own player; each one's end comes back as soundEnded().
    virtual void playWordSound() = 0;
    virtual void playSentenceSound(int sentence) = 0;
    virtual void playChineseReading(int sentence) = 0;
    virtual void replaySound() = 0;
    virtual void closeSound() = 0;
    virtual void pauseSound() = 0;
    virtual void resumeSound() = 0;
    virtual bool soundPlaying() const = 0;
    virtual bool soundPaused() const = 0;
    virtual int soundLengthMs() const = 0;
    // Waits while the window keeps working (clicks and a close may come meanwhile).
    virtual void wait(int ms) = 0;
    virtual bool closing() const = 0;
    // The 100 ms tick of the pause.
    virtual void setTicking(bool on) = 0;
    virtual bool ticking() const = 0;

    virtual void showChainState(int state) = 0;
    // The remaining pause, 0 to 100.
    virtual void showStay(int percent) = 0;
    virtual void markSentence(int sentence) = 0;
    virtual int shownSentences() const = 0;
    // The selected word becomes the start word.
    virtual void recordStartWord() = 0;
    // Selects the word after the selected one (the window restarts the chain
    // there); false on the last word.
    virtual bool selectNextWord() = 0;
    // The chain went through the last word: select the start word, tell the learner.
    virtual void chainFinished() = 0;
};

struct ChainSettings {
    int wordTimes = 1;
    int sentenceTimes = 1;
    bool readChinese = false;
    int intervalMode = 1;  // 1 fixed pause, 2 multiple of the sentence's length
    int fixedMs = 5000;
    double multiple = 2.0;
};

class SummaryChain {
public:
    static constexpr int kTickMs = 100;

    explicit SummaryChain(ChainPorts& ports) : ports_(ports) {}

    ChainSettings settings;

    int state() const { return state_; }
    bool idle() const { return state_ == kChainIdle; }
    int currentSentence() const { return current_; }
    int dwellMs() const { return dwell_; }
    int elapsedMs() const { return elapsed_; }
    // The fixed pause applies at once; a multiple from the next sentence on.
    void pauseChanged();

    // The play button: goes on after a pause, else starts at the selected word.
    void play();
    void pause();
    // Back to idle, nothing plays.
    void stop();
    // The end of a chain sound (success false: it could not be played).
    void soundEnded(bool success);
    // Every 100 ms while ticking.
    void tick();
    // A left click on a shown sentence: while sentences play, that one plays from its first play.
    void clickSentence(int sentence);
    // A new word is shown: its plays start again.
    void wordShown() { wordPlays_ = 0; }

private:
    void setState(int state);
    void playNextSentence();
    void nextWord();
    void startPause();

    ChainPorts& ports_;
    int state_ = kChainIdle;
    int savedState_ = kChainIdle;
    bool tickingWhenPaused_ = false;
    int wordPlays_ = 0;
    int sentencePlays_ = 0;
    int current_ = 0;
    bool chineseRead_ = false;
    int dwell_ = 5000;
    int elapsed_ = 0;
};

}  // namespace lexpad
