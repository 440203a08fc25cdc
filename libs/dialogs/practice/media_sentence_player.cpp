/*
 * Plays one sentence's span of a medium through a player that is created on first use. setSound
 * closes the earlier medium and stores the new span; playFromStart opens the medium if necessary,
 * sets the start and stop points and plays. Until a player exists, the other playback controls do
 * nothing. The player's events come back through the two handlers: the span's length after
 * opening, and the end of a reading or a failure. A single-shot timer limits how long an opening
 * may take.
 */
#include "media_sentence_player.h"

#include <algorithm>

#include "platform/media/mediaplayer.h"

namespace lexpad {

using platform::media::MediaEvent;
using platform::media::MediaPlayer;
using platform::media::OpenState;
using platform::media::PlayState;

MediaSentencePlayer::MediaSentencePlayer() {
    openLimit_.setSingleShot(true);
    openLimit_.setInterval(kOpenLimitMs);
    QObject::connect(&openLimit_, &QTimer::timeout, [this] {
        // Looks at the state again, so a medium that has left the opening state by now is not
        // reported as failed.
        if (player_ && player_->openState() == OpenState::Opening) handleOpenFailure();
    });
}

MediaSentencePlayer::~MediaSentencePlayer() = default;

void MediaSentencePlayer::setSound(const SentenceSound& sound) {
    close();
    sound_ = sound;
}

void MediaSentencePlayer::ensurePlayer() {
    if (player_) return;
    player_ = std::make_unique<MediaPlayer>();
    player_->setEventHandler([this](const MediaEvent& e) {
        switch (e.kind) {
            case MediaEvent::Kind::Opened:
                openLimit_.stop();
                if (onLength_) onLength_(lengthMs());
                break;
            case MediaEvent::Kind::OpenFailed:
                handleOpenFailure();
                break;
            case MediaEvent::Kind::Ended:
                if (onEnded_) onEnded_(true);
                break;
        }
    });
}

void MediaSentencePlayer::handleOpenFailure() {
    openLimit_.stop();
    // The medium counts as missing; a fresh player is made for the next one.
    if (player_) player_->close();
    // Called last, so a handler that starts another sound finds the timer stopped and the failed
    // medium closed.
    if (onEnded_) onEnded_(false);
}

void MediaSentencePlayer::openIfNeeded() {
    ensurePlayer();
    const OpenState s = player_->openState();
    // The same medium is kept while open or still opening, so repeating a sentence neither reloads
    // it nor restarts the time limit.
    if (player_->path() == sound_.path && (s == OpenState::Open || s == OpenState::Opening)) return;
    player_->open(sound_.path);
    openLimit_.start();
}

bool MediaSentencePlayer::playFromStart() {
    if (sound_.path.isEmpty()) return false;
    openIfNeeded();
    if (player_->openState() == OpenState::Failed) return false;
    player_->clearLoop();
    stretchEnd_ = -1;
    // Replaces a stop point left by playStretch, which would otherwise still apply to the whole
    // sentence.
    player_->setStopAtMs(sound_.endMs);
    player_->setPositionMs(sound_.startMs);
    player_->play();
    return true;
}

void MediaSentencePlayer::playStretch(int fromMs, int toMs) {
    if (!player_) return;
    stretchEnd_ = toMs;
    player_->setStopAtMs(toMs);
    player_->setPositionMs(fromMs);
    player_->play();
}

// Continues from the current position, without a seek, and moves the stop point back to the
// sentence's end.
void MediaSentencePlayer::playToEnd() {
    if (!player_) return;
    stretchEnd_ = -1;
    player_->setStopAtMs(sound_.endMs);
    player_->play();
}

void MediaSentencePlayer::pause() {
    if (player_) player_->pause();
}

void MediaSentencePlayer::resume() {
    if (player_) player_->play();
}

void MediaSentencePlayer::seekAndPlay(int ms) {
    if (!player_) return;
    player_->setPositionMs(ms);
    player_->play();
}

void MediaSentencePlayer::close() {
    openLimit_.stop();
    stretchEnd_ = -1;
    if (player_) {
        player_->stop();
        player_->close();
    }
}

int MediaSentencePlayer::positionMs() const {
    return player_ ? player_->positionMs() : 0;
}

// A negative end means the medium's own end, so its duration stands in, or 0 while there is no
// player.
int MediaSentencePlayer::spanEndMs() const {
    if (sound_.endMs >= 0) return sound_.endMs;
    return player_ ? player_->durationMs() : 0;
}

int MediaSentencePlayer::lengthMs() const {
    if (!player_ || player_->openState() != OpenState::Open) return 0;
    // A span from 1200 to 4700 gives 3500; a start beyond the end gives 0, not a negative length.
    return std::max(0, spanEndMs() - sound_.startMs);
}

bool MediaSentencePlayer::isPlaying() const {
    return player_ && player_->playState() == PlayState::Playing;
}

}  // namespace lexpad
