/*
 * Plays one medium at a time through libmpv, whose handle is made on first need and kept until the
 * player goes. Calls change the player's own state at once and send mpv a command; mpv's answers
 * come back as events. A wakeup from mpv only posts a drain to the UI thread, which reads the
 * waiting mpv events, updates the state from them and then hands the resulting media events to the
 * handler. Loading is therefore asynchronous: a play or seek asked for while a medium opens is
 * remembered and carried out once its file-loaded event arrives. Callers' times are milliseconds
 * on the suite's timeline, which can start a fixed offset before mpv's.
 */
#include "platform/media/mediaplayer.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QTimer>

#include <atomic>
#include <clocale>
#include <cmath>
#include <cstring>
#include <deque>
#include <optional>
#include <utility>

#include "mpv_library.h"
#include "platform/media/videosurface.h"
#include "player_access.h"

namespace platform::media {

namespace {

// Given to mpv when eof-reached is observed and compared in handle, so that a change of another
// property is not taken for it.
constexpr std::uint64_t kObserveEof = 1;

int secondsToMs(double seconds) {
    // Halves go to the even neighbour (the default rounding mode).
    return static_cast<int>(std::nearbyint(seconds * 1000.0));
}

// Three decimals keep whole milliseconds exact, so 1234 becomes "1.234". QByteArray::number writes
// a '.' under every locale, as mpv expects.
QByteArray msToSecondsText(int ms) {
    return QByteArray::number(ms / 1000.0, 'f', 3);
}

}  // namespace

MediaOutputs MediaOutputs::null() {
    MediaOutputs outputs;
    outputs.audio = "null";
    outputs.video = "null";
    outputs.smallBuffers = true;
    return outputs;
}

// Only the exact value "null" chooses the silent outputs; an unset variable or another value gives
// the defaults.
MediaOutputs MediaOutputs::fromEnvironment() {
    return qEnvironmentVariable("CVN_MEDIA_OUTPUT") == "null" ? null() : MediaOutputs{};
}

struct MediaPlayer::Impl {
    MediaOutputs outputs;
    const MpvApi* api = nullptr;
    mpv_handle* mpv = nullptr;
    // Set before the first attempt and never cleared, so an engine that failed once is not tried
    // again by this player.
    bool engineTried = false;
    // Filled only when the library does not load. It stays empty when creating or initializing the
    // handle fails, and open then reports "no player".
    QString engineError;
    std::unique_ptr<QObject> context;  // lives on the UI thread; queued drains go through it
    // Atomic because mpv calls wakeup from threads of its own.
    std::atomic<bool> drainQueued{false};

    OpenState openState = OpenState::Closed;
    PlayState playState = PlayState::Stopped;
    QString path;
    // Added to each time read from mpv and taken from each time sent to it. With an offset of 50,
    // mpv's 1.000 s is 1050 here.
    int offsetMs = 0;
    double durationSeconds = 0;
    bool playWhenOpen = false;
    // In milliseconds on the suite's timeline, -1 for none; used while the medium is still
    // opening.
    int seekWhenOpen = -1;
    bool atEnd = false;  // mpv holds at the end of the medium or at the stop point
    // mpv answers a seek command on its next turn; until then its position is
    // the old one, so the target is reported instead. The target is the place mpv
    // is sent to: nothing lies before the timeline's offset, so a seek below it
    // lands on the offset.
    int pendingSeek = -1;
    QElapsedTimer pendingSince;
    int stopAt = -1;
    int loopA = -1, loopB = -1;
    double rate = 1.0;
    QString lastError;

    // mpv names each load by a playlist entry id (two loads issued before mpv
    // turns to them start only the second). Only the events of the latest load's
    // entry are about our medium; its file-loaded event follows its own start event.
    std::int64_t currentEntry = -1;
    std::int64_t lastStartedEntry = -2;

