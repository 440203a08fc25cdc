// The hidden sound player of a dialog: plays one sound file at a time through
// the media layer and tells its dialog, on the UI thread, when a sound has
// played to its end.
#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace platform::media {
class MediaPlayer;
}

namespace lexpad {

class MediaControl {
public:
    MediaControl();
    ~MediaControl();
    MediaControl(const MediaControl&) = delete;
    MediaControl& operator=(const MediaControl&) = delete;

    // Opens the file and plays it; the end is reported to the end handler.
    void playFile(const QString& path);
    // Plays start..end ms of a medium (end -1: to its end) with the sound only;
    // the end of the span is reported as the end of the sound.
    void playSpan(const QString& path, int startMs, int endMs);
    void stop();
    void pause();
    // Goes on after pause().
    void resume();
    // Plays the open medium again from its start.
    void replay();
    // Drops the medium; a closed player reports no end.
    void close();
    bool isPlaying() const;
    bool isPaused() const;
    bool isOpen() const;
    // The medium's length in ms, 0 until it is open.
    int lengthMs() const;

    // Called when a sound has played to its end (true) or could not be played (false).
    void setOnEnded(std::function<void(bool success)> handler) { onEnded_ = std::move(handler); }

private:
    void newPlayer();

    std::unique_ptr<platform::media::MediaPlayer> player_;
    std::function<void(bool)> onEnded_;
    int spanStartMs_ = 0;
};

// Stops a playing player and closes it in every state.
void StopMediaPlayer(MediaControl* player);

}  // namespace lexpad
