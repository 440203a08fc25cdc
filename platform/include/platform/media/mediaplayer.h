// The media player of every window that plays sound or video: one medium at a
// time over libmpv, positions in whole milliseconds, exact seeks, a stop point
// and a loop span that mpv keeps itself, and events delivered on the UI thread.
#pragma once

#include <QString>

#include <functional>
#include <memory>

#include "platform/export.h"

namespace platform::media {

struct MediaPlayerAccess;

// Where the player is with its medium.
enum class OpenState {
    Closed,   // no medium given, or close() was called
    Opening,  // open() was called; the medium is being read
    Open,     // the medium is ready: duration known, seeks and play work
    Failed,   // the medium could not be opened (missing, unreadable, no decodable stream)
};

// Numbered as the suite's player windows compare them (1 = stopped).
enum class PlayState {
    Stopped = 1,  // after open, stop(), the end of the medium or the stop point
    Paused = 2,   // after pause()
    Playing = 3,  // after play(), until one of the above
};

struct MediaEvent {
    enum class Kind {
        Opened,      // the medium became ready (OpenState::Open)
        OpenFailed,  // open() failed; message says why when mpv told
        Ended,       // playing reached the end of the medium or the stop point (PlayState::Stopped)
    };
    Kind kind;
    QString message;
};

// Outputs of a player. The program plays through the system's sound device and
// shows video on a VideoSurface; tests use null outputs with small buffers, so
// positions follow seeks at once and no sound card is needed.
struct PLATFORM_API MediaOutputs {
    // mpv audio outputs in order of preference; the last, "null", is taken when no device opens.
    QString audio = "pipewire,pulse,alsa,null";
    // "libmpv" renders into an attached VideoSurface; "null" decodes video and shows nothing.
    QString video = "libmpv";
    // Small audio buffers (about 20 ms): the reported position lags playback by less.
    bool smallBuffers = false;
    // When set, the sound goes into this WAV file instead of a device (to check what is heard).
    QString audioFile;

    // The null outputs tests use: ao=null with a 20 ms buffer, vo=null.
    static MediaOutputs null();
    // What a player made without explicit outputs uses: null() when the
    // environment variable CVN_MEDIA_OUTPUT is "null" (automatic runs), else the defaults.
    static MediaOutputs fromEnvironment();
};

// One medium at a time. Every method runs on the UI thread (the thread that made
// the player); none blocks for playback. mpv works on its own threads and only
// signals that something happened; the player reads mpv's events when the UI
// thread's event loop next runs (or when processEvents() is called) and then
// calls the event handler. A failure never throws: it shows in the states and events.
//
// Positions are whole milliseconds (seconds × 1000, rounded, halves to even),
// from the start of the medium as the suite's own decoder sees it: for an MP3
// that carries an encoder tag, mpv drops the tag frame and the encoder's delay
// while the suite's decoder (digests, cuts, WAV conversion) keeps them, so the
// player adds that fixed span to every position it reports and takes it off
// every position it is given (timelineOffsetMs()). Waveforms drawn from the
// suite's digests then match what is heard.
class PLATFORM_API MediaPlayer {
public:
    explicit MediaPlayer(const MediaOutputs& outputs = MediaOutputs::fromEnvironment());
    ~MediaPlayer();
    MediaPlayer(const MediaPlayer&) = delete;
    MediaPlayer& operator=(const MediaPlayer&) = delete;

    // False when libmpv could not be set up; every call then does nothing and open() fails.
    bool isValid() const;

    // Starts opening a file (a local path): OpenState::Opening, the previous medium
    // is dropped, the stop point and loop are cleared, the rate is kept. The
    // medium does not start playing by itself. Opened or OpenFailed follows as an
    // event; a path that does not exist fails at once (OpenFailed is still delivered).
    void open(const QString& path);
    // Drops the medium: OpenState::Closed, PlayState::Stopped.
    void close();
    OpenState openState() const;
    // The path given to the last open(), empty after close().
    QString path() const;

    // Playing from the current position; ignored unless opening or open (a call
    // while opening starts playing once the medium is ready). At the stop point or
    // the end of the medium nothing is left to play: the player stays stopped.
    void play();
    // Holds playback where it is (PlayState::Paused); play() goes on from there.
    void pause();
    // Holds playback where it is (PlayState::Stopped). The position stays: the
    // caller seeks where the next play() is to start.
    void stop();
    PlayState playState() const;

    // The current position. Right after setPositionMs() it is the position asked
    // for, until playback has moved on from there.
    int positionMs() const;
    // Exact seek (decoding from the frame before, so play starts at that very
    // sample). Clamped to 0..duration; ignored unless open or opening.
    void setPositionMs(int ms);
    // The medium's length, 0 until it is open (or when the medium has none).
    int durationMs() const;
    // Span added to mpv's positions (see above); 0 for every medium but a tagged MP3.
    int timelineOffsetMs() const;

    // Playback speed (1.0 normal); the pitch is kept. Values outside 0.01..100 are ignored.
    void setRate(double rate);
    double rate() const;

    // Playback stops exactly at this position (Ended is delivered, PlayState::Stopped);
    // a negative value removes the stop point. A later seek before it and play() play to it again.
    void setStopAtMs(int ms);
    int stopAtMs() const;
    // Playing from b on goes back to a exactly, without the caller polling, until
    // clearLoop() (a < b required, else ignored). Positions outside the span play
    // normally until they reach b.
    void setLoop(int aMs, int bMs);
    void clearLoop();
    bool hasLoop() const;

    // Called on the UI thread for each event; one handler, replaced by the next call.
    void setEventHandler(std::function<void(const MediaEvent&)> handler);
    // Reads mpv's pending events now instead of waiting for the event loop.
    void processEvents();

private:
    friend struct MediaPlayerAccess;
    struct Impl;
    std::unique_ptr<Impl> d;
};

// The span (ms) that mpv leaves out at the start of an MP3 and the suite's decoder
// keeps: the tag frame plus, with a LAME tag, the encoder delay and the decoder's
// 529 samples. 0 for a file without tag frame or that is no MPEG audio.
PLATFORM_API int mp3TimelineOffsetMs(const QString& path);

}  // namespace platform::media