    // Events for the handler wait here until mpv's own queue is empty, so the handler sees the
    // state after all of them.
    std::deque<MediaEvent> pending;
    std::function<void(const MediaEvent&)> handler;
    VideoSurface* surface = nullptr;
    std::function<void(mpv_handle*)> engineReady;  // the surface's renderer, made with the handle

    // Makes the mpv handle the first time the player needs it; false without the engine.
    bool ensureMpv() {
        if (mpv || engineTried) return mpv != nullptr;
        engineTried = true;
        api = mpvApi();
        if (!api) {
            engineError = mpvLoadError();
            return false;
        }
        mpv = api->mpv_create();
        if (!mpv) return false;
        struct Option {
            const char* name;
            QString value;
        };
        const Option options[] = {
            {"config", "no"},
            {"terminal", qEnvironmentVariableIsSet("CVN_MPV_DEBUG") ? "yes" : "no"},
            {"msg-level", qEnvironmentVariableIsSet("CVN_MPV_DEBUG") ? "all=v" : "all=error"},
            {"idle", "yes"},
            {"keep-open", "yes"},  // hold at the end (of the medium or the stop point) instead of unloading
            {"pause", "yes"},
            {"hr-seek", "yes"},
            {"audio-pitch-correction", "yes"},
            {"audio-display", "no"},
            {"osc", "no"},
            {"osd-level", "0"},
            {"input-default-bindings", "no"},
            {"input-vo-keyboard", "no"},
            {"ytdl", "no"},
            {"load-stats-overlay", "no"},
            {"load-osd-console", "no"},
            // The suite shows subtitles in its own panes.
            {"sub-auto", "no"},
            {"sid", "no"},
            {"audio-file-auto", "no"},
            {"audio-client-name", "cvnvtr3"},
            {"ao", outputs.audioFile.isEmpty() ? outputs.audio : QString("pcm")},
            {"vo", outputs.video},
        };
        // These go in before mpv_initialize, since some of them, such as config, count only at
        // start. "pause" holds a loaded file still until play lifts it.
        for (const Option& option : options) setOption(option.name, option.value);
        if (!outputs.audioFile.isEmpty()) setOption("ao-pcm-file", outputs.audioFile);
        if (outputs.smallBuffers) {
            setOption("ao-null-buffer", "0.02");
            setOption("audio-buffer", "0");
        }
        // The half-made handle is destroyed and the pointer cleared, because the other methods
        // take a non-null mpv as a working engine.
        if (api->mpv_initialize(mpv) < 0) {
            api->mpv_terminate_destroy(mpv);
            mpv = nullptr;
            return false;
        }
        api->mpv_request_log_messages(mpv, "error");
        api->mpv_observe_property(mpv, kObserveEof, "eof-reached", MPV_FORMAT_FLAG);
        // mpv keeps this pointer, so the Impl must outlive the handle; the player's destructor
        // ends the handle first.
        api->mpv_set_wakeup_callback(mpv, &Impl::wakeup, this);
        // A rate chosen before the handle existed reaches mpv here.
        if (rate != 1.0) api->mpv_set_property(mpv, "speed", MPV_FORMAT_DOUBLE, &rate);
        // The stored function is emptied before it is called, so it runs once at most.
        if (engineReady) std::exchange(engineReady, {})(mpv);
        return true;
    }

    // Between a load command and its start event the two ids differ, and events still arriving for
    // the medium before are ignored.
    bool current() const { return currentEntry >= 0 && lastStartedEntry == currentEntry; }

