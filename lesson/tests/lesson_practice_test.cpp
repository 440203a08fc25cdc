// The lesson player's exercises with the real dialogs library, each dialog
// closed by the test: the range the dialog shows from the title and from the
// last entry, the window and its book around the dialog, and whether the lesson
// is reloaded or only its book reopened afterwards; word-sentence linkage with
// and without marked words.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>

#include "lesson_fixture.h"
#include "ui/bindings/lexpad2013.h"
#include "ui/bindings/pellowdll.h"

namespace lesson::test {
namespace {

const std::vector<LessonLine> kLesson{{"Lesson one", "", true},
                                      {"Good morning, everyone.", "大家早上好。", false},
                                      {"How are you today?", "你们今天好吗？", false}};

// What the test saw while an exercise's dialog was open.
struct Seen {
    QString dialog;
    QString progress;
    bool windowVisible = false;
    int book = 0;
};

class PracticeTest : public LessonWindowTest {
protected:
    // Runs launch; when the dialog shows its first sentence, notes what it sees,
    // lets act change something (it answers whether it is done) and closes it.
    Seen runExercise(const std::function<void()>& launch, const std::function<bool(QWidget*)>& act = {}) {
        Seen seen;
        QTimer poll;
        QElapsedTimer open;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->objectName().startsWith('T')) return;
            // The usage tips a dialog shows over itself after a moment are dismissed.
            if (modal->objectName() == "TTipForm") {
                modal->close();
                return;
            }
            if (!open.isValid()) open.start();
            const auto* progress = modal->findChild<QLabel*>("lbProcessInfo");
            const bool ready = !progress || !progress->text().isEmpty();
            // A dialog that never gets ready is closed anyway; the checks then fail.
            if (!ready && open.elapsed() < 30000) return;
            if (act && ready && !act(modal) && open.elapsed() < 30000) return;
            seen = {modal->objectName(), progress ? progress->text() : QString(), window->isVisible(),
                    window->lesson().state().m_hBook};
            modal->close();
        });
        poll.start(30);
        launch();
        poll.stop();
        return seen;
    }
    // A mark on the page (in the script world) that a reload drops.
    void markPage() { evaluate("window.cvnProbe = 1"); }
    bool pageReloaded() { return !evaluate("window.cvnProbe === 1").toBool(); }
    bool entryHasMarks(int n) {
        const int slot = window->lesson().state().m_hBook, record = window->core().GetSentenceNoInAll(n);
        return bindings::pellow::bcSentence_GetMiddleEnglish(slot, record) !=
               bindings::pellow::bcSentence_GetPureEnglish(slot, record);
    }
};

// Follow-reading's Ctrl+left press marks a key word and so changes the record:
// presses over the English until the dialog says something changed.
bool markAWordInFollowReading(QWidget* dialog) {
    QWidget* english = dialog->findChild<QWidget*>("ImgEnglish");
    if (!english) return false;
    for (int y = 4; y < english->height(); y += 6)
        for (int x = 4; x < english->width(); x += 8) {
            QTest::mouseClick(english, Qt::LeftButton, Qt::ControlModifier, QPoint(x, y));
            if (bindings::lexpad::bcSpeak_IfSentenceChanged().value_or(0) == 1) return true;
        }
    return false;
}

