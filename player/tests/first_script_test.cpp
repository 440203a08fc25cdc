// The first sound with its script beside it that a learner opens after the
// program starts, through the open button, the file menu and the open dialog:
// the script's text comes in the main window's script pane. A camera of its own
// takes the screen under the window every 20 ms on the way: no frame of the
// window or of the pane is black, nor an empty white.
#include <QScreen>
#include <QWindow>

#include "learner_input.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/web/warm_engine.h"
#include "player/testsupport/open_through_dialog.h"
#include "player/testsupport/window_fixture.h"
#include "qt_app.h"
#include "screen_camera.h"
#include "ui/core/globals.h"
#include "ui/windows/menuform.h"

using namespace player;
using namespace player::test;
using cvn::test::black;
using cvn::test::ScreenCamera;
using cvn::test::share;
using cvn::test::white;

namespace {

class FirstScript : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // As the program starts: the main window with its skin shown, then the web
        // engine kept warm.
        ASSERT_TRUE(startAsInstalled(true));
        platform::web::keepEngineWarm();
        ASSERT_TRUE(cvn::test::waitFor([&] { return window->windowHandle()->isExposed(); }));
        pump(100);  // its first frame drawn
    }
};

TEST_F(FirstScript, TheScriptComesInTheMainWindowWithoutABlackOrEmptyFrame) {
    const QString sound = spoken("talk.mp3", {"Good morning.", "How are you?"});
    cvn::test::writeFile(home.path("talk.txt"),
                         "Good morning, everyone.\r\n" + platform::codepage::utf8ToAnsi("大家早上好。") +
                             "\r\nHow are you today?\r\n" + platform::codepage::utf8ToAnsi("你们今天好吗？") +
                             "\r\n");
    const QRect before = window->geometry();
    // The window grows downwards when the script comes: the camera takes the screen
    // below it too.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect filmed(before.topLeft(), QPoint(before.right(), screen.bottom()));
    ScreenCamera camera(filmed, 20);

    cvn::test::openSoundThroughTheOpenDialog(*window, *vtrmain::g_menuForm->muFile, sound);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_EQ(window->state().g_nLessonSource, kSourceScript);
    platform::web::WebPane* text = window->scriptPane()->englishPane();
    ASSERT_NE(text, nullptr) << "the script pane shows no text";
    EXPECT_TRUE(cvn::test::waitFor([&] { return text->isPageShown(); }, 20000))
        << "the script is not on the screen";
    EXPECT_TRUE(text->evaluateKit("document.body.innerText").toString().contains("How are you today?"));
    pump(200);  // the frames of the text shown
    const std::vector<ScreenCamera::Frame> frames = camera.stop();
    ScreenCamera::save(frames, "first-script");

    // What lies within the window before and after, and the part of the script
    // pane's place that does (the window grows under the rest), in the frames'
    // half-size pixels.
    auto inFrame = [&](const QRect& global) {
        const QRect r = global.translated(-before.topLeft());
        return QRect(r.x() / 2, r.y() / 2, r.width() / 2, r.height() / 2);
    };
    const QRect windowPart = inFrame(before & window->geometry());
    const QRect panePart = inFrame(
        QRect(window->scriptPane()->mapToGlobal(QPoint(0, 0)), window->scriptPane()->size()) & before);
    ASSERT_FALSE(panePart.isEmpty());
    ASSERT_GT(frames.size(), 10u) << "the camera took no frames";
    for (const ScreenCamera::Frame& frame : frames) {
        EXPECT_LT(share(frame.picture, black, windowPart), 0.25)
            << "the window is black at " << frame.ms << " ms";
        EXPECT_LT(share(frame.picture, black, panePart), 0.25)
            << "the script pane is black at " << frame.ms << " ms";
        EXPECT_LT(share(frame.picture, white, panePart), 0.5)
            << "the script pane is an empty white at " << frame.ms << " ms";
    }
    EXPECT_GT(share(
                  frames.back().picture, [](QRgb pixel) { return qGray(pixel) < 128; }, panePart),
              0.001)
        << "the last frame shows no text in the script pane";
}

}  // namespace