    void setOption(const char* name, const QString& value) {
        api->mpv_set_option_string(mpv, name, value.toUtf8().constData());
    }
    void setProperty(const char* name, const QByteArray& value) {
        if (mpv) api->mpv_set_property_string(mpv, name, value.constData());
    }
    void setPaused(bool paused) {
        if (!mpv) return;
        int flag = paused ? 1 : 0;
        api->mpv_set_property(mpv, "pause", MPV_FORMAT_FLAG, &flag);
    }
    // mpv wants the argument list closed by a null pointer. The call returns only when the command
    // has been taken, so temporary texts passed by callers live long enough.
    void command(std::initializer_list<const char*> args) {
        if (!mpv) return;
        std::vector<const char*> list(args);
        list.push_back(nullptr);
        api->mpv_command(mpv, list.data());
    }
    // With an offset of 50, a seek to 1000 sends "0.950", while a seek to 20 sets the target to 50
    // and sends "0.000".
    void seekTo(int ms) {
        pendingSeek = std::max(ms, offsetMs);
        pendingSince.start();
        command({"seek", msToSecondsText(pendingSeek - offsetMs).constData(), "absolute+exact"});
    }
    std::optional<int> mpvPositionMs() const {
        double seconds = 0;
        if (!mpv || api->mpv_get_property(mpv, "time-pos", MPV_FORMAT_DOUBLE, &seconds) < 0)
            return std::nullopt;
        return secondsToMs(seconds) + offsetMs;
    }
    // The seek is done once mpv restarted playback at its target (playing, a little
    // after it); a restart elsewhere belongs to an earlier seek.
    void settleSeek() {
        if (pendingSeek < 0) return;
        const auto position = mpvPositionMs();
        // The window grows with the time passed since the seek, scaled by the rate, plus 50 ms of
        // slack. For a target of 5000 confirmed after 200 ms at rate 1.0, positions from 4999 to
        // 5250 count as arrived.
        const double played = static_cast<double>(pendingSince.elapsed()) * rate + 50;
        if (position && *position >= pendingSeek - 1 && *position <= pendingSeek + played) pendingSeek = -1;
    }
    // A stop point before the offset becomes 0 for mpv, which has no earlier time. Without a
    // handle nothing is sent.
    void applyStopAt() {
        setProperty("end", stopAt < 0 ? QByteArray("none") : msToSecondsText(std::max(0, stopAt - offsetMs)));
    }
    void applyLoop() {
        const bool on = loopA >= 0 && loopB > loopA;
        setProperty("ab-loop-a", on ? msToSecondsText(std::max(0, loopA - offsetMs)) : QByteArray("no"));
        setProperty("ab-loop-b", on ? msToSecondsText(std::max(0, loopB - offsetMs)) : QByteArray("no"));
    }

    // The handler is not called from here, so a caller such as open returns before its failure is
    // reported.
    void queue(MediaEvent::Kind kind, const QString& message = {}) {
        pending.push_back({kind, message});
        scheduleDrain();
    }
    void scheduleDrain() {
        // exchange returns the old value, so many wakeups before the next drain post only one
        // call.
        if (!drainQueued.exchange(true))
            QMetaObject::invokeMethod(
                context.get(), [this] { drain(); }, Qt::QueuedConnection);
    }
    static void wakeup(void* self) { static_cast<Impl*>(self)->scheduleDrain(); }

    void fail(const QString& message) {
        openState = OpenState::Failed;
        playState = PlayState::Stopped;
        playWhenOpen = false;
        queue(MediaEvent::Kind::OpenFailed, message);
    }

