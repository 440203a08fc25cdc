// The player options of the state block as the per-user settings keep them: the
// repeat options travel with the display settings, the others are read at start-up.
#pragma once

#include "player/core/player_state.h"

namespace player {

// "AutoRepeatTimes", "AutoRepeatGapSetting" and "SkipBlank", read and saved
// with the display settings.
void loadRepeatOptions(PlayerState& state);
void saveRepeatOptions(const PlayerState& state);
// "StopMode", "AutoRepeatTimes", "ViewWave", "PreviewLen" and
// "RightButtonRepeatMode", read with the player settings at start-up.
void loadPlayerOptions(PlayerState& state);

}  // namespace player
