// The lesson player's launchers, recitation, cloze hand-off and excerpts on a
// spoken lesson: the range each exercise gets, the cloze window in the
// player's place, recitation on and off, a segment excerpt's files and the
// sentence product's hand-off.
#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>

#include "exercises/cloze/clozeform.h"
#include "lesson/lesson_cloze.h"
#include "lesson/lesson_dialog_host.h"
#include "lesson/lesson_excerpts.h"
#include "lesson_fixture.h"
#include "media_fixtures.h"
#include "modal_answer.h"
#include "platform/codepage.h"
#include "platform/registry.h"
#include "player/panes/addcommentform.h"
#include "player/window/excerpts.h"
#include "ui/bindings/pellowdll.h"
#include "ui/core/globals.h"
#include "ui/core/settings.h"
#include "ui/skin/procedure_table.h"

namespace lesson::test {
namespace {

using namespace player;

// Entry 0 is the title, which has no sound; entries 1 and 2 are spoken and carry a Chinese line.
const std::vector<LessonLine> kLesson{{"Lesson one", "", true},
                                      {"Good morning, everyone.", "大家早上好。", false},
                                      {"How are you today?", "你们今天好吗？", false}};

// The texts a test gives a record of the lesson after its import (nullopt keeps one).
struct RecordTexts {
    // Counts from the title's 0, so 1 is the first spoken sentence of the book lessonWith makes.
    int record;
    std::optional<QString> english, chinese, comment;
};

// Tests that need marked words, Chinese or comments write them into the records of an imported
// book, which openLesson then opens like one straight from the import.
class WorkTest : public LessonWindowTest {
protected:
    QString lessonWith(const std::vector<RecordTexts>& texts) {
        const QString book = makeLesson({{"Lesson one", "", true},
                                         {"Good morning, everyone.", "", false},
                                         {"How are you today?", "", false}});
        namespace pellow = bindings::pellow;
        // An opening that gives nothing becomes -1 and fails the check below just as a slot of 0
        // does. The checks are EXPECT, because ASSERT cannot be used in a function that returns a
        // value.
        const int slot = pellow::bcPellowBook_Open(book, "r+b").value_or(-1);
        EXPECT_GT(slot, 0);
        for (const RecordTexts& t : texts)
            EXPECT_GE(pellow::bcSentence_Modify(slot, t.record, t.english, t.chinese, t.comment), 0);
        pellow::bcPellowBook_Close(slot);
        return book;
    }
};

TEST_F(WorkTest, ExercisesRunFromTheCurrentSentenceToTheLessonsEnd) {
    openLesson(makeLesson(kLesson), true);
    PlayerState& s = window->state();
    ASSERT_EQ(s.g_nLessonSentenceNum, 3);
    // Entry 2 of 3: the range is 3 - 2 = 1 record, or 2 with the extra one, which is not cut off
    // at the lesson's end. With no current entry it starts at 0 and has 3 - 0 = 3.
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
    window->cloze().DoCloze(0, 1, 4, 3);
    ClozeForm* cloze = nullptr;
    // The cloze window is a top-level window of its own, so it is found by its type among the
    // visible ones; a hidden form of the same type is not taken.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* form = dynamic_cast<ClozeForm*>(top); form && form->isVisible()) cloze = form;
    ASSERT_NE(cloze, nullptr);
    EXPECT_FALSE(window->isVisible());
    QPointer<ClozeForm> guard(cloze);
    cloze->close();
    pump(50);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->state().g_nCurSentenceNo, current) << "the exercise leaves the current sentence";
    EXPECT_GT(window->lesson().state().m_hBook, 0) << "the book stayed open";
}

// Turns a colour number with red in the low byte into the text that style() gives for a colour:
// 0xFF8000 becomes rgb(0, 128, 255).
QString colourOf(int bgr) {
    return QString("rgb(%1, %2, %3)").arg(bgr & 0xFF).arg((bgr >> 8) & 0xFF).arg((bgr >> 16) & 0xFF);
}

// In the texts, characters 1 and 2 enclose a key word, 3 and 4 a new word. A C++ hex escape takes
// in every hex digit that follows it, so a marked word that starts with a digit or a letter from a
// to f needs the literal split after the escape. Words count from 0: ste2>wrd3 is "today".
TEST_F(WorkTest, RecitationCoversAllButTheTitleAndTheCueWordsAndTheStopGivesTheLookBack) {
    // A key word in the first sentence, a new word and a key word in the second.
    const QString book = lessonWith({{1, QString("Good \x01morning\x02, everyone."), {}, {}},
                                     {2, QString("How are \x03you\x04 \x01today\x02?"), {}, {}}});
    const QString hidden = "rgb(224, 224, 224)", keyword = colourOf(vtrmain::g_nKeywordColor);
    auto colour = [&](const char* word) { return style(word, "color").section('|', 0, 0); };
    auto underlined = [&](const char* word) {
        return style(word, "textDecorationLine").startsWith("underline");
    };
    // Beside the Chinese lines (mixed layout) every word is covered; otherwise the
    // first word of each sentence stays as the cue.
    for (const bool mixed : {true, false}) {
        SCOPED_TRACE(mixed ? "mixed layout" : "separate layout");
        window.reset();  // a closing window saves its own layout
        // The layout is saved after the old window is gone and before the new one, which reads it,
        // is opened.
        SaveUserSetting("EnglishChineseMix", mixed ? "1" : "0");
        openLesson(book, true);  // a lesson without Chinese is always shown mixed
        ASSERT_EQ(colour("ste1>wrd1"), keyword);
        ASSERT_TRUE(underlined("ste2>wrd2"));
        window->ThinkEnglish(0);
        ASSERT_TRUE(window->lesson().state().m_bReciting);
        // The reciting flag changes at once but the page follows later, so the covering of one
        // word is awaited before the other words are looked at.
        ASSERT_TRUE(waitFor([&] { return colour("ste1>wrd1") == hidden; }));
        EXPECT_NE(colour("ste0>wrd0"), hidden) << "the title is never covered";
        EXPECT_EQ(colour("ste1>wrd0") == hidden, mixed);
        EXPECT_EQ(colour("ste2>wrd0") == hidden, mixed);
        EXPECT_EQ(colour("ste2>wrd3"), hidden);
        EXPECT_TRUE(underlined("ste2>wrd2")) << "a covered new word keeps its underline";
        EXPECT_FALSE(window->core().MyIsButtonEnabled("btSpell"));

        window->lesson().revealWord(1, 1);  // what a press on the covered key word does
        EXPECT_TRUE(waitFor([&] { return colour("ste1>wrd1") == keyword; }));
        click("btStopThinking");
        EXPECT_FALSE(window->lesson().state().m_bReciting);
        // This word was still covered at the stop, so its colour shows that the page has been
        // given back; wrd1 of ste1 was uncovered before and could not show it.
        EXPECT_TRUE(waitFor([&] { return colour("ste2>wrd3") == keyword; }))
            << "the key word's colour is back";
        EXPECT_EQ(colour("ste1>wrd1"), keyword) << "an uncovered key word keeps its colour";
        EXPECT_NE(colour("ste2>wrd1"), hidden);
        EXPECT_NE(colour("ste1>wrd0"), hidden);
        EXPECT_TRUE(underlined("ste2>wrd2"));
        EXPECT_TRUE(window->core().MyIsButtonEnabled("btSpell"));
        EXPECT_TRUE(window->core().MyIsButtonEnabled("btThink"));
    }
}

TEST_F(WorkTest, RecitationRefusesWithoutEnglishOrWithoutMarkedSentences) {
    openLesson(makeLesson(kLesson));
    LessonPageText& l = window->lesson();
    l.setLayoutFlag(panes::LayoutFlag::English, 0);
    window->ThinkEnglish(0);
    // English is shown again, so the second refusal can come from the missing marks alone. The
    // argument 0 asks for the whole lesson, -1 for the marked sentences.
    l.setLayoutFlag(panes::LayoutFlag::English, -1);
    window->ThinkEnglish(-1);  // only the marked sentences: there are none
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0], QString::fromUtf8("只有在英文被显示的时候，才能进行全文背诵"));
    EXPECT_EQ(messages[1], QString::fromUtf8("现在没有被标记的句子，所以无法只背诵被标记的句子。"));
    EXPECT_FALSE(l.state().m_bReciting);
    EXPECT_TRUE(window->core().MyIsButtonEnabled("btSpell")) << "the buttons are unchanged";
}

