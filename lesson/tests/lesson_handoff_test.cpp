// The main window hands a sound with its lyric file to the registered lesson
// player, which hides it while the lesson is shown and shows it again on closing;
// some window is on the screen all the while.
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QWindow>

#include "lesson/lesson_registration.h"
#include "lesson_fixture.h"
#include "player/main/playfileexform.h"
#include "player/panes/lesson_panes.h"
#include "player/testsupport/open_through_dialog.h"
#include "player/testsupport/skin_click.h"
#include "screen_camera.h"
#include "ui/windows/menuform.h"

namespace lesson::test {
namespace {

using namespace player;

TEST_F(LessonWindowTest, TheMainWindowHandsALyricLessonToThePlayerAndComesBack) {
    // Only the files are made here, without openLesson: the main window must bring up the player
    // itself, and the fixture's own window stays empty.
    makeLesson({{"Good morning, everyone.", "", false}, {"How are you today?", "", false}}, "handed");
    vtrmain::loadMenuForm();
    PlayFileExForm main;
    main.show();
    // Must come before the sound is opened, since the main window hands lessons to the player
    // registered here.
    registerLessonPlayer();
    main.BrowseSndFile(sound);
    PlayLessonExForm* player = shownLessonPlayer();
    ASSERT_NE(player, nullptr) << "no lesson player was shown";
    // Checked without waiting: the hand-over has to be complete when BrowseSndFile returns.
    EXPECT_FALSE(main.isVisible());
    EXPECT_TRUE(player->scriptPane()->isLoaded());
    EXPECT_EQ(player->state().g_nPlayerStatus, kStatusIdle);
    EXPECT_EQ(player->state().g_nCurSentenceNo, 0);
    player->btWinClose_click();
    // Looks the player up afresh among the top-level widgets, because the old pointer may no
    // longer be valid once it has closed.
    EXPECT_TRUE(waitFor([&] { return main.isVisible() && shownLessonPlayer() == nullptr; }));
}

TEST_F(LessonWindowTest, NoFrameShowsOnlyTheDesktopWhenTheLessonComesOrGoes) {
    makeLesson({{"Good morning, everyone.", "", false}, {"How are you today?", "", false}}, "handed");
    vtrmain::loadMenuForm();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QImage desktop;
    {
        // The reference picture of the bare desktop, taken before the main window is shown; later
        // frames are compared with it.
        cvn::test::ScreenCamera still(screen, 10);
        pump(80);
        const std::vector<cvn::test::ScreenCamera::Frame> frames = still.stop();
        ASSERT_FALSE(frames.empty()) << "the camera took no picture of the desktop";
        desktop = frames.front().picture;
    }
    PlayFileExForm main;
    main.show();
    // isVisible() turns true as soon as show() is called; only an exposed window is really on the
    // screen. The pause after it leaves time for painting.
    ASSERT_TRUE(waitFor([&] { return main.windowHandle() && main.windowHandle()->isExposed(); }));
    pump(300);
    registerLessonPlayer();
    auto check = [&](const std::vector<cvn::test::ScreenCamera::Frame>& frames, const QRect& places,
                     const char* what) {
        // With no frames at all the check below would pass without having seen anything. A failure
        // here leaves only the lambda, so the test itself goes on.
        ASSERT_GT(frames.size(), 5u) << "the camera took too few frames";
        EXPECT_EQ(cvn::test::onlyTheDesktopAt(frames, places, desktop), std::vector<double>{})
            << what << ": the times (ms) at which only the desktop shows";
    };

    const QRect mainPlace = main.frameGeometry();
    // Running before the dialog opens, so that the whole change of windows is filmed.
    cvn::test::ScreenCamera toLesson(screen, 8);
    cvn::test::openSoundThroughTheOpenDialog(main, *vtrmain::g_menuForm->muFile, sound);
    PlayLessonExForm* player = nullptr;
    // The condition also stores the player it finds, which the following steps use.
    ASSERT_TRUE(waitFor([&] { return (player = shownLessonPlayer()) != nullptr; }, 30000))
        << "no lesson player was shown";
    ASSERT_TRUE(waitFor([&] { return !main.isVisible() && player->windowHandle()->isExposed(); }));
    // Films on for a while, to catch a gap that comes just after the change.
    pump(400);
    const auto comingFrames = toLesson.stop();
    cvn::test::ScreenCamera::save(comingFrames, "handover-to-lesson");
    const QRect playerPlace = player->frameGeometry();
    // The united rectangle covers both windows' places, so a frame showing either of them there
    // does not count as bare desktop.
    check(comingFrames, mainPlace | playerPlace, "to the lesson");

    cvn::test::ScreenCamera back(screen, 8);
    ASSERT_TRUE(cvn::test::clickOnTag(*player, "btWinClose"));
    ASSERT_TRUE(waitFor([&] { return main.isVisible() && shownLessonPlayer() == nullptr; }));
    ASSERT_TRUE(waitFor([&] { return main.windowHandle()->isExposed(); }));
    pump(400);
    const auto backFrames = back.stop();
    cvn::test::ScreenCamera::save(backFrames, "handover-back-to-main");
    // Uses the places saved earlier, as the closed player can no longer be asked for its own.
    check(backFrames, mainPlace | playerPlace, "back to the main window");
}

}  // namespace
}  // namespace lesson::test
