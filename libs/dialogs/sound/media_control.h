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
    void stop();
    // Drops the medium; a closed player reports no end.
    void close();
    bool isPlaying() const;
    bool isOpen() const;

    // Called when a sound has played to its end (true) or could not be played (false).
    void setOnEnded(std::function<void(bool success)> handler) { onEnded_ = std::move(handler); }

private:
    void newPlayer();

    std::unique_ptr<platform::media::MediaPlayer> player_;
    std::function<void(bool)> onEnded_;
};

// Stops a playing player and closes it in every state.
void StopMediaPlayer(MediaControl* player);

}  // namespace lexpad
