/*
 * Puts the shared state and the core back to their starting values, so nothing from an earlier
 * window carries over.
 */
#include "player/window/window_load.h"

#include "player/core/player_core.h"
#include "player/core/player_state.h"
#include "ui/bindings/qbsupervtr2013.h"

namespace player {

void resetPlayerStateAtWindowLoad(PlayerState& s, PlayerCore& core) {
    s.g_bAutoFormOpen = s.g_bBookMarkFormOpen = s.g_bCompareSession = s.g_bSingleKeyRepeat = 0;
    s.g_bSpeedToggled = 0;
    s.g_nToggleSpeed = 1;
    core.m_bRepeatByButton = 0;
    // The result is ignored, so the reset goes on without the library.
    bindings::qbsupervtr::vcSetVisualWaveDataMan(1);
    s.g_bMicPlaying = 0;
    s.g_nAutoRepeatCount = 0;
    core.m_bPaused = 0;
}

}  // namespace player
