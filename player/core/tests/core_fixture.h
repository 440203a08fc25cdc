// A player core wired to a real media player (null output), a recording view
// and a manual clock, and spoken test media made once per test program.
#pragma once

#include <QString>

#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "platform/media/mediaplayer.h"
#include "player/core/manual_clock.h"
#include "player/core/player_core.h"
#include "recording_view.h"

namespace player::test {

// Sentences spoken by espeak-ng with pauses between, as an MP3 (LAME) and a WAV,
// with the span of each sentence on the player's timeline.
struct SpokenMedium {
    QString mp3;
    QString wav;
    std::vector<std::pair<int, int>> spans;  // [start, end) of each sentence's speech
    // Sentence starts for a sentence file: 0, then 150 ms before each later sentence.
    std::vector<int> breaks() const;
};
// Four short sentences (about 7 s in all).
const SpokenMedium& spokenMedium();

// Makes the test program's application object (once); true.
bool startApplication();

struct CoreRig {
    explicit CoreRig(const PlayerPolicy& policy = defaultPolicy(),
                     ManualClock::Pace pace = ManualClock::Pace::RealTime,
                     const platform::media::MediaOutputs& outputs = platform::media::MediaOutputs::null());

    // Opens the medium as the main window does: the usable length is the
    // duration less 450 ms, the breaks (one sentence from 0 when empty), the
    // waveform window fitted; the core is then idle on sentence 0.
    bool open(const QString& path, const std::vector<int>& starts = {});
    // Advances the clock until done() holds; false after limitMs.
    bool runUntil(const std::function<bool()>& done, int limitMs = 15000);
    int status() const { return state.g_nPlayerStatus; }

    static const PlayerPolicy& defaultPolicy();

    bool appReady = startApplication();  // before the player: it needs the application object
    PlayerState state;
    platform::media::MediaPlayer media;
    ManualClock clock;
    RecordingView view{mainWindowTags()};
    PlayerCore core;
};

}  // namespace player::test
