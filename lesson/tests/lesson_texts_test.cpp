// The lesson player's status texts read whole, as the learner starts a repeat with
// a click or a key: at the window's design size and narrower, also when the repeat
// is paused and the longest status text shows beside the span.
#include <QLabel>

#include <cstdlib>

#include "learner_input.h"
#include "lesson/lesson_layout.h"
#include "lesson_fixture.h"
#include "player/testsupport/text_check.h"

namespace lesson::test {
namespace {

using namespace player;

const QStringList kStatusTexts = {"lbCurSentenceNo", "lbTotal",        "lbInfo0",    "lbInfo1",
                                  "lbInfo2",         "lbRepeatStatus", "lbReadHint", "lbHotkey"};

class LessonTextsTest : public LessonWindowTest {
protected:
    void shoot(const QString& name) {
        if (const char* folder = std::getenv("CVN_SHOT_DIR"))
            window->grab().save(QString(folder) + "/" + name);
    }
};

TEST_F(LessonTextsTest, TheRepeatSpanReadsWholeBesideTheStatusLine) {
    openLesson(makeLesson(kTitled));
    ASSERT_TRUE(cvn::test::startWindow(*window));
    PlayerState& s = window->state();
    const struct {
        int width;
        bool byKey;
    } cases[] = {{kDesignWidth, false}, {700, true}};
    for (const auto& c : cases) {
        const std::string at = std::to_string(c.width) + " px wide";
        window->resize(c.width, kDesignHeight);
        pump(100);
        click("btNext");
        if (c.byKey)
            key(Qt::Key_R);
        else
            click("btRepeatSentence");
        ASSERT_EQ(s.g_nPlayerStatus, kStatusRepeating) << at;
        auto* span = window->findChild<QLabel*>("lbRepeatStatus");
        ASSERT_TRUE(span && span->isVisible()) << at;
        EXPECT_TRUE(span->text().startsWith(QString::fromUtf8("复读起点 "))) << span->text().toStdString();
        EXPECT_GE(span->width(), span->fontMetrics().horizontalAdvance(span->text())) << at;
        EXPECT_EQ(player::test::textFaults(*window, kStatusTexts).join("; ").toStdString(), "") << at;
        shoot(QString("lesson-repeat-%1.png").arg(c.width));
        // Paused, the status line's longest text shows beside the span.
        click("btPause");
        EXPECT_EQ(window->labelText(PlayerLabel::Status), QString::fromUtf8("已暂停，只能再按暂停按钮继续"));
        EXPECT_EQ(player::test::textFaults(*window, kStatusTexts).join("; ").toStdString(), "")
            << "paused at " << at;
        shoot(QString("lesson-repeat-paused-%1.png").arg(c.width));
        click("btPause");
        click("btStop");
        EXPECT_EQ(s.g_nPlayerStatus, kStatusIdle);
    }
}

}  // namespace
}  // namespace lesson::test
