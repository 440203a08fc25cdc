// The devices of follow-reading over the real layers: the standard on a
// sentence player (audio only), the learner's recording through the clip
// recorder in the template's format, its playback, and the digests of both.
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "clip/clip_recorder.h"
#include "media_sentence_player.h"
#include "speak_exercise.h"

namespace lexpad {

inline constexpr const char* kRecordFile = "alltmpfile\\tmpuser.wav";
inline constexpr const char* kRecordDigest = "alltmpfile\\tmptmpuser.tmp";
inline constexpr const char* kStandardDigest = "alltmpfile\\tmptmp.tmp";
inline constexpr const char* kRecordTemplate = "md22k16bit.wav";

class FollowReadingDevices : public SpeakDevices {
public:
    FollowReadingDevices();
    ~FollowReadingDevices() override;

    // Where the players report their ends (set by the exercise's owner).
    std::function<void()> onStandardEnded;
    std::function<void()> onRecordingEnded;

    // The standard of a sentence; its digest (a whole WAV clip only) gives its length, 0 without one.
    int setStandard(const SentenceSound& sound);
    MediaSentencePlayer& standard() { return standard_; }

    void playStandard() override;
    void stopStandard() override;
    bool startRecording() override;
    void finishRecording() override;
    bool recordingExists() const override;
    void playRecording() override;
    void stopRecordingPlayback() override;

    // Bytes of sound in the last recording; -1 when it failed.
    std::int64_t lastRecordingBytes() const { return lastBytes_; }
    bool recordingRunning() const { return recorder_.recording(); }

private:
    MediaSentencePlayer standard_;
    cvn::recording::ClipRecorder recorder_;
    std::unique_ptr<platform::media::MediaPlayer> user_;
    std::int64_t lastBytes_ = -1;
};

// Deletes the files of an earlier run (digests, recording, sentence sound).
void removeFollowReadingFiles();

}  // namespace lexpad
