/*
 * Puts two reminders to the learner through one shared yes/no question, each under a user setting
 * of its own.
 */
#include "player/window/excerpt_reminders.h"

#include "platform/ui/dialogs.h"
#include "ui/core/globals.h"
#include "ui/core/settings.h"
#include "ui/core/user_settings.h"

namespace player {

namespace {

// Asks the reminder while its setting is on; No turns it off for good.
void remindUntilDeclined(const char* setting, const QString& text, QWidget* parent) {
    // An unset setting reads as "1", so a learner who was never asked gets the reminder.
    if (settingToInt(GetUserSetting(setting, "1"), 1) == 0) return;
    const QString question = text + QString::fromUtf8("\r\n\r\n下次摘录句子还要提醒您这一点吗？");
    // Whatever comes back other than Yes stores "0", not just an explicit No.
    if (platform::ui::messageBox(question, vtrmain::g_szAppTitle, platform::ui::MessageButtons::YesNo,
                                 parent) != platform::ui::kAnswerYes)
        SaveUserSetting(setting, "0");
}

}  // namespace

void remindOfReview(const QString& reviewer, QWidget* parent) {
    remindUntilDeclined("DigestHint", QString::fromUtf8("摘录下来的内容，可以启动“%1”进行复习").arg(reviewer),
                        parent);
}

void remindOfSoundFolder(const QString& productFolder, QWidget* parent) {
    // The folder name is joined on directly, so productFolder has to end in its own separator.
    remindUntilDeclined("PellowUserSndHint",
                        QString::fromUtf8("摘录的句子的声音存放在 ") + productFolder +
                            QString::fromUtf8("usersnd 文件夹下，请不要随便删除该文件夹及其内容 "),
                        parent);
}

}  // namespace player
