// The playing-speed list of the player windows: its five speeds, the stored
// choice ("Speed") taken when a window loads and kept when the learner picks one.
#pragma once

class QComboBox;

namespace player {

class PlayerCore;

// Fills the list, selects the stored speed (one outside the list plays at the
// normal speed) and gives it to the core.
void fillSpeedList(QComboBox& list, PlayerCore& core);
// The learner picked a speed (nothing while the window loads).
void speedChosen(const QComboBox& list, PlayerCore& core);

}  // namespace player
