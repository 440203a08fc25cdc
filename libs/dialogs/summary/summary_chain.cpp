/*
 * Drives the linked playback as a state machine moved by sound ends, ticks and the user's
 * commands. The end of a word's sound leads to a replay or to the first sentence, and the end of a
 * sentence leads to a replay, its Chinese reading or the pause. A pause runs out in the tick,
 * which starts the next sentence, and after the last one the window is asked for the next word.
 * Waiting lets the window handle events, so the state is tested again after each wait.
 */
#include "summary_chain.h"

namespace lexpad {

void SummaryChain::setState(int state) {
    if (state == state_) return;
    // A change between word and sentence is not reported, since the window looks the same in both.
    const bool playingBoth = (state == kChainWord || state == kChainSentence) &&
                             (state_ == kChainWord || state_ == kChainSentence);
    state_ = state;
    if (!playingBoth) ports_.showChainState(state);
}

void SummaryChain::pauseChanged() {
    if (settings.intervalMode == 1) dwell_ = settings.fixedMs;
}

void SummaryChain::play() {
    if (state_ == kChainPaused) {
        setState(savedState_);
        if (ports_.soundPaused()) ports_.resumeSound();
        if (tickingWhenPaused_) ports_.setTicking(true);
        return;
    }
    ports_.recordStartWord();
    setState(kChainWord);
    current_ = 0;
    wordPlays_ = 0;
    if (settings.intervalMode == 1) dwell_ = settings.fixedMs;
    ports_.playWordSound();
}

void SummaryChain::pause() {
    if (state_ == kChainIdle || state_ == kChainPaused) return;
    savedState_ = state_;
    setState(kChainPaused);
    if (ports_.soundPlaying()) ports_.pauseSound();
    // Read before ticking is switched off, so that play() knows whether to start the ticks again.
    tickingWhenPaused_ = ports_.ticking();
    ports_.setTicking(false);
}

void SummaryChain::stop() {
    ports_.closeSound();
    ports_.setTicking(false);
    setState(kChainIdle);
}

void SummaryChain::soundEnded(bool success) {
    // A sound that could not be played still moves the chain on (its place
    // would otherwise be taken by a blank sound that ends at once).
    (void)success;
    if (state_ == kChainWord) {
        // With wordTimes 3 the first and second ends replay the sound, and the third moves on.
        if (++wordPlays_ < settings.wordTimes) {
            ports_.wait(100);
            if (!ports_.closing() && state_ == kChainWord) ports_.replaySound();
            return;
        }
        ports_.closeSound();
        ports_.wait(200);
        if (ports_.closing() || state_ != kChainWord) return;
        if (settings.sentenceTimes <= 0 || ports_.shownSentences() == 0) {
            nextWord();
            return;
        }
        setState(kChainSentence);
        // playNextSentence() adds one first, so -1 makes it begin with sentence 0.
        current_ = -1;
        playNextSentence();
    } else if (state_ == kChainSentence) {
        if (chineseRead_) {
            ports_.closeSound();
            startPause();
            return;
        }
        // Measured at the first end only and before the sound is closed: 1800 ms with a multiple
        // of 2.0 gives a pause of 3600 ms.
        if (settings.intervalMode == 2 && sentencePlays_ == 0)
            dwell_ = static_cast<int>(ports_.soundLengthMs() * settings.multiple);
        if (++sentencePlays_ < settings.sentenceTimes) {
            ports_.wait(300);
            if (!ports_.closing() && state_ == kChainSentence) ports_.replaySound();
            return;
        }
        ports_.closeSound();
        if (settings.readChinese) {
            chineseRead_ = true;
            ports_.playChineseReading(current_);
            return;
        }
        startPause();
    }
}

void SummaryChain::startPause() {
    // No pause at all goes straight on: the chain never waits for a tick that counts nothing.
    if (dwell_ <= 0) {
        playNextSentence();
        return;
    }
    ports_.showStay(static_cast<int>(100 * (1.0 - static_cast<double>(elapsed_) / dwell_)));
    ports_.setTicking(true);
}

void SummaryChain::tick() {
    // Time counts only while nothing sounds. A pause of 5000 ms takes 50 ticks, and after 25 of
    // them the bar stands at 50.
    if (state_ != kChainSentence || ports_.soundPlaying()) return;
    elapsed_ += kTickMs;
    ports_.showStay(dwell_ > 0 ? static_cast<int>((1.0 - static_cast<double>(elapsed_) / dwell_) * 100) : 0);
    if (elapsed_ >= dwell_) {
        ports_.showStay(100);
        ports_.setTicking(false);
        playNextSentence();
    }
}

void SummaryChain::playNextSentence() {
    if (state_ == kChainIdle) return;
    ports_.setTicking(false);
    sentencePlays_ = 0;
    elapsed_ = 0;
    ports_.showStay(100);
    chineseRead_ = false;
    ++current_;
    ports_.markSentence(current_);
    if (current_ < ports_.shownSentences()) {
        if (ports_.closing()) return;
        ports_.playSentenceSound(current_);
    } else {
        nextWord();
    }
}

void SummaryChain::nextWord() {
    // On true the chain has already been stopped and started again inside the call, so its state
    // must not be touched here.
    if (ports_.selectNextWord()) return;  // the window restarted the chain at that word
    // Idle must be set before chainFinished(): that call may select a word, and a selection
    // restarts a chain that is not idle.
    setState(kChainIdle);
    ports_.chainFinished();
}

void SummaryChain::clickSentence(int sentence) {
    ports_.markSentence(sentence);
    if (state_ != kChainSentence) return;
    ports_.closeSound();
    // One before the clicked sentence, because playNextSentence() steps forward: a click on 2 sets
    // 1 and plays 2.
    current_ = sentence - 1;
    playNextSentence();
}

}  // namespace lexpad
