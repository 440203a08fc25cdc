/*
 * Opens the usage tips, tying the dialog to the same "PlayLesson" setting that is checked
 * beforehand.
 */
#include "player/window/lesson_tips.h"

#include "ui/core/globals.h"
#include "ui/core/settings.h"
#include "ui/windows/tipsforms.h"

namespace player {

void showLessonPlayerTips(const QString& helpTopic, bool onlyWhenWanted) {
    // Without onlyWhenWanted the setting is not even read, so the tips appear regardless.
    if (onlyWhenWanted &&
        settingToInt(GetAppSetting(vtrmain::g_szAppName, "User", "PlayLesson", "1"), 1) == 0)
        return;
    // Must precede ShowTips, which receives only a flag.
    zuvtipsbas::SetTipsParams("tip_PlayLesson.txt", vtrmain::g_szAppName, "User", "PlayLesson",
                              vtrmain::g_szHelpFile + "::" + helpTopic,
                              QString::fromUtf8("进入全面学习界面时显示"), true);
    zuvtipsbas::ShowTips(true);
}

}  // namespace player
