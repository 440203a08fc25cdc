/*
 * Keeps the combo box, the core and the stored setting in step, with the list index serving as the
 * speed number in all three.
 */
#include "player/window/speed_list.h"

#include <QComboBox>

#include "player/core/player_core.h"
#include "ui/core/settings.h"
#include "ui/core/user_settings.h"

namespace player {

void fillSpeedList(QComboBox& list, PlayerCore& core) {
    for (const char* speed : {"原速播放", "慢速播放", "快速播放", "更快播放", "极速播放"})
        list.addItem(QString::fromUtf8(speed));
    const int speed = settingToInt(GetUserSetting("Speed", "0"), 0);
    // Only 0 to 4 have an item; a stored 7 or -1 selects 0.
    list.setCurrentIndex(speed >= 0 && speed <= 4 ? speed : 0);
    core.SetSpeed(list.currentIndex());
}

void speedChosen(const QComboBox& list, PlayerCore& core) {
    if (core.m_bLoading) return;
    core.SetSpeed(list.currentIndex());
    SaveUserSetting("Speed", QString::number(list.currentIndex()));
}

}  // namespace player
