// The lesson pages as the learner uses them: presses by the player's state,
// key words and marks written into the book (after a title line, so the entry
// and record numbers must agree), and a word saved in the dictionary pop-up.
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include "lesson_fixture.h"
#include "player/panes/lesson_panes.h"
#include "ui/core/globals.h"
#include "ui/core/settings.h"

namespace lesson::test {
namespace {

using namespace player;

QString rgb(int bgr) {
    return QString("rgb(%1, %2, %3)").arg(bgr & 0xFF).arg((bgr >> 8) & 0xFF).arg((bgr >> 16) & 0xFF);
}

TEST_F(LessonWindowTest, APressOnASentenceActsByTheState) {
    openLesson(makeLesson(kTitled));
    PlayerState& s = window->state();
    press("ste4", Qt::LeftButton);  // idle: current, and play runs on from it
    ASSERT_TRUE(waitFor([&] { return s.g_nCurSentenceNo == 4 && s.g_nPlayerStatus == kStatusPlaying; }));
    press("ste0", Qt::LeftButton);  // playing on: it goes on from the pressed sentence
    ASSERT_TRUE(waitFor([&] { return s.g_nCurSentenceNo == 0; }));
    EXPECT_EQ(s.g_nPlayerStatus, kStatusPlaying);
    click("btStop");
    click("btRepeatSentence");
    press("ste1", Qt::LeftButton);  // repeating: idle on the pressed sentence
    ASSERT_TRUE(waitFor([&] { return s.g_nCurSentenceNo == 1; }));
    EXPECT_EQ(s.g_nPlayerStatus, kStatusIdle);
    click("btAutoRepeat");
    press("ste5", Qt::LeftButton);  // automatic repeat starts again at the pressed sentence
    ASSERT_TRUE(waitFor([&] { return s.g_nCurSentenceNo == 5; }));
    EXPECT_EQ(s.g_nPlayerStatus, kStatusAutoRepeat);
    EXPECT_EQ(s.g_nRepeatStartPos, window->core().GetSentenceStartPos(5));
    click("btStop");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
}

TEST_F(LessonWindowTest, KeyWordsAndMarksAfterTheTitleReachTheirRecordAndComeBackAfterAReload) {
    openLesson(makeLesson(kTitled));
    PlayerState& s = window->state();
    // The page takes input once the lesson is open: one press marks the key word.
    press("ste4>wrd1", Qt::LeftButton, Qt::ControlModifier);
    ASSERT_TRUE(waitFor([&] {
        return style("ste4>wrd1", "color").startsWith(rgb(vtrmain::g_nKeywordColor));
    })) << "the Ctrl press gave no key-word colour: "
        << style("ste4>wrd1", "color").toStdString();
    EXPECT_EQ(s.g_nCurSentenceNo, 0) << "a Ctrl press selects no sentence";
    click("btNext");
    click("btNext");
    ASSERT_EQ(s.g_nCurSentenceNo, 4);
    key(Qt::Key_M);
    EXPECT_TRUE(style("ste4", "textDecorationLine").startsWith("underline"))
        << style("ste4", "textDecorationLine").toStdString();
    // The pages are written anew from the book: both marks are still on entry 4.
    window->OpenLessonEx(QString(), -1, -1, 0, 0);
    EXPECT_EQ(s.g_nCurSentenceNo, 4) << "the current sentence stays";
    EXPECT_TRUE(style("ste4>wrd1", "color").startsWith(rgb(vtrmain::g_nKeywordColor)))
        << style("ste4>wrd1", "color").toStdString();
    EXPECT_TRUE(style("ste4", "textDecorationLine").startsWith("underline"));
    EXPECT_FALSE(style("ste5", "textDecorationLine").startsWith("underline"));
    // Alt+H takes the marks away and puts them back.
    key(Qt::Key_H, Qt::AltModifier);
    EXPECT_TRUE(style("ste4", "textDecorationLine").startsWith("none"));
    key(Qt::Key_H, Qt::AltModifier);
    EXPECT_TRUE(style("ste4", "textDecorationLine").startsWith("underline"));
}

TEST_F(LessonWindowTest, AWordSavedInThePopUpIsANewWordWithItsSourceInTheNotebook) {
    openDictionary();
    openLesson(makeLesson(kTitled));
    SaveUserSetting("SaveWordHint", "0");
    ASSERT_TRUE(saveWordInPopUp("ste4>wrd0"));
    ASSERT_TRUE(waitFor([&] { return style("ste4>wrd0", "textDecorationLine").startsWith("underline"); }))
        << style("ste4>wrd0", "textDecorationLine").toStdString();
    // The source names the book and the record of entry 4 (the title counts as one).
    EXPECT_TRUE(notebookData().contains("#|tmplesson.dat|4")) << notebookData().toStdString();
}

TEST_F(LessonWindowTest, TheNotebookShowsAWordsSentenceByItsRecord) {
    openLesson(makeLesson(kTitled));
    PlayerState& s = window->state();
    window->ShowWordSrc(4);  // record 4 is entry 4 (no title record opens the book)
    EXPECT_EQ(s.g_nCurSentenceNo, 4);
    EXPECT_EQ(s.g_nCurPos, window->core().GetSentenceStartPos(4));
    window->ShowWordSrc(3);  // the title: no sound
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QString::fromUtf8("该单词所在的句子编号是 3")));
    window->ShowWordSrc(-7);  // outside the lesson: ignored
    window->ShowWordSrc(40);
    EXPECT_EQ(s.g_nCurSentenceNo, 4);
    EXPECT_EQ(messages.size(), 1);
}

// A word the notebook cannot store (a folder lies where its index goes) is told,
// stays unmarked in the text and leaves no notebook file behind.
TEST_F(LessonWindowTest, AWordTheNotebookCannotStoreIsToldAndNotMarked) {
    openDictionary();
    openLesson(makeLesson(kTitled));
    SaveUserSetting("SaveWordHint", "0");
    std::filesystem::create_directories(home.path("notebook/NOTEBOOK"));
    messages.clear();
    ASSERT_TRUE(saveWordInPopUp("ste4>wrd0"));
    ASSERT_TRUE(waitFor(
        [&] { return messages.join('|').contains(QString::fromUtf8("单词没有加入生词笔记本")); }, 10000))
        << messages.join('|').toStdString();
    pump(300);
    EXPECT_FALSE(style("ste4>wrd0", "textDecorationLine").startsWith("underline"))
        << style("ste4>wrd0", "textDecorationLine").toStdString();
    EXPECT_FALSE(style("ste4>wrd0", "fontWeight").startsWith("700"));
    EXPECT_FALSE(std::filesystem::exists(home.path("notebook/NOTEBOOK.lib")));
}

}  // namespace
}  // namespace lesson::test
