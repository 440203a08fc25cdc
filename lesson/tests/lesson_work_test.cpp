// The lesson player's launchers, recitation, cloze hand-off and excerpts on a
// spoken lesson: the range each exercise gets, the cloze window in the
// player's place, recitation on and off, and a segment excerpt's files.
#include <QApplication>
#include <QPointer>

#include "core/settings.h"
#include "exercises/cloze/clozeform.h"
#include "lesson_fixture.h"
#include "platform/codepage.h"
#include "player/excerpts.h"

namespace lesson::test {
namespace {

using namespace player;

const std::vector<LessonLine> kLesson{{"Lesson one", "", true},
                                      {"Good morning, everyone.", "大家早上好。", false},
                                      {"How are you today?", "你们今天好吗？", false}};

using WorkTest = LessonWindowTest;

TEST_F(WorkTest, ExercisesRunFromTheCurrentSentenceToTheLessonsEnd) {
    openLesson(makeLesson(kLesson), true);
    PlayerState& s = window->state();
    ASSERT_EQ(s.g_nLessonSentenceNum, 3);
    const int last = s.g_nLessonSentenceNum - 1;
    s.g_nCurSentenceNo = last;
    EXPECT_EQ(window->practiceRange(false).count, 1);
    EXPECT_EQ(window->practiceRange(true).count, 2) << "browsing and linkage take one record more";
    EXPECT_EQ(window->practiceRange(false).first, window->core().GetSentenceNoInAll(last));
    s.g_nCurSentenceNo = -1;
    EXPECT_EQ(window->practiceRange(false).first, window->core().GetSentenceNoInAll(0))
        << "no current entry: entry 0";
    EXPECT_EQ(window->practiceRange(false).count, 3);
}

TEST_F(WorkTest, TheClozeWindowTakesThePlayersPlaceAndGivesItBack) {
    openLesson(makeLesson(kLesson), true);
    const int current = window->state().g_nCurSentenceNo;
    window->DoCloze(0, 1, 4, 3);
    ClozeForm* cloze = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* form = dynamic_cast<ClozeForm*>(top); form && form->isVisible()) cloze = form;
    ASSERT_NE(cloze, nullptr);
    EXPECT_FALSE(window->isVisible());
    QPointer<ClozeForm> guard(cloze);
    cloze->close();
    pump(50);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->state().g_nCurSentenceNo, current) << "the exercise leaves the current sentence";
    EXPECT_GT(window->lesson().m_hBook, 0) << "the book stayed open";
}

TEST_F(WorkTest, RecitationCoversTheTextAndTheStopBringsItBack) {
    openLesson(makeLesson(kLesson), true);
    window->ThinkEnglish(0);
    ASSERT_TRUE(window->lesson().m_bReciting);
    EXPECT_GT(evaluate("document.querySelectorAll('.cvn-recite0,.cvn-recite1').length").toInt(), 0);
    window->btStopThinking_Click();
    EXPECT_FALSE(window->lesson().m_bReciting);
    EXPECT_TRUE(waitFor([&] {
        return evaluate("document.querySelectorAll('.cvn-recite0,.cvn-recite1,.cvn-shown').length").toInt() ==
               0;
    }));
}

TEST_F(WorkTest, ASegmentExcerptWritesTheSpanWithMarginsAndTheSentencesTexts) {
    openLesson(makeLesson(
        {{"Lesson one", "", true}, {"Good morning, everyone.", "", false}, {"How are you?", "", false}}));
    PlayerState& s = window->state();
    const int n = s.g_nCurSentenceNo;
    ASSERT_GE(n, 1);
    SaveUserSetting("DigestHint", "0");
    window->DigestSeg("first");
    const ExcerptSpan span = excerptSpan(window->core().GetSentenceStartPos(n),
                                         window->core().GetSentenceEndPos(n), s.g_nFileLength);
    EXPECT_EQ(cvn::test::readFile(home.path("segment/first.seg")),
              platform::codepage::utf8ToAnsi(s.g_szMediaFile.toStdString()) + "\r\n" +
                  std::to_string(span.start) + "\r\n" + std::to_string(span.end) + "\r\n");
    EXPECT_EQ(cvn::test::readFile(home.path("segment/first.txt")), "Good morning, everyone.\r\n\r\n")
        << "the English, then the (empty) Chinese";
}

TEST_F(WorkTest, SettingsOnlyWhenIdle) {
    openLesson(makeLesson(kLesson), true);
    window->btPlay_Click();
    messages.clear();
    window->btSetting_Click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QString::fromUtf8("只有在静止状态下才能进行设置")));
}

}  // namespace
}  // namespace lesson::test