TEST_F(PracticeTest, EachExerciseRunsFromTheCurrentEntryAndGivesTheLessonBack) {
    openDictionary();
    openLesson(makeLesson(kLesson), true);
    ASSERT_EQ(window->state().g_nLessonSentenceNum, 3);
    const int last = 2;
    struct Case {
        const char* name;
        std::function<void(PlayLessonExForm&)> launch;
        const char* dialog;
        int current;
        const char* progress;
        bool browsing;  // stays visible, always reloads
        bool change;    // the test marks a word in the dialog
    };
    const Case cases[] = {
        {"dictation from the title", [](PlayLessonExForm& w) { w.btSpell_Click(); }, "TSpellForm", 0,
         "共 2 句", false, false},
        {"dictation from the last", [](PlayLessonExForm& w) { w.btSpell_Click(); }, "TSpellForm", last,
         "共 1 句", false, false},
        {"shuffled recitation from the title", [](PlayLessonExForm& w) { w.ToRecite("rbShuffle"); },
         "TShuffleReciteForm", 0, "共 2 句", false, false},
        {"shuffled recitation from the last", [](PlayLessonExForm& w) { w.ToRecite("rbShuffle"); },
         "TShuffleReciteForm", last, "共 1 句", false, false},
        {"follow-reading from the title", [](PlayLessonExForm& w) { w.btSpeak_Click(); }, "TSpeakForm", 0,
         "共 2 句", false, false},
        {"follow-reading from the title, a word marked", [](PlayLessonExForm& w) { w.btSpeak_Click(); },
         "TSpeakForm", 0, "共 2 句", false, true},
        {"follow-reading from the last, a word marked", [](PlayLessonExForm& w) { w.btSpeak_Click(); },
         "TSpeakForm", last, "共 1 句", false, true},
        {"browsing from the title", [](PlayLessonExForm& w) { w.btBrowse_Click(); }, "TBrowseForm", 0,
         "共 2 句", true, false},
        {"browsing from the last", [](PlayLessonExForm& w) { w.btBrowse_Click(); }, "TBrowseForm", last,
         "共 1 句", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->state().g_nCurSentenceNo = c.current;
        markPage();
        // The first entry the dialog practises is the one that gets the mark.
        const int marked = c.current == 0 ? 1 : c.current;
        const bool markedBefore = entryHasMarks(marked);
        const Seen seen = runExercise([&] { c.launch(*window); },
                                      c.change ? std::function<bool(QWidget*)>(markAWordInFollowReading)
                                               : std::function<bool(QWidget*)>());
        EXPECT_EQ(seen.dialog.toStdString(), c.dialog);
        // The dialog's count of the sentences it was given ("共 N 句，当前是第 n 句").
        EXPECT_EQ(seen.progress.section(QString::fromUtf8("，"), 0, 0).toStdString(), c.progress);
        EXPECT_EQ(seen.windowVisible, c.browsing) << "the window hides except behind browsing";
        EXPECT_EQ(seen.book, -1) << "the book is given up while the dialog runs";
        EXPECT_TRUE(window->isVisible());
        EXPECT_GT(window->lesson().state().m_hBook, 0) << "the book is back";
        EXPECT_EQ(pageReloaded(), c.browsing || c.change)
            << "reloaded after a change or browsing, else only the book reopened";
        if (c.change) {
            EXPECT_TRUE(!markedBefore && entryHasMarks(marked)) << "entry " << marked;
        }
    }
}

TEST_F(PracticeTest, LinkageTakesTheMarkedWordsFromTheCurrentEntryOnOrSaysHowToMarkThem) {
    openDictionary();
    openLesson(makeLesson(kLesson), true);
    const std::filesystem::path index = home.path("alltmpfile/tmpsummary");

    // No marked word: the window stays, its book is reopened and the learner told how to mark.
    window->state().g_nCurSentenceNo = 0;
    messages.clear();
    markPage();
    const Seen none = runExercise([&] { window->WordSummary(-1, -1); });
    EXPECT_TRUE(none.dialog.isEmpty()) << "no dialog";
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.last().startsWith(QString::fromUtf8("文章中必须有生词或关键词，才能进行词句联动")));
    EXPECT_TRUE(window->isVisible());
    EXPECT_GT(window->lesson().state().m_hBook, 0);
    EXPECT_FALSE(pageReloaded());

    // A key word in each sentence: from the title both, from the last entry its one.
    const int slot = window->lesson().state().m_hBook;
    namespace pellow = bindings::pellow;
    ASSERT_GE(pellow::bcSentence_Modify(slot, window->core().GetSentenceNoInAll(1),
                                        QString::fromUtf8("Good \x01morning\x02, everyone."), std::nullopt,
                                        std::nullopt),
              0);
    ASSERT_GE(pellow::bcSentence_Modify(slot, window->core().GetSentenceNoInAll(2),
                                        QString::fromUtf8("How are you \x01today\x02?"), std::nullopt,
                                        std::nullopt),
              0);
    for (const auto& [current, words] : {std::pair{0, 2}, std::pair{2, 1}}) {
        SCOPED_TRACE(current);
        window->state().g_nCurSentenceNo = current;
        markPage();
        const Seen seen = runExercise([&] { window->WordSummary(-1, 0); });  // key words only
        EXPECT_EQ(seen.dialog, "TWordSummaryForm");
        EXPECT_FALSE(seen.windowVisible);
        EXPECT_EQ(seen.book, -1);
        EXPECT_EQ(std::filesystem::file_size(index), 4u * words) << "one index entry per linked word";
        EXPECT_TRUE(window->isVisible());
        EXPECT_GT(window->lesson().state().m_hBook, 0);
        EXPECT_FALSE(pageReloaded()) << "the linkage changes no sentence";
    }
}

}  // namespace
}  // namespace lesson::test
