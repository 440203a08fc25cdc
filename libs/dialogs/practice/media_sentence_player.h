// The sentence player of a practice dialog over the media layer (audio only):
// a clip made for the sentence plays whole, a longer medium (a video) only the
// sentence's span. A medium that is not open within five seconds counts as
// missing; the end of a reading is reported on the UI thread.
#pragma once

#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

#include "sentence_player.h"

namespace platform::media {
class MediaPlayer;
}

namespace lexpad {

struct SentenceSound {
    QString path;     // empty: the sentence has no sound
    int startMs = 0;  // span on the medium's timeline
    int endMs = -1;   // -1: to the medium's end
};

class MediaSentencePlayer : public SentencePlayer {
public:
    static constexpr int kOpenLimitMs = 5000;

    MediaSentencePlayer();
    ~MediaSentencePlayer() override;

    void setSound(const SentenceSound& sound);
    const SentenceSound& sound() const { return sound_; }

    // A reading ended: true at the span's end, false when the medium failed.
    void setOnEnded(std::function<void(bool)> handler) { onEnded_ = std::move(handler); }
    // The medium opened; its span's length in ms.
    void setOnLength(std::function<void(int)> handler) { onLength_ = std::move(handler); }

    bool playFromStart() override;
    void playStretch(int fromMs, int toMs) override;
    void playToEnd() override;
    void pause() override;
    void resume() override;
    void seekAndPlay(int ms) override;
    void close() override;
    int positionMs() const override;
    int spanStartMs() const override { return sound_.startMs; }
    int spanEndMs() const override;
    bool isPlaying() const;
    // The span's length once the medium is open, else 0.
    int lengthMs() const;

    platform::media::MediaPlayer* mediaPlayer() const { return player_.get(); }

private:
    void ensurePlayer();
    void openIfNeeded();
    void handleOpenFailure();

    std::unique_ptr<platform::media::MediaPlayer> player_;
    SentenceSound sound_;
    QTimer openLimit_;
    int stretchEnd_ = -1;
    std::function<void(bool)> onEnded_;
    std::function<void(int)> onLength_;
};

}  // namespace lexpad
