// The linked playback window on a spoken lesson (espeak-ng, LAME) with libmpv's
// null outputs: the chain runs to its end message, a click moves it to another
// sentence, closing stops it, and sentence sounds are found ignoring case.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>

#include "library_state.h"
#include "phonetic_text.h"
#include "qt_app.h"
#include "settings_store.h"
#include "spoken_lesson.h"
#include "summary_builder.h"
#include "test_env.h"
#include "word_summary_form.h"

namespace {

namespace fs = std::filesystem;

// The fixed name "SummaryTest" has to equal the applicationName that the tests put into
// libraryState(), or the window would look for its settings elsewhere.
void setting(const char* key, const char* value) {
    lexpad::WriteVbSetting("SummaryTest", "User", key, value);
}
using cvn::test::SpokenLesson;
using lexpad::TWordSummaryForm;

// The summary of the spoken lesson's marked words, with sentences a minute apart.
void buildSlowSummary() {
    // A failed ASSERT leaves this helper but not the test that called it, so the test would go on
    // without a summary.
    ASSERT_EQ(lexpad::buildWordSummary("book.dat", 0, 3, 2, "sum", "sum.lib"), lexpad::SummaryBuild::Written);
    // With a pause this long the chain does not move on by itself during the test, so a change of
    // sentence comes from the click.
    setting("SummaryIntervalInSecond", "60000");
}

TEST(SummaryWindow, ChainPlaysEveryWordToItsEndMessage) {
    cvn::test::guiApp();
    lexpad::libraryState().applicationName = "SummaryTest";
    SpokenLesson lesson;
    ASSERT_EQ(lexpad::buildWordSummary("book.dat", 0, 3, 2, "sum", "sum.lib"), lexpad::SummaryBuild::Written);
    // Two readings of the word and pauses of 300 milliseconds keep the whole run well inside the
    // 90 second limit below.
    setting("SummaryWordReadTimes", "2");
    setting("SummarySentenceReadTimes", "1");
    setting("SummaryIntervalInSecond", "300");
    auto* window = new TWordSummaryForm();
    window->OpenSummaryDictionary("none.idx", "none.lib");
    // value(0) gives an empty string for an empty list, so a message that never came fails the
    // comparison instead of reading past the list's end.
    EXPECT_EQ(lesson.messages.value(0), QString::fromUtf8("词典文件打开错误，将查不到单词解释，音标"));
    QTest::mouseClick(window->findChild<QWidget*>("lbReadChinese"), Qt::LeftButton);
    ASSERT_EQ(window->LoadSummaryFile("sum", "sum.lib"), 0);
    window->show();
    ASSERT_EQ(window->wordList()->topLevelItemCount(), 2);
    EXPECT_EQ(window->shownSentenceCount(), 3);
    EXPECT_EQ(window->chain().state(), lexpad::kChainWord);
    // The 20 seconds are an upper limit: waitFor goes on as soon as the chain has left the word
    // for its sentence.
    ASSERT_TRUE(cvn::test::waitFor([&] { return window->chain().state() == lexpad::kChainSentence; }, 20000));
    window->grab().save(QString(CVN_BIN_DIR) + "/dialogs-summary-playing.png");
    // The sentence was cut out of the lesson by its span.
    ASSERT_TRUE(
        cvn::test::waitFor([&] { return fs::exists(lesson.home.path("alltmpfile/tmpsentencesnd.wav")); }));
    const QString end = QString::fromUtf8("词句联动结束。您可以点“联动播放”按钮再来一次");
    ASSERT_TRUE(cvn::test::waitFor([&] { return lesson.messages.contains(end); }, 90000));
    EXPECT_TRUE(window->chain().idle());
    // The chain moves the list's current item along with it, so after the end message the last
    // word is the current one.
    EXPECT_EQ(window->wordList()->currentItem()->text(0), "Go");
    window->close();
    delete window;
}

TEST(SummaryWindow, AClickMovesThePlayingChainAndClosingStopsIt) {
    cvn::test::guiApp();
    lexpad::libraryState().applicationName = "SummaryTest";
    SpokenLesson lesson;
    buildSlowSummary();
    auto* window = new TWordSummaryForm();
    ASSERT_EQ(window->LoadSummaryFile("sum", "sum.lib"), 0);
    window->show();
    ASSERT_TRUE(cvn::test::waitFor([&] { return window->chain().state() == lexpad::kChainSentence; }, 20000));
    // Sentences are counted from 0 in the chain but from 1 in the widget names, so a click on
    // ImgEnglish3 must give currentSentence() 2.
    EXPECT_EQ(window->chain().currentSentence(), 0);
    QWidget* third = window->findChild<QWidget*>("ImgEnglish3");
    QTest::mouseClick(third, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(window->chain().currentSentence(), 2);
    window->close();
    EXPECT_TRUE(window->closingStarted());
    EXPECT_TRUE(window->chain().idle());
    // Events run for another half second after closing. A timer or a sound end still pending would
    // start the chain again here, and the second idle check would notice it.
    cvn::test::pump(500);
    EXPECT_TRUE(window->chain().idle());
    delete window;
}

TEST(SummaryWindow, TheShownWordsPhoneticsAreIpa) {
    cvn::test::guiApp();
    lexpad::libraryState().applicationName = "SummaryTest";
    SpokenLesson lesson;
    buildSlowSummary();
    auto* window = new TWordSummaryForm();
    const std::string dict = CVN_BUILT_DICT;
    window->OpenSummaryDictionary(dict + "/cvndictec.idx", dict + "/cvndictec.lib");
    ASSERT_EQ(window->LoadSummaryFile("sum", "sum.lib"), 0);
    window->show();
    auto* pron = window->findChild<QLabel*>("lbPron");
    // The label keeps the dictionary's phonetic code beside the text it shows, so the test can
    // convert the code itself and compare the two.
    const std::string code = lexpad::phoneticOf(pron);
    ASSERT_FALSE(code.empty()) << "the shown word is in the dictionary";
    EXPECT_EQ(pron->text(), lexpad::phoneticDisplayText(code));
    // A conversion that handed its input back unchanged would pass the comparison above, so this
    // one rules it out. Latin-1 turns each byte of the code into one character.
    EXPECT_NE(pron->text(), QString::fromLatin1(code.c_str())) << "the label shows IPA, not the code";
    // The picture is taken just when the environment names a folder for it; no check depends on
    // it.
    if (const char* folder = std::getenv("CVN_SCREENSHOT_DIR")) {
        cvn::test::pump(150);
        window->grab().save(QString::fromUtf8(folder) + "/summary-ipa.png");
    }
    window->close();
    delete window;
}

TEST(SummaryWindow, SentenceSoundsAreFoundIgnoringCase) {
    cvn::test::TempHome home;
    fs::create_directories(home.path("SndFiles"));
    cvn::test::writeFile(home.path("lesson.mp3"), "x");
    cvn::test::writeFile(home.path("SndFiles/other.wav"), "x");
    struct Case {
        const char* stored;
        std::string found;
    } cases[] = {{"LESSON.MP3", "lesson.mp3"},
                 {"d:\\sounds\\Lesson.mp3", "lesson.mp3"},
                 {"Other.WAV", "SndFiles/other.wav"},
                 {"missing.mp3", ""},
                 {"", ""}};
    // The stored folder is dropped and the bare name is looked for in the home folder and in
    // SndFiles. Thus "d:\sounds\Lesson.mp3" finds lesson.mp3 and "Other.WAV" finds
    // SndFiles/other.wav, while a missing or empty name gives an empty path.
    for (const Case& c : cases) {
        const std::string found = lexpad::CSndSource{c.stored, 0, 100}.FindSource();
        // An empty result is kept empty rather than passed to fs::relative, so "not found"
        // compares equal to the empty expected name.
        EXPECT_EQ(found.empty() ? std::string() : fs::relative(found, home.home()).string(), c.found)
            << c.stored;
    }
}

}  // namespace
