// What every player window resets of the shared player state when it loads: no
// dialog or compare open, the speed untoggled, nothing paused, repeated or recorded.
#pragma once

namespace player {

struct PlayerState;
class PlayerCore;

void resetPlayerStateAtWindowLoad(PlayerState& s, PlayerCore& core);

}  // namespace player
