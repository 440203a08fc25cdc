// The lesson window in the suite's own skin: its border pictures frame it, and its
// buttons stay where the window put them when the learner clicks them.
#include <QLabel>

#include <cstdlib>

#include "learner_input.h"
#include "lesson_fixture.h"
#include "platform/paths.h"
#include "platform/ui/skinimage.h"
#include "player/testsupport/frame_check.h"
#include "player/testsupport/size_check.h"
#include "player/testsupport/skin_click.h"
#include "ui/core/globals.h"
#include "window_manager.h"

namespace lesson::test {
namespace {

using platform::ui::SkinImage;

TEST_F(LessonWindowTest, TheBorderFramesTheWindowAndClickedButtonsStayPut) {
    // Set before openLesson, so the window is built with the suite's own skin pictures.
    vtrmain::g_szInterfaceRoot =
        QString::fromStdString(platform::paths::resourcePath("vtrinterface").string());
    openLesson(makeLesson(kTitled));
    ASSERT_TRUE(cvn::test::startWindow(*window));
    const int w = window->width(), h = window->height();
    // Gives the pixel just past the farthest visible piece of that name. QRect's right() and
    // bottom() name the last pixel inside, hence the 1: a piece 10 wide at x 790 has right() 799
    // and reaches 800. With no visible piece it gives 0, which fails the checks below.
    auto reach = [&](const char* edge, bool vertical) {
        int far = 0;
        for (QLabel* piece : window->findChildren<QLabel*>(edge))
            if (piece->isVisible())
                far = std::max(far, 1 + (vertical ? piece->geometry().bottom() : piece->geometry().right()));
        return far;
    };
    // Either the edge strip or its corner piece may be the one that touches the window's border,
    // so the farther of the two counts.
    EXPECT_GE(std::max(reach("ImgDown", false), reach("ImgDownRight", false)), w);
    EXPECT_GE(std::max(reach("ImgRight", true), reach("ImgDownRight", true)), h);
    EXPECT_GE(std::max(reach("ImgTop", false), reach("imgTopRight", false)), w);
    auto shoot = [&](const QString& name) {
        if (const char* folder = std::getenv("CVN_SHOT_DIR"))
            window->grab().save(QString(folder) + "/" + name);
    };
    shoot("lesson-window.png");
    // Whole at every size and maximised: no edge open, no piece left inside.
    for (const QSize size : {QSize(1100, 760), QSize(700, 500)}) {
        window->resize(size);
        pump(100);
        // The faults are compared as one joined string, so a failure prints them all and an empty
        // string means there are none.
        EXPECT_EQ(player::test::frameFaults(*window).join("; ").toStdString(), "")
            << size.width() << "x" << size.height();
        shoot(QString("lesson-frame-%1x%2.png").arg(size.width()).arg(size.height()));
    }
    // Back to the first size before maximising, so that showNormal() returns to it and not to 700
    // x 500.
    window->resize(w, h);
    ASSERT_TRUE(cvn::test::maximiseByClick(*window));
    EXPECT_EQ(player::test::frameFaults(*window).join("; ").toStdString(), "") << "maximised";
    shoot("lesson-frame-maximised.png");
    window->showNormal();
    ASSERT_TRUE(waitFor([&] { return !window->isMaximized(); }, 5000));
    pump(100);

    SkinImage* play = nullptr;
    for (SkinImage* image : window->findChildren<SkinImage*>())
        if (image->tag() == "btPlay") play = image;
    ASSERT_NE(play, nullptr);
    // Taken before the click, to compare with the place after it. The playing status then proves
    // that the click reached the button, without which an unmoved button would prove nothing.
    const QPoint place = play->pos();
    ASSERT_TRUE(cvn::test::clickOn(*play));
    EXPECT_EQ(play->pos(), place);
    EXPECT_EQ(window->state().g_nPlayerStatus, player::kStatusPlaying);
}

TEST_F(LessonWindowTest, UnderAWindowManagerThePaneFillsEverySizeAndNoneIsSmallerThanDesigned) {
    // Started before the window is shown, so the window is managed from its first appearance.
    cvn::test::WindowManager manager;
    ASSERT_TRUE(manager.running());
    vtrmain::g_szInterfaceRoot =
        QString::fromStdString(platform::paths::resourcePath("vtrinterface").string());
    openLesson(makeLesson(kTitled));
    ASSERT_TRUE(cvn::test::startWindow(*window));
    auto check = [&](const std::string& when) {
        // bottom() is the last row inside the pane, so one is added: in a window 600 high the pane
        // ends at 560, leaving 40 for the bottom border.
        EXPECT_EQ(window->scriptPane()->geometry().bottom() + 1, window->height() - 40) << when;
        EXPECT_EQ(player::test::rulerFaults(window->strip()).join("; ").toStdString(), "") << when;
        EXPECT_EQ(player::test::cutTopRow(*window, 66).join("; ").toStdString(), "") << when;
        EXPECT_EQ(player::test::frameFaults(*window).join("; ").toStdString(), "") << when;
    };
    // Sizes a window manager or a desktop tool asks for; never below the design size.
    const std::pair<QSize, QSize> sizes[] = {{{1000, 700}, {1000, 700}}, {{640, 480}, {800, 600}}};
    // Each pair holds the size asked for and the size expected: 640 x 480 must end as 800 x 600.
    // That pair comes last, so the window is 800 x 600 when it is maximised and the wait after
    // restoring can expect that size.
    ASSERT_TRUE(player::test::takesTheSizesAskedFromOutside(*window, sizes, check, "lesson-wm"));
    ASSERT_TRUE(cvn::test::maximiseByClick(*window));
    check("maximised");
    ASSERT_TRUE(cvn::test::clickOnTag(*window, "btWinNormal"));
    // The state and the size can change at different moments, so both must hold before the layout
    // is checked.
    ASSERT_TRUE(waitFor([&] { return !window->isMaximized() && window->size() == QSize(800, 600); }, 5000));
    pump(100);
    check("restored");
}

}  // namespace
}  // namespace lesson::test