    void handle(const mpv_event& event) {
        switch (event.event_id) {
            case MPV_EVENT_START_FILE:
                lastStartedEntry = static_cast<const mpv_event_start_file*>(event.data)->playlist_entry_id;
                break;
            case MPV_EVENT_PLAYBACK_RESTART:
                if (current()) settleSeek();
                break;
            case MPV_EVENT_FILE_LOADED:
                // Drops the event of a replaced load, and one that arrives after close or a
                // failure.
                if (!current() || openState != OpenState::Opening) break;
                // Zeroed first because a failed query leaves the variable untouched; 0 then stands
                // for an unknown length.
                durationSeconds = 0;
                api->mpv_get_property(mpv, "duration", MPV_FORMAT_DOUBLE, &durationSeconds);
                openState = OpenState::Open;
                // The seek is sent before the pause is lifted, so playing is asked for only with
                // the new place already set.
                if (seekWhenOpen >= 0) seekTo(seekWhenOpen);
                seekWhenOpen = -1;
                if (playWhenOpen) {
                    playState = PlayState::Playing;
                    setPaused(false);
                }
                playWhenOpen = false;
                queue(MediaEvent::Kind::Opened);
                break;
            case MPV_EVENT_END_FILE: {
                const auto* end = static_cast<const mpv_event_end_file*>(event.data);
                // Loading with "replace" also ends the medium before; its end event carries
                // another id and must not end or fail the new one.
                if (currentEntry < 0 || end->playlist_entry_id != currentEntry) break;
                // The last logged error usually says more than mpv's error code, so it is
                // preferred as the message.
                if (end->reason == MPV_END_FILE_REASON_ERROR && openState == OpenState::Opening)
                    fail(lastError.isEmpty() ? QString::fromUtf8(api->mpv_error_string(end->error))
                                             : lastError);
                else if (end->reason == MPV_END_FILE_REASON_EOF && openState == OpenState::Open)
                    reachEnd();
                break;
            }
            case MPV_EVENT_PROPERTY_CHANGE: {
                const auto* property = static_cast<const mpv_event_property*>(event.data);
                if (event.reply_userdata == kObserveEof && property->format == MPV_FORMAT_FLAG && current() &&
                    openState == OpenState::Open) {
                    // False arrives when a seek leads away from the end, and play then needs no
                    // extra seek.
                    const bool eof = *static_cast<int*>(property->data) != 0;
                    if (eof)
                        reachEnd();
                    else
                        atEnd = false;
                }
                break;
            }
            case MPV_EVENT_LOG_MESSAGE: {
                const auto* log = static_cast<const mpv_event_log_message*>(event.data);
                lastError = QString::fromUtf8(log->text).trimmed();
                break;
            }
            default:
                break;
        }
    }

    // The end can be reported both by the property and by the end-file event. The first report
    // sets Stopped, so the second queues no further Ended.
    void reachEnd() {
        atEnd = true;
        if (playState == PlayState::Stopped) return;
        playState = PlayState::Stopped;
        queue(MediaEvent::Kind::Ended);
    }

