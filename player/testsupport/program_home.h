// The start-up every window test shares: the program's settings and folders in
// the test's private home, the player state reset and message boxes answered by
// the test (noted in messages; answer, when set, else the first button).
#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>

#include "platform/registry.h"
#include "platform/ui/dialogs.h"
#include "player/core/player_state.h"
#include "qt_app.h"
#include "test_env.h"
#include "ui/core/globals.h"

namespace player::test {

inline void setUpProgramHome(const cvn::test::TempHome& home, std::initializer_list<const char*> folders,
                             QStringList& messages, const int& answer) {
    cvn::test::guiApp();
    platform::registry::reload();
    vtrmain::g_szAppName = vtrmain::kSettingsApplication;
    vtrmain::g_szAppPath = QString::fromStdString(home.home().string());
    vtrmain::g_szInterfaceRoot = vtrmain::g_szAppPath + "\\vtrinterface";
    for (const char* folder : folders) std::filesystem::create_directories(home.path(folder));
    platform::ui::setMessageObserver([&messages, &answer](const platform::ui::MessageRequest& r) {
        messages << r.text;
        if (answer) return answer;
        return r.buttons == platform::ui::MessageButtons::YesNo ? int(platform::ui::kAnswerYes)
                                                                : int(platform::ui::kAnswerOk);
    });
    playerState() = PlayerState{};
}

}  // namespace player::test
