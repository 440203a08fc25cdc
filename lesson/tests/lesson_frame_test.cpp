// The lesson window in the suite's own skin: its border pictures frame it, and its
// buttons stay where the window put them when the learner clicks them.
#include <QLabel>

#include <cstdlib>

#include "core/globals.h"
#include "learner_input.h"
#include "lesson_fixture.h"
#include "platform/paths.h"
#include "platform/ui/skinimage.h"

namespace lesson::test {
namespace {

using platform::ui::SkinImage;

TEST_F(LessonWindowTest, TheBorderFramesTheWindowAndClickedButtonsStayPut) {
    vtrmain::g_szInterfaceRoot =
        QString::fromStdString(platform::paths::resourcePath("vtrinterface").string());
    openLesson(makeLesson(kTitled));
    ASSERT_TRUE(cvn::test::startWindow(*window));
    const int w = window->width(), h = window->height();
    auto reach = [&](const char* edge, bool vertical) {
        int far = 0;
        for (QLabel* piece : window->findChildren<QLabel*>(edge))
            if (piece->isVisible())
                far = std::max(far, 1 + (vertical ? piece->geometry().bottom() : piece->geometry().right()));
        return far;
    };
    EXPECT_GE(std::max(reach("ImgDown", false), reach("ImgDownRight", false)), w);
    EXPECT_GE(std::max(reach("ImgRight", true), reach("ImgDownRight", true)), h);
    EXPECT_GE(std::max(reach("ImgTop", false), reach("imgTopRight", false)), w);
    if (const char* folder = std::getenv("CVN_SHOT_DIR"))
        window->grab().save(QString(folder) + "/lesson-window.png");

    SkinImage* play = nullptr;
    for (SkinImage* image : window->findChildren<SkinImage*>())
        if (image->tag() == "btPlay") play = image;
    ASSERT_NE(play, nullptr);
    const QPoint place = play->pos();
    ASSERT_TRUE(cvn::test::clickOn(*play));
    EXPECT_EQ(play->pos(), place);
    EXPECT_EQ(window->state().g_nPlayerStatus, player::kStatusPlaying);
}

}  // namespace
}  // namespace lesson::test
