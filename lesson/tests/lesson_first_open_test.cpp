// The first lesson a learner opens after the program starts: the open button, the
// file menu and the open dialog, then the lesson's text in the lesson player. The
// screen under the lesson player is taken every 50 ms on the way: no frame of it
// is black, nor the empty white of a page that has not got its ground (the
// lesson's cream texture) yet.
#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "lesson/lesson_registration.h"
#include "lesson_fixture.h"
#include "platform/paths.h"
#include "platform/web/warm_engine.h"
#include "player/main/playfileexform.h"
#include "player/panes/lesson_panes.h"
#include "player/testsupport/open_through_dialog.h"
#include "screen_camera.h"
#include "ui/core/globals.h"
#include "ui/windows/menuform.h"

namespace lesson::test {
namespace {

using cvn::test::black;
using cvn::test::share;
using cvn::test::white;

TEST_F(LessonWindowTest, TheFirstLessonAfterLaunchOpensThroughTheOpenDialogWithoutABlackOrEmptyFrame) {
    makeLesson({{"Good morning, everyone.", "", false}, {"How are you today?", "", false}}, "first");
    // As the program starts: its skin, its menus, the lesson player registered and
    // the web engine kept warm before the first window shows.
    vtrmain::g_szInterfaceRoot =
        QString::fromStdString(platform::paths::resourcePath("vtrinterface").string());
    vtrmain::loadMenuForm();
    registerLessonPlayer();
    platform::web::keepEngineWarm();
    PlayFileExForm main;
    ASSERT_TRUE(cvn::test::startWindow(main));

    // The screen where the lesson player's text panes are, every 50 ms once it is on the screen.
    std::vector<QImage> frames;
    QTimer camera;
    camera.setInterval(50);
    QObject::connect(&camera, &QTimer::timeout, [&] {
        // From the moment the window system shows it (before, the screen there is not its).
        PlayLessonExForm* player = shownLessonPlayer();
        if (!player || !player->windowHandle() || !player->windowHandle()->isExposed()) return;
        QWidget* panes = player->scriptPane();
        const QPoint at = panes->mapToGlobal(QPoint(0, 0));
        frames.push_back(QGuiApplication::primaryScreen()
                             ->grabWindow(0, at.x(), at.y(), panes->width(), panes->height())
                             .toImage());
    });
    camera.start();

    cvn::test::openSoundThroughTheOpenDialog(main, *vtrmain::g_menuForm->muFile, sound);
    if (::testing::Test::HasFatalFailure()) return;

    PlayLessonExForm* player = nullptr;
    ASSERT_TRUE(waitFor([&] { return (player = shownLessonPlayer()) != nullptr; }, 30000))
        << "no lesson player showed the lesson";
    EXPECT_FALSE(main.isVisible());
    platform::web::WebPane* text = player->scriptPane()->englishPane();
    ASSERT_NE(text, nullptr) << "the lesson player shows no text pane";
    EXPECT_TRUE(waitFor([&] {
        return text->evaluateKit("document.body.innerText").toString().contains("How are you today?");
    })) << "the lesson's text is not shown";
    EXPECT_EQ(player->state().g_nCurSentenceNo, 0);
    EXPECT_TRUE(waitFor([&] { return text->isPageShown(); })) << "the lesson's text is not on the screen";
    pump(200);  // the frames of the text shown
    camera.stop();

    ASSERT_FALSE(frames.empty()) << "no frame of the lesson player was taken";
    const QString shots = qEnvironmentVariable("CVN_SHOT_DIR");
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (!shots.isEmpty())
            frames[i].save(QString("%1/first-lesson-%2.png").arg(shots).arg(i, 2, 10, QChar('0')));
        EXPECT_LT(share(frames[i], black), 0.25) << "frame " << i << " of the text panes is black";
        EXPECT_LT(share(frames[i], white), 0.5) << "frame " << i << " of the text panes is an empty white";
    }
    EXPECT_GT(share(frames.back(), [](QRgb pixel) { return qGray(pixel) < 128; }), 0.002)
        << "the last frame shows no text";
    player->btWinClose_click();
    EXPECT_TRUE(waitFor([&] { return main.isVisible() && shownLessonPlayer() == nullptr; }));
}

}  // namespace
}  // namespace lesson::test