TEST_F(WorkTest, TheSentenceProductGetsTheHandOffFileAndTheClipAndIsStarted) {
    openLesson(lessonWith({{1, QString("Good \x01morning\x02, everyone."), QString::fromUtf8("大家早上好。"),
                            QString("A greeting.")}}),
               true);
    // Not installed: its message, nothing written.
    window->state().g_nCurSentenceNo = 1;
    window->excerpts().DigestToPellow();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QString::fromUtf8("您没有安装《Pellow》软件，无法摘录"));

    // A stand-in product: it notes its arguments and the clips it finds beside it.
    const std::filesystem::path product = home.root() / "sentence product";
    std::filesystem::create_directories(product);
    // found.txt is written before started.txt, so once the second has its full text the first is
    // complete. Both paths are relative: the product has to be started in its own folder for the
    // files to appear there.
    cvn::test::writeFile(product / "pellow",
                         "#!/bin/sh\nls usersnd > found.txt\necho \"$@\" > started.txt\n");
    std::filesystem::permissions(product / "pellow", std::filesystem::perms::owner_all);
    // This value is what makes the product count as installed; without it DigestToPellow refused
    // above.
    platform::registry::write("HKEY_CURRENT_USER", "SOFTWARE\\Corvanesoft\\Pellow", "InstallPath",
                              product.string() + "/");
    SaveUserSetting("PellowUserSndHint", "0");
    messages.clear();
    window->excerpts().DigestToPellow();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    // The key word in brackets; no line end after the comment.
    EXPECT_EQ(
        cvn::test::readFile(product / "DigestFile.txt"),
        bindings::pellow::bcSentence_GetMiddleEnglish(window->lesson().state().m_hBook, 1).toStdString() +
            "\r\n" + platform::codepage::utf8ToAnsi("大家早上好。") + "\r\nA greeting.");
    // Makes sure that the comparison above is not met by the plain sentence: the text handed over
    // has to differ from it by the brackets.
    EXPECT_NE(bindings::pellow::bcSentence_GetMiddleEnglish(window->lesson().state().m_hBook, 1),
              "Good morning, everyone.");
    ASSERT_TRUE(waitFor([&] { return cvn::test::readFile(product / "started.txt") == "DigestFile\n"; }));
    // The clip is named after the sentence without its key word marks. ls sorts by name, which
    // puts .mp3 before .wav.
    const std::string clip = player::clipNameFor("Good morning, everyone.").value().toStdString();
    EXPECT_EQ(cvn::test::readFile(product / "found.txt"), clip + ".mp3\n" + clip + ".wav\n");

    // An entry without sound (the title) is refused: nothing is started.
    std::filesystem::remove(product / "started.txt");
    window->state().g_nCurSentenceNo = 0;
    window->excerpts().DigestToPellow();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QString::fromUtf8("当前句子没有声音，无法摘录到《Pellow》软件"));
    // A product started by mistake would write its file a little later, so the test waits before
    // it looks. The file of the first start was removed above, so it cannot be taken for a new
    // one.
    pump(300);
    EXPECT_FALSE(std::filesystem::exists(product / "started.txt"));
}

