// What the reading loop plays a sentence on: one sound with its span (the whole
// clip, or the sentence's stretch of a longer medium), paused, stopped, looped
// between two points, with its position on the medium's timeline.
#pragma once

namespace lexpad {

class SentencePlayer {
public:
    virtual ~SentencePlayer() = default;
    // Plays from the span's start; false when there is no sound to play.
    virtual bool playFromStart() = 0;
    // Plays [fromMs, toMs) of the medium (an A-B stretch).
    virtual void playStretch(int fromMs, int toMs) = 0;
    // Lets the stretch run on to the span's end.
    virtual void playToEnd() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void seekAndPlay(int ms) = 0;
    // Stops and drops the medium; ignores every failure.
    virtual void close() = 0;
    virtual int positionMs() const = 0;
    virtual int spanStartMs() const = 0;
    virtual int spanEndMs() const = 0;
};

}  // namespace lexpad
