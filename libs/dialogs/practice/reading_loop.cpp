/*
 * Runs the readings of one sentence as a state machine over the player. start begins the first
 * reading, and readingEnded then chooses between repeating the A-B stretch, playing again at once,
 * waiting, or closing. During a wait only tick moves things on, so the dialog must keep ticking
 * while it returns true. The A and B points are positions on the medium's timeline, not offsets
 * into the sentence.
 */
#include "reading_loop.h"

#include <algorithm>

namespace lexpad {

void ReadingLoop::reset() {
    player_.close();
    state_ = kIdle;
    repeat_ = kRepeatOff;
    a_ = b_ = -1;
    done_ = 0;
    waited_ = 0;
}

bool ReadingLoop::start() {
    player_.close();
    repeat_ = kRepeatOff;
    a_ = b_ = -1;
    done_ = 0;
    waited_ = 0;
    if (!player_.playFromStart()) {
        state_ = kIdle;
        return false;
    }
    state_ = kPlaying;
    return true;
}

// The end of an A-B stretch does not count as a reading. With readings_ at 3, the first two ends
// lead to another reading and the third closes the player. endAfterThisReading puts done_ above
// readings_, so the next counted end closes it too.
void ReadingLoop::readingEnded() {
    if (repeat_ == kRepeating) {
        playStretch();
        return;
    }
    repeat_ = kRepeatOff;
    ++done_;
    if (done_ >= readings_) {
        player_.close();
        state_ = kIdle;
        return;
    }
    if (intervalMs_ > 0) {
        state_ = kWaiting;
        waited_ = 0;
        return;
    }
    state_ = kPlaying;
    player_.playFromStart();
}

bool ReadingLoop::tick() {
    if (state_ != kWaiting) return false;
    // Waits round up to whole ticks: with an interval of 250 ms, the ticks at 100 and 200 return
    // true and the one at 300 starts the reading.
    waited_ += kTickMs;
    if (waited_ < intervalMs_) return true;
    if (closing_) {
        player_.close();
        state_ = kIdle;
        return false;
    }
    state_ = kPlaying;
    player_.playFromStart();
    return false;
}

void ReadingLoop::pauseOrResume() {
    if (state_ == kPlaying) {
        player_.pause();
        state_ = kPaused;
        repeat_ = kRepeatOff;
        a_ = b_ = -1;
    } else if (state_ == kPaused) {
        player_.resume();
        state_ = kPlaying;
    }
    dropHalfStretch();
}

void ReadingLoop::stop() {
    if (state_ == kIdle) return;
    if (state_ == kPaused) player_.resume();
    player_.close();
    state_ = kIdle;
    repeat_ = kRepeatOff;
    a_ = b_ = -1;
}

void ReadingLoop::back() {
    if (state_ != kPlaying) return;
    // Never goes back past the span's start: with the span starting at 5000 and the position at
    // 5400, playback resumes at 5000, not 4400.
    player_.seekAndPlay(std::max(player_.spanStartMs(), player_.positionMs() - 1000));
    dropHalfStretch();
}

ReadingLoop::RepeatStep ReadingLoop::repeatAB() {
    if (state_ != kPlaying) return RepeatStep::NotPlaying;
    switch (repeat_) {
        case kRepeatOff:
            a_ = player_.positionMs();
            repeat_ = kRepeatStartSet;
            return RepeatStep::StartSet;
        case kRepeatStartSet:
            b_ = player_.positionMs();
            // A second press at the same position would make an empty stretch, so B moves to 500
            // ms after A, or to the span's end if that is nearer.
            if (b_ <= a_) b_ = std::min(a_ + 500, player_.spanEndMs());
            repeat_ = kRepeating;
            playStretch();
            return RepeatStep::Repeating;
        case kRepeating:
            break;
    }
    repeat_ = kRepeatOff;
    a_ = b_ = -1;
    // Leaving the repeat keeps the current reading going, and its end is then counted by
    // readingEnded like any other.
    player_.playToEnd();
    return RepeatStep::Off;
}

void ReadingLoop::moveRepeatPoint(bool moveStart, int deltaMs) {
    if (repeat_ != kRepeating) return;
    // Moves towards the other point stop 500 ms short of it: with A at 2000 and B at 3000, moving
    // A by 1000 gives 2500.
    if (moveStart)
        a_ = deltaMs < 0 ? std::max(player_.spanStartMs(), a_ + deltaMs) : std::min(a_ + deltaMs, b_ - 500);
    else
        b_ = deltaMs < 0 ? std::max(b_ + deltaMs, a_ + 500) : std::min(b_ + deltaMs, player_.spanEndMs());
    // In a stretch shorter than 500 ms, B - 500 can lie before the span, so A is clamped once
    // more: A 100, B 400 and a move of 100 give -100, which becomes 0 in a span starting at 0.
    a_ = std::max(a_, player_.spanStartMs());
    playStretch();
}

void ReadingLoop::replayStretch() {
    if (repeat_ == kRepeating) playStretch();
}

void ReadingLoop::dropHalfStretch() {
    if (repeat_ != kRepeatStartSet) return;
    repeat_ = kRepeatOff;
    a_ = b_ = -1;
}

void ReadingLoop::playStretch() {
    state_ = kPlaying;
    player_.playStretch(a_, b_);
}

}  // namespace lexpad