TEST_F(WorkTest, ASegmentExcerptWritesTheSpanWithMarginsAndTheSentencesTexts) {
    openLesson(makeLesson(
        {{"Lesson one", "", true}, {"Good morning, everyone.", "", false}, {"How are you?", "", false}}));
    PlayerState& s = window->state();
    // The title is entry 0 and has no sound, so the lesson opens on a later entry, and that one is
    // excerpted.
    const int n = s.g_nCurSentenceNo;
    ASSERT_GE(n, 1);
    SaveUserSetting("DigestHint", "0");
    window->excerpts().DigestSeg("first");
    // The expected span comes from excerptSpan itself, so this test fixes the layout of the file,
    // three lines that end in CR LF, and not the size of the margins.
    const ExcerptSpan span = excerptSpan(window->core().GetSentenceStartPos(n),
                                         window->core().GetSentenceEndPos(n), s.g_nFileLength);
    EXPECT_EQ(cvn::test::readFile(home.path("segment/first.seg")),
              platform::codepage::utf8ToAnsi(s.g_szMediaFile.toStdString()) + "\r\n" +
                  std::to_string(span.start) + "\r\n" + std::to_string(span.end) + "\r\n");
    EXPECT_EQ(cvn::test::readFile(home.path("segment/first.txt")), "Good morning, everyone.\r\n\r\n")
        << "the English, then the (empty) Chinese";
}

TEST_F(WorkTest, ASegmentExcerptWhoseTextCannotBeWrittenIsToldAndLeavesNoSegment) {
    openLesson(makeLesson({{"Lesson one", "", true}, {"Good morning, everyone.", "", false}}));
    SaveUserSetting("DigestHint", "0");
    // A folder where the excerpt's text goes: the segment is written, the text is not.
    std::filesystem::create_directories(home.path("segment/first.txt"));
    window->excerpts().DigestSeg("first");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QString::fromUtf8("摘录段没有保存"))) << messages[0].toStdString();
    EXPECT_FALSE(std::filesystem::exists(home.path("segment/first.seg")))
        << "an excerpt is kept whole or not at all";
}

TEST_F(WorkTest, TheCommentEditorByNameWritesTheCurrentSentencesComment) {
    openLesson(lessonWith({}), true);
    window->state().g_nCurSentenceNo = 2;
    // Starts as a text the record does not have, so the empty text expected below proves that the
    // editor was opened and read.
    QString shown = "?";
    bool called = false;
    // The first function opens the editor and returns after it has closed; the second answers it
    // meanwhile. So shown is filled before called is set.
    EXPECT_TRUE(cvn::test::answerModal<panes::AddCommentForm>(
        [&] { called = runWindowProcedure(window.get(), "EditCurSentenceComment"); },
        [&](panes::AddCommentForm& editor) {
            shown = editor.teComment->toPlainText();
            // The blanks at both ends are lost on saving: the record is expected to hold "A
            // question." without them.
            editor.teComment->setPlainText("  A question. ");
            editor.btOk_click();
        }));
    EXPECT_TRUE(called);
    EXPECT_EQ(shown, "");
    EXPECT_EQ(bindings::pellow::bcSentence_GetComment(window->lesson().state().m_hBook,
                                                      window->core().GetSentenceNoInAll(2)),
              "A question.");
}

TEST_F(WorkTest, SettingsOnlyWhenIdle) {
    openLesson(makeLesson(kLesson), true);
    click("btPlay");
    messages.clear();
    // The button is disabled while playing; the refusal is the procedure's own.
    window->dialogs().btSetting_Click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QString::fromUtf8("只有在静止状态下才能进行设置")));
}

}  // namespace
}  // namespace lesson::test
