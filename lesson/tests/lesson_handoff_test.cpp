// The main window hands a sound with its lyric file to the registered lesson
// player, which hides it while the lesson is shown and shows it again on closing.
#include <QApplication>

#include "lesson/lesson_registration.h"
#include "lesson_fixture.h"
#include "player/panes/lesson_panes.h"
#include "player/playfileexform.h"
#include "ui/windows/menuform.h"

namespace lesson::test {
namespace {

using namespace player;

PlayLessonExForm* shownLessonPlayer() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* player = qobject_cast<PlayLessonExForm*>(top); player && player->isVisible()) return player;
    return nullptr;
}

TEST_F(LessonWindowTest, TheMainWindowHandsALyricLessonToThePlayerAndComesBack) {
    makeLesson({{"Good morning, everyone.", "", false}, {"How are you today?", "", false}}, "handed");
    vtrmain::loadMenuForm();
    PlayFileExForm main;
    main.show();
    registerLessonPlayer();
    main.BrowseSndFile(sound);
    PlayLessonExForm* player = shownLessonPlayer();
    ASSERT_NE(player, nullptr) << "no lesson player was shown";
    EXPECT_FALSE(main.isVisible());
    EXPECT_TRUE(player->scriptPane()->isLoaded());
    EXPECT_EQ(player->state().g_nPlayerStatus, kStatusIdle);
    EXPECT_EQ(player->state().g_nCurSentenceNo, 0);
    player->btWinClose_click();
    EXPECT_TRUE(waitFor([&] { return main.isVisible() && shownLessonPlayer() == nullptr; }));
}

}  // namespace
}  // namespace lesson::test
