/*
 * Turns one press on the waveform into a WaveAction value and touches neither the player nor a
 * widget. waveformPress settles the cases that cut across statuses, then hands the press to the
 * helper for the player's status. The helpers build their answers with act and span and set the
 * flags that tell the caller which steps come before the playing. Nothing is kept between presses,
 * so the answer depends on the press and the rules alone.
 */
#include "wave_mouse.h"

#include <algorithm>

#include "player/core/player_state.h"

namespace player {

namespace {

// A left press this close before a repeat's start snaps to the start.
constexpr int kRepeatSnapMs = 200;

WaveAction act(WaveAction::Kind kind, int position = 0) {
    WaveAction action;
    action.kind = kind;
    action.position = position;
    return action;
}

// The position is set to the start, so a caller that sets seekFirst seeks to where the span
// begins.
WaveAction span(int start, int end) {
    WaveAction action = act(WaveAction::PlaySpan, start);
    action.repeatStart = start;
    action.repeatEnd = end;
    return action;
}

WaveAction idlePress(const WavePress& press) {
    const int p = press.position;
    if (press.button == MouseButton::Left) return act(WaveAction::MoveHead, p);
    // A span between the press and the tape head.
    WaveAction action = p < press.curPos ? span(p, press.curPos) : span(press.curPos, p);
    // With the head at 5000, a press at 3000 gives 3000 to 5000 and the head must go back to 3000
    // first. A press at 8000 gives 5000 to 8000, where the head already stands at the start.
    action.seekFirst = p < press.curPos;
    action.enterRepeat = true;
    return action;
}

WaveAction playingPress(const WavePress& press, const WaveMouseRules& rules) {
    const int p = press.position, playing = press.playingPos;
    WaveAction action;
    if (press.button == MouseButton::Left) {
        action = act(WaveAction::PlayOn, p);
    } else {
        // The press may lie on either side of the playing position: playing at 6000, a press at
        // 4000 gives 4000 to 6000.
        action = span(std::min(p, playing), std::max(p, playing));
        action.enterRepeat = true;
        action.stopFirst = rules.stopBeforeSpan;
        action.keepLastRepeatEnd = rules.spanKeepsLastRepeatEnd;
    }
    action.setsRepeatEnd = true;
    return action;
}

WaveAction repeatingPress(const WavePress& press, const WaveMouseRules& rules) {
    const int p = press.position, a = press.repeatStart, b = press.repeatEnd;
    if (press.button == MouseButton::Left) {
        if (press.ctrl) {
            // The press becomes the repeat start.
            if (p >= b) return act(WaveAction::Beep);
            WaveAction action = span(p, b);
            action.seekFirst = true;
            return action;
        }
        // With a start of 5000, presses from 4800 to 4999 seek to 5000, while 4799 falls through
        // and leaves the repeat.
        if (p < a && p >= a - kRepeatSnapMs) return act(WaveAction::Seek, a);
        if (p >= a && p <= b) return act(WaveAction::Seek, p);
        return act(WaveAction::LeaveRepeat, p);
    }
    if (press.ctrl) {
        // The press becomes the repeat end.
        if (a >= p) return act(WaveAction::Beep);
        WaveAction action = span(a, p);
        action.position = a;
        action.seekFirst = true;
        return action;
    }
    // Tested after Ctrl, so Ctrl with a right press still sets the end in windows where a plain
    // right press beeps.
    if (!rules.rightPressMovesRepeat) return act(WaveAction::Beep);
    WaveAction action;
    if (p >= b) {
        // Past the end: the next span runs from the old end (or the tape head) to the press.
        const int start = press.rightButtonRepeatMode != 0 ? press.curPos : b;
        // For a repeat of 2000 to 5000 and a press at 8000, mode 0 gives 5000 to 8000. Another
        // mode with the head at 4000 gives 4000 to 8000.
        action = span(start, p);
    } else {
        // The end stays and the start goes to the press, also when the press lies before the old
        // start and so lengthens the span.
        action = span(p, b);
    }
    action.seekFirst = true;
    return action;
}

WaveAction autoRepeatPress(const WavePress& press) {
    const int p = press.position;
    if (press.button == MouseButton::Left)
        return p >= press.sentenceStart && p <= press.sentenceEnd ? act(WaveAction::Seek, p)
                                                                  : act(WaveAction::Nothing);
    // waveformPress answers a right press in this status itself, so the middle button is what
    // arrives here.
    return act(WaveAction::Beep);
}

}  // namespace

WaveAction waveformPress(const WavePress& press, const WaveMouseRules& rules) {
    // Must come before the length test: with a length of 0 even position 0 would beep instead of
    // being ignored.
    if (press.status == kStatusNoFile) return act(WaveAction::Nothing);
    // A position equal to the length is already outside. Tested before the message below, so a
    // right press past the end beeps in automatic repeat too.
    if (press.position >= press.fileLength) return act(WaveAction::Beep);
    if (press.button == MouseButton::Right && press.status == kStatusAutoRepeat) {
        WaveAction action = act(WaveAction::Message);
        action.text = QString::fromUtf8(kNoPartialRepeatInAutoRepeat);
        return action;
    }
    switch (press.status) {
        case kStatusIdle:
            return idlePress(press);
        case kStatusPlaying:
            return playingPress(press, rules);
        case kStatusRepeating:
            return repeatingPress(press, rules);
        case kStatusAutoRepeat:
            return autoRepeatPress(press);
        case kStatusPreview: {
            WaveAction action = act(WaveAction::MoveHead, press.position);
            action.stopFirst = true;
            return action;
        }
        default:
            return act(WaveAction::Nothing);
    }
}

}  // namespace player