    void drain() {
        // Cleared before the queue is read: a wakeup that comes during the loop then posts another
        // drain instead of being lost.
        drainQueued = false;
        while (mpv) {
            // A timeout of 0 never blocks. The event belongs to mpv and lasts only until the next
            // call, so handle copies what it keeps.
            const mpv_event* event = api->mpv_wait_event(mpv, 0);
            if (event->event_id == MPV_EVENT_NONE) break;
            handle(*event);
        }
        while (!pending.empty()) {
            // Copied and removed before the call, because the handler may use the player again and
            // so add events or start a nested drain.
            MediaEvent event = pending.front();
            pending.pop_front();
            if (handler) handler(event);
        }
    }
};

MediaPlayer::MediaPlayer(const MediaOutputs& outputs) : d(std::make_unique<Impl>()) {
    d->context = std::make_unique<QObject>();
    d->outputs = outputs;
    // mpv refuses to start under a locale whose decimal point is not '.'.
    std::setlocale(LC_NUMERIC, "C");
    // The engine opens once the event loop turns (the window is up by then); a
    // player used before that waits for it.
    QTimer::singleShot(0, d->context.get(), [] { loadMpvInBackground(); });
}

MediaPlayer::~MediaPlayer() {
    // The surface is told while the mpv handle still exists, since its renderer was made with that
    // handle.
    if (d->surface) d->surface->detachFromDestroyedPlayer();
    if (d->mpv) {
        mpv_handle* mpv = d->mpv;
        d->mpv = nullptr;
        // After this no wakeup runs; a drain already queued dies with the context.
        d->api->mpv_terminate_destroy(mpv);
    }
}

// Makes the engine if it has not been tried yet, so the first call can take time.
bool MediaPlayer::isValid() const {
    return d->ensureMpv();
}

// Returns before the medium is ready; Opened or OpenFailed follows through the handler. The state
// is reset first, so a failure on any path leaves nothing of the medium before.
void MediaPlayer::open(const QString& path) {
    d->path = path;
    d->openState = OpenState::Opening;
    d->playState = PlayState::Stopped;
    d->playWhenOpen = false;
    d->seekWhenOpen = -1;
    d->atEnd = false;
    d->pendingSeek = -1;
    d->durationSeconds = 0;
    d->lastError.clear();
    // The stop point and the loop belong to one medium. They are dropped here, and the apply calls
    // below clear them in mpv too.
    d->stopAt = -1;
    d->loopA = d->loopB = -1;
    d->offsetMs = 0;
    if (!d->ensureMpv())
        return d->fail(d->engineError.isEmpty() ? QString("no player")
                                                : "the media engine could not be loaded: " + d->engineError);
    // The medium before may have been playing, and mpv keeps its pause flag across loads.
    d->setPaused(true);
    d->applyStopAt();
    d->applyLoop();
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable()) {
        d->command({"stop"});
        return d->fail("file not found");
    }
    d->offsetMs = mp3TimelineOffsetMs(path);
    const QByteArray native = QFile::encodeName(file.absoluteFilePath());
    const char* args[] = {"loadfile", native.constData(), "replace", nullptr};
    mpv_node result{};
    if (d->api->mpv_command_ret(d->mpv, args, &result) < 0) return d->fail("the player refused the file");
    // The new entry's start event may already be waiting, but only a later drain reads it, when
    // the id is known.
    d->currentEntry = -1;
    if (result.format == MPV_FORMAT_NODE_MAP)
        for (int i = 0; i < result.u.list->num; ++i)
            if (std::strcmp(result.u.list->keys[i], "playlist_entry_id") == 0 &&
                result.u.list->values[i].format == MPV_FORMAT_INT64)
                d->currentEntry = result.u.list->values[i].u.int64;
    // mpv allocated the result, so it is freed once the id has been copied out.
    d->api->mpv_free_node_contents(&result);
    if (d->currentEntry < 0) return d->fail("the player gave the file no playlist entry");
}

// Queues no event. Late events of the unloaded medium change nothing the caller sees, because
// handle checks the open state.
void MediaPlayer::close() {
    d->command({"stop"});
    d->path.clear();
    d->openState = OpenState::Closed;
    d->playState = PlayState::Stopped;
    d->playWhenOpen = false;
    d->durationSeconds = 0;
    d->offsetMs = 0;
}

OpenState MediaPlayer::openState() const {
    return d->openState;
}

QString MediaPlayer::path() const {
    return d->path;
}

void MediaPlayer::play() {
    if (d->openState == OpenState::Opening) {
        d->playWhenOpen = true;
        return;
    }
    if (d->openState != OpenState::Open) return;
    // For a stop point at 5000, a position of 4999 or more returns here. If the stop point has
    // been moved to 8000, playing goes on from the held position.
    if (d->atEnd) {
        const int position = positionMs();
        // Held at the end or the stop point: nothing is left to play from here.
        if ((d->stopAt >= 0 && position >= d->stopAt - 1) || position >= durationMs() - 1) return;
        // Held at a stop point that has since moved on: mpv plays again after a seek.
        d->atEnd = false;
        d->seekTo(position);
    }
    d->playState = PlayState::Playing;
    d->setPaused(false);
}

void MediaPlayer::pause() {
    // Also withdraws a play asked for during opening; mpv is already paused then.
    d->playWhenOpen = false;
    if (d->openState != OpenState::Open) return;
    d->setPaused(true);
    d->playState = PlayState::Paused;
}

// Keeps the medium loaded and its position, unlike close, and queues no Ended.
void MediaPlayer::stop() {
    d->playWhenOpen = false;
    d->setPaused(true);
    d->playState = PlayState::Stopped;
}

