/*
 * Copies playback options between the state block and the per-user settings, one integer per key.
 */
#include "player/core/player_options.h"

#include "ui/core/user_settings.h"

namespace player {

void loadRepeatOptions(PlayerState& s) {
    s.g_nAutoRepeatTimes = GetUserSettingInt("AutoRepeatTimes", 2);
    s.g_nAutoRepeatGap = GetUserSettingInt("AutoRepeatGapSetting", 0);
    s.g_bSkipBlank = GetUserSettingInt("SkipBlank", 0);
}

void saveRepeatOptions(const PlayerState& s) {
    // The keys must match those in loadRepeatOptions, or a saved choice would not come back.
    SaveUserSettingInt("AutoRepeatTimes", s.g_nAutoRepeatTimes);
    SaveUserSettingInt("AutoRepeatGapSetting", s.g_nAutoRepeatGap);
    SaveUserSettingInt("SkipBlank", s.g_bSkipBlank);
}

void loadPlayerOptions(PlayerState& s) {
    s.g_nStopMode = GetUserSettingInt("StopMode", 0);
    // loadRepeatOptions fills this field too; keep key and default 2 the same in both, so the
    // order of loading doesn't matter.
    s.g_nAutoRepeatTimes = GetUserSettingInt("AutoRepeatTimes", 2);
    s.g_nViewWave = GetUserSettingInt("ViewWave", 1);
    s.g_nPreviewLen = GetUserSettingInt("PreviewLen", 1);
    s.g_nRightButtonRepeatMode = GetUserSettingInt("RightButtonRepeatMode", 0);
}

}  // namespace player
