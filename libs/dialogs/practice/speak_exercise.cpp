/*
 * Lets the learner record a sentence and compare it with the standard sound. One state says what
 * is recording or playing, and the buttons and the status text are derived from it. Commands
 * change the state and start the devices, while the two ended methods carry the comparison on,
 * alternating the recording and the standard sound until something stops it. The dialog therefore
 * has to report the end of each playback.
 */
#include "speak_exercise.h"

namespace lexpad {

// The six values are positional, so their order here must match SpeakButtons. Idle leaves the
// switch and takes the last return.
SpeakButtons speakButtons(SpeakState state, bool s, bool r) {
    switch (state) {
        case kSpeakRecording:
            return {true, false, true, false, false, false};
        case kSpeakLoopUser:
        case kSpeakLoopStandard:
            return {true, false, true, s, true, true};
        case kSpeakUserAlone:
            return {true, s && r, true, s, false, true};
        case kSpeakStandardAlone:
            return {true, s && r, true, false, r, true};
        case kSpeakIdle:
            break;
    }
    return {false, s && r, true, s, r, true};
}

const char* speakStatusText(SpeakState state) {
    switch (state) {
        case kSpeakRecording:
            return "正在录音";
        case kSpeakLoopUser:
            return "循环对比：您的声音";
        case kSpeakLoopStandard:
            return "循环对比：标准发音";
        case kSpeakUserAlone:
            return "正在播放您的声音";
        case kSpeakStandardAlone:
            return "正在播放标准发音";
        case kSpeakIdle:
            break;
    }
    return "静止状态";
}

void SpeakExercise::newSentence(bool standardAvailable, int standardLengthMs) {
    // Both players are stopped directly, because stop() ends a recording by starting to play it.
    devices_.stopStandard();
    devices_.stopRecordingPlayback();
    recorded_ = false;
    standardAvailable_ = standardAvailable;
    standardLengthMs_ = standardLengthMs;
    state_ = kSpeakIdle;
    if (standardAvailable_) {
        state_ = kSpeakStandardAlone;
        devices_.playStandard();
    }
}

bool SpeakExercise::record() {
    stop();
    state_ = kSpeakRecording;
    // The state is already set to recording while the device starts, and goes back to idle if that
    // fails.
    if (!devices_.startRecording()) {
        state_ = kSpeakIdle;
        return false;
    }
    recorded_ = true;
    return true;
}

// Stopping is not always silence: ending a recording goes straight into the comparison loop,
// starting with the learner's voice, and only a second stop ends that. With no recording made, it
// goes idle.
void SpeakExercise::stop() {
    switch (state_) {
        case kSpeakRecording:
            devices_.finishRecording();
            if (devices_.recordingExists()) {
                state_ = kSpeakLoopUser;
                devices_.playRecording();
            } else {
                state_ = kSpeakIdle;
            }
            break;
        case kSpeakLoopStandard:
        case kSpeakStandardAlone:
            // Idle is set before the device is stopped, so an end reported during that call finds
            // nothing to continue and does not start the next sound.
            state_ = kSpeakIdle;
            devices_.stopStandard();
            break;
        case kSpeakLoopUser:
        case kSpeakUserAlone:
            state_ = kSpeakIdle;
            devices_.stopRecordingPlayback();
            break;
        case kSpeakIdle:
            break;
    }
}

void SpeakExercise::playStandard() {
    stop();
    if (!standardAvailable_) return;
    state_ = kSpeakStandardAlone;
    devices_.playStandard();
}

void SpeakExercise::playUser() {
    stop();
    // Checked only after stop(), because finishing a running recording may be what makes one
    // exist.
    if (!devices_.recordingExists()) return;
    state_ = kSpeakUserAlone;
    devices_.playRecording();
}

void SpeakExercise::loop() {
    stop();
    if (!devices_.recordingExists()) return;
    state_ = kSpeakLoopUser;
    devices_.playRecording();
}

// Acts only in the two states where the standard sound plays, so an end that arrives late, after a
// stop, changes nothing.
void SpeakExercise::standardEnded() {
    if (state_ == kSpeakStandardAlone) {
        state_ = kSpeakIdle;
    } else if (state_ == kSpeakLoopStandard) {
        // Asked again on every turn of the loop, so a recording that is gone ends the comparison
        // in idle.
        if (devices_.recordingExists()) {
            state_ = kSpeakLoopUser;
            devices_.playRecording();
        } else {
            state_ = kSpeakIdle;
        }
    }
}

void SpeakExercise::recordingPlaybackEnded() {
    if (state_ == kSpeakLoopUser) {
        // Without a standard sound the loop repeats the recording alone, staying in the same
        // state.
        if (standardAvailable_) {
            state_ = kSpeakLoopStandard;
            devices_.playStandard();
        } else {
            devices_.playRecording();
        }
    } else if (state_ == kSpeakUserAlone) {
        state_ = kSpeakIdle;
    }
}

}  // namespace lexpad
