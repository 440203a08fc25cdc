// The procedures of a player's sound strip over the player core: presses on the
// waveform, the whole-file bar and the marks bar, the double clicks, and the two
// zoom commands. The window supplies a WaveformHost for what it alone does (the
// sentence at a pressed position) and a WaveformConfig for its rules.
#pragma once

#include <optional>

#include "wave_geometry.h"
#include "waveform_config.h"

namespace player {

class PlayerCore;

// Where a press moved the position.
enum class PressOrigin { Waveform, WholeFileBar };

class WaveformHost {
public:
    virtual ~WaveformHost() = default;
    // A press moved the position to pos (an idle or preview press on the waveform,
    // a press on the whole-file bar): the sentence there becomes current the window's way.
    virtual void sentenceAtPress(int pos, PressOrigin origin) = 0;
};

class WaveformCommands {
public:
    WaveformCommands(PlayerCore& core, WaveformHost& host, const WaveformConfig& config);

    // x in pixels of the pressed bar.
    void piWaveGraph_MouseDown(MouseButton button, bool ctrl, int x);
    void piWaveGraph_DblClick();
    void piWholeProc_MouseDown(int x);
    void piMark_MouseDown(int x);
    void piMark_DblClick();
    void btLarger_Click();
    void btSmaller_Click();

    // -1 when the last press on the marks bar hit a sentence, 0 when it missed.
    int m_bMarkHit = 0;

private:
    bool marksAnswer() const;
    void moveHead(int pos, PressOrigin origin);
    void applyZoom(const std::optional<ZoomPlan>& plan);

    PlayerCore& core_;
    WaveformHost& host_;
    const WaveformConfig& config_;
};

}  // namespace player