PlayState MediaPlayer::playState() const {
    return d->playState;
}

// While a seek is under way the target is returned, so a caller reading straight after
// setPositionMs does not see the old place.
int MediaPlayer::positionMs() const {
    if (d->openState == OpenState::Opening && d->seekWhenOpen >= 0) return d->seekWhenOpen;
    if (d->openState != OpenState::Open || !d->mpv) return 0;
    // A seek that mpv never confirms (an event lost to a later seek) is given up after a second.
    if (d->pendingSeek >= 0 && d->pendingSince.elapsed() > 1000) d->pendingSeek = -1;
    if (d->pendingSeek >= 0) return d->pendingSeek;
    return d->mpvPositionMs().value_or(d->offsetMs);
}

void MediaPlayer::setPositionMs(int ms) {
    ms = std::max(0, ms);
    if (d->openState == OpenState::Opening) {
        // Only the last request before the medium opens counts. It cannot be limited to the
        // length, which is not known yet.
        d->seekWhenOpen = ms;
        return;
    }
    if (d->openState != OpenState::Open) return;
    ms = std::min(ms, durationMs());
    d->atEnd = false;
    d->seekTo(ms);
}

int MediaPlayer::durationMs() const {
    if (d->openState != OpenState::Open) return 0;
    // The offset is included so that the end matches positionMs: 10.000 s in mpv with an offset of
    // 50 gives 10050.
    return d->durationSeconds > 0 ? secondsToMs(d->durationSeconds) + d->offsetMs : 0;
}

int MediaPlayer::timelineOffsetMs() const {
    return d->offsetMs;
}

void MediaPlayer::setRate(double rate) {
    // Written as a negated range so that NaN is refused too; the old rate then stays.
    if (!(rate >= 0.01 && rate <= 100)) return;
    d->rate = rate;
    if (d->mpv) d->api->mpv_set_property(d->mpv, "speed", MPV_FORMAT_DOUBLE, &rate);
}

double MediaPlayer::rate() const {
    return d->rate;
}

void MediaPlayer::setStopAtMs(int ms) {
    d->stopAt = ms < 0 ? -1 : ms;
    d->applyStopAt();
}

int MediaPlayer::stopAtMs() const {
    return d->stopAt;
}

void MediaPlayer::setLoop(int aMs, int bMs) {
    // A refused pair, such as 2000 and 2000, leaves the present loop as it is. A stored loopA of 0
    // or more thus comes with a larger loopB, which hasLoop relies on.
    if (aMs < 0 || bMs <= aMs) return;
    d->loopA = aMs;
    d->loopB = bMs;
    d->applyLoop();
}

void MediaPlayer::clearLoop() {
    d->loopA = d->loopB = -1;
    d->applyLoop();
}

bool MediaPlayer::hasLoop() const {
    return d->loopA >= 0;
}

void MediaPlayer::setEventHandler(std::function<void(const MediaEvent&)> handler) {
    d->handler = std::move(handler);
}

// Delivers waiting events at once, without the event loop; a drain already posted then finds only
// what came since.
void MediaPlayer::processEvents() {
    d->drain();
}

// Calls ready at once when the handle exists, else keeps it for ensureMpv. There is one slot, so a
// later call replaces a waiting one, and without an engine it never runs.
void MediaPlayerAccess::whenEngineReady(MediaPlayer& player, std::function<void(mpv_handle*)> ready) {
    if (player.d->mpv)
        ready(player.d->mpv);
    else
        player.d->engineReady = std::move(ready);
}

void MediaPlayerAccess::setSurface(MediaPlayer& player, VideoSurface* surface) {
    player.d->surface = surface;
    // A waiting callback was meant for the surface now leaving, so it must not run when the handle
    // is made later.
    if (!surface) player.d->engineReady = {};
}

}  // namespace platform::media
