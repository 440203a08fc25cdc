// The lesson player driven as a learner drives it: a spoken LRC lesson handed
// over, the panes loaded, play, next, previous and the keys.
#include <QTest>

#include "lesson_fixture.h"
#include "platform/media/mediaplayer.h"
#include "player/panes/lesson_panes.h"
#include "ui/core/globals.h"
#include "ui/core/settings.h"

namespace lesson::test {
namespace {

using namespace player;

const std::vector<LessonLine> kLesson{{"Good morning, everyone.", "", false},
                                      {"How are you today?", "", false},
                                      {"Lesson two", "", true},
                                      {"Listen carefully.", "", false}};

QString colourOf(int bgr) {
    return QString("rgb(%1, %2, %3)").arg(bgr & 0xFF).arg((bgr >> 8) & 0xFF).arg((bgr >> 16) & 0xFF);
}

TEST_F(LessonWindowTest, OpensIdleOnTheFirstSentenceWithTheLessonShown) {
    openLesson(makeLesson(kLesson));
    PlayerState& s = window->state();
    EXPECT_EQ(s.g_nPlayerStatus, kStatusIdle);
    // Two sentences, the entry that ends the second, the title, the last sentence.
    EXPECT_EQ(s.g_nLessonSentenceNum, 5);
    EXPECT_EQ(s.g_nFirstSentenceNo, 0);
    EXPECT_EQ(s.g_nCurSentenceNo, 0);
    EXPECT_EQ(s.g_nCurPos, window->core().GetSentenceStartPos(0));
    EXPECT_FALSE(window->core().breaks().hasSound(2));
    EXPECT_FALSE(window->core().breaks().hasSound(3));  // the title line
    // The last sentence had no end: it ends with the sound.
    EXPECT_EQ(window->core().GetSentenceEndPos(4), s.g_nFileLength);
    EXPECT_EQ(window->lessonInfoText(), QString::fromUtf8("共 5 句，当前是第 1 句"));
    EXPECT_EQ(window->curFileText(), "tmplesson");
    EXPECT_TRUE(style("ste0", "color").startsWith(colourOf(vtrmain::g_nCurSentenceColor)))
        << style("ste0", "color").toStdString();
    EXPECT_TRUE(window->labelText(PlayerLabel::Total).startsWith(QString::fromUtf8("总长度")));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
}

TEST_F(LessonWindowTest, NextAndPrevStepOverTheTitleAndTheHighlightFollows) {
    openLesson(makeLesson(kLesson));
    PlayerState& s = window->state();
    click("btNext");
    EXPECT_EQ(s.g_nCurSentenceNo, 1);
    click("btNext");
    EXPECT_EQ(s.g_nCurSentenceNo, 4);
    EXPECT_EQ(window->lessonInfoText(), QString::fromUtf8("共 5 句，当前是第 5 句"));
    EXPECT_TRUE(style("ste4", "color").startsWith(colourOf(vtrmain::g_nCurSentenceColor)));
    EXPECT_TRUE(style("ste1", "color").startsWith(colourOf(vtrmain::g_nEnglishColor)));
    key(Qt::Key_H);
    EXPECT_EQ(s.g_nCurSentenceNo, 1);
    key(Qt::Key_J);
    EXPECT_EQ(s.g_nCurSentenceNo, 4);
    click("btNext");
    EXPECT_EQ(window->beepCount(), 1);
}

TEST_F(LessonWindowTest, PlayRunsThroughTheSentencesAndStopsIdle) {
    openLesson(makeLesson(kLesson));
    PlayerState& s = window->state();
    key(Qt::Key_F);
    EXPECT_EQ(s.g_nPlayerStatus, kStatusPlaying);
    ASSERT_TRUE(waitFor([&] { return s.g_nCurSentenceNo == 1; }));
    EXPECT_EQ(window->labelText(PlayerLabel::Status), QString::fromUtf8("正在播放声音文件（正常播放状态）"));
    key(Qt::Key_S);
    EXPECT_EQ(s.g_nPlayerStatus, kStatusIdle);
    // Play the current sentence once: it stops on its end.
    key(Qt::Key_G);
    ASSERT_TRUE(waitFor([&] { return s.g_nPlayerStatus == kStatusIdle; }));
    EXPECT_EQ(s.g_nCurPos, window->core().GetSentenceEndPos(1));
}

}  // namespace
}  // namespace lesson::test
