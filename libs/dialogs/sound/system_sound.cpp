#include "system_sound.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

#include <memory>

#include "platform/media/mediaplayer.h"

namespace lexpad {
namespace {

using platform::media::MediaPlayer;
using platform::media::OpenState;
using platform::media::PlayState;

constexpr int kOpenWaitMs = 3000;
constexpr int kEndMarginMs = 1000;
constexpr int kLongestWaitMs = 15000;

// A player whose last medium is still being opened may miss the next one's
// start when a new medium replaces it so soon: such a player is replaced.
MediaPlayer& systemPlayer() {
    static auto* player = new MediaPlayer();  // lives as long as the process
    if (player->openState() == OpenState::Opening) {
        delete player;
        player = new MediaPlayer();
    }
    return *player;
}

// Waits without handling window messages, as a synchronous sound does.
bool waitWhile(MediaPlayer& player, const std::function<bool()>& busy, int limitMs) {
    QElapsedTimer clock;
    clock.start();
    while (busy()) {
        if (clock.elapsed() > limitMs) return false;
        player.processEvents();
        QThread::msleep(2);
    }
    return true;
}

}  // namespace

bool sndPlaySound(const QString& path, int flags) {
    if (!QFileInfo(path).isFile()) return false;
    MediaPlayer& player = systemPlayer();
    player.open(path);
    player.play();
    if (flags & kSoundAsync) return player.openState() != OpenState::Failed;
    if (!waitWhile(
            player, [&] { return player.openState() == OpenState::Opening; }, kOpenWaitMs) ||
        player.openState() != OpenState::Open) {
        player.close();
        return false;
    }
    const int limit = std::min(player.durationMs() + kEndMarginMs, kLongestWaitMs);
    const bool ended = waitWhile(
        player, [&] { return player.playState() == PlayState::Playing; }, limit);
    if (!ended) player.close();
    return true;
}

}  // namespace lexpad
