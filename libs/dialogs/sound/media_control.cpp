/*
 * Drives a single media player that plays a whole file or a stretch of one, and boils its events
 * down to one success-or-failure callback. Each play call opens the medium and records where it
 * starts; replaying and measuring the length depend on that start, so they refer to the medium
 * opened last.
 */
#include "media_control.h"

#include "platform/media/mediaplayer.h"

namespace lexpad {

using platform::media::MediaEvent;
using platform::media::MediaPlayer;
using platform::media::OpenState;
using platform::media::PlayState;

MediaControl::MediaControl() {
    newPlayer();
}

void MediaControl::newPlayer() {
    player_ = std::make_unique<MediaPlayer>();
    // The handler looks up onEnded_ when an event arrives, so a callback set later, or before the
    // player was replaced, still works.
    player_->setEventHandler([this](const MediaEvent& event) {
        if (!onEnded_) return;
        if (event.kind == MediaEvent::Kind::Ended) onEnded_(true);
        if (event.kind == MediaEvent::Kind::OpenFailed) onEnded_(false);
    });
}

// Defined here because destroying the unique_ptr needs the complete MediaPlayer, which the header
// only declares.
MediaControl::~MediaControl() = default;

void MediaControl::playFile(const QString& path) {
    // A medium replaced while it is still being opened can leave the player
    // waiting for a start that never comes: a fresh player takes the new one.
    if (player_->openState() == OpenState::Opening) newPlayer();
    player_->open(path);
    spanStartMs_ = 0;
    player_->play();
}

void MediaControl::playSpan(const QString& path, int startMs, int endMs) {
    if (player_->openState() == OpenState::Opening) newPlayer();
    player_->open(path);
    spanStartMs_ = startMs > 0 ? startMs : 0;
    player_->setPositionMs(spanStartMs_);
    // An end at or before the start means no stop: 500 to 400 plays from 500 to the medium's end.
    player_->setStopAtMs(endMs > spanStartMs_ ? endMs : -1);
    player_->play();
}

void MediaControl::pause() {
    player_->pause();
}

void MediaControl::resume() {
    player_->play();
}

void MediaControl::replay() {
    player_->setPositionMs(spanStartMs_);
    player_->play();
}

bool MediaControl::isPaused() const {
    return player_->playState() == PlayState::Paused;
}

int MediaControl::lengthMs() const {
    const int stopAt = player_->stopAtMs();
    // A span from 2000 to 3500 gives 1500.
    return (stopAt >= 0 ? stopAt : player_->durationMs()) - spanStartMs_;
}

void MediaControl::stop() {
    player_->stop();
}

void MediaControl::close() {
    player_->close();
}

bool MediaControl::isPlaying() const {
    return player_->playState() == PlayState::Playing;
}

bool MediaControl::isOpen() const {
    const OpenState state = player_->openState();
    return state == OpenState::Open || state == OpenState::Opening;
}

void StopMediaPlayer(MediaControl* player) {
    if (!player) return;
    if (player->isPlaying()) player->stop();
    player->close();
}

}  // namespace lexpad
