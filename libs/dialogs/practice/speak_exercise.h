// Follow-reading without its window: the states of comparing the learner's
// recording with the standard sound, the buttons and status text of each state
// (a table), and the moves between them. The devices are the dialog's.
#pragma once

namespace lexpad {

enum SpeakState {
    kSpeakRecording = 0,
    kSpeakLoopUser = 1,
    kSpeakLoopStandard = 2,
    kSpeakUserAlone = 3,
    kSpeakStandardAlone = 4,
    kSpeakIdle = 5,
};

struct SpeakButtons {
    bool stop, loop, exit, standard, user, prevNextRecord;
    bool operator==(const SpeakButtons&) const = default;
};

// The button enabling of a state given whether the sentence has a standard and
// whether a recording was made for it.
SpeakButtons speakButtons(SpeakState state, bool standardAvailable, bool recorded);
const char* speakStatusText(SpeakState state);  // UTF-8

class SpeakDevices {
public:
    virtual ~SpeakDevices() = default;
    virtual void playStandard() = 0;  // from the standard's start, stopping at its end
    virtual void stopStandard() = 0;
    // False when the recorder cannot start (no template, no device).
    virtual bool startRecording() = 0;
    // Saves the recording and makes its digest.
    virtual void finishRecording() = 0;
    virtual bool recordingExists() const = 0;
    virtual void playRecording() = 0;
    virtual void stopRecordingPlayback() = 0;
};

class SpeakExercise {
public:
    explicit SpeakExercise(SpeakDevices& devices) : devices_(devices) {}

    // A new sentence: idle, nothing recorded; with a standard it plays at once.
    void newSentence(bool standardAvailable, int standardLengthMs);
    // False (and idle) when the recorder could not start.
    bool record();
    void stop();
    void playStandard();
    void playUser();
    void loop();
    void standardEnded();
    void recordingPlaybackEnded();

    // The automatic stop of a recording: three times the standard's length, 0 for none.
    int autoStopMs() const { return standardLengthMs_ > 0 ? 3 * standardLengthMs_ : 0; }

    SpeakState state() const { return state_; }
    bool recorded() const { return recorded_; }
    bool standardAvailable() const { return standardAvailable_; }
    SpeakButtons buttons() const { return speakButtons(state_, standardAvailable_, recorded_); }

private:
    SpeakDevices& devices_;
    SpeakState state_ = kSpeakIdle;
    bool standardAvailable_ = false;
    bool recorded_ = false;
    int standardLengthMs_ = 0;
};

}  // namespace lexpad
