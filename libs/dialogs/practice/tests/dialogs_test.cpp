// The practice dialogs under a display: each opens from its export on a book
// pointing into generated speech, shows its sentence, and handles a word saved
// in the pop-up dictionary it opened. With CVN_SCREENSHOT_DIR set, each dialog's
// main states are saved there as PNG pictures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "browse_form.h"
#include "capture_feed.h"
#include "export_check.h"
#include "host_messages.h"
#include "learner_input.h"
#include "lexpad_exports.h"
#include "library_state.h"
#include "media_fixtures.h"
#include "mini_main_form.h"
#include "platform/canvas.h"
#include "platform/media/mediaplayer.h"
#include "platform/ui/dialogs.h"
#include "popup_exports.h"
#include "practice_dialog_fixture.h"
#include "practice_exports.h"
#include "practice_fixtures.h"
#include "practice_form_parts.h"
#include "practice_random.h"
#include "practice_session.h"
#include "qt_app.h"
#include "recite_form.h"
#include "sentence_display.h"
#include "sentence_pane.h"
#include "settings_store.h"
#include "speak_form.h"
#include "spell_form.h"
#include "spell_option_forms.h"
#include "test_env.h"
#include "test_player_form.h"

namespace fs = std::filesystem;

namespace {

using namespace lexpad;
using practice_test::PracticeDialogs;
using practice_test::screenshot;
using practice_test::sentence;
using practice_test::whenShown;
using practice_test::withSound;

TEST(PracticeLibrary, EveryPracticeExportIsBound) {
    cvn::test::expectExports(
        "liblexpad2013.so",
        {"bcSpell_Init", "bcSpell_InitWithSelection", "bcSpell_InitEx", "bcShuffleRecite_InitEx",
         "bcSpeak_Init", "bcBrowse_Init", "bcSpell_LoadAndShow", "bcSpell_LoadAndShowNoDegree",
         "bcSpell_LoadAndShowForTest", "bcShuffleRecite_LoadAndShowNoDegree", "bcSpeak_LoadAndShow",
         "bcBrowse_LoadAndShow", "bcTestWmPlayer", "bcSpell_IfSentenceChanged",
         "bcShuffleRecite_IfSentenceChanged", "bcSpeak_IfSentenceChanged"});
}

// A recording canvas keeps the drawing operations as data, so cells, heights and colours can be
// checked without a window.
TEST(SentenceDisplay, FlagsToCellsTitlesAndInvisibleText) {
    platform::canvas::RecordingCanvas canvas;
    CSentence r = practice_test::makeRecord(sentence("Hello, world!"));
    TCFillUnit cells;
    // 16 is the flag that dictationFlags gives for whole-sentence mode, so each word becomes a
    // cell.
    const int height = DrawSentenceEnglish(r, canvas, 16 | 0x100, 0, 0, 600, &cells, 2, 2, 0, 1);
    ASSERT_EQ(cells.size(), 2u) << "the comma, the blank and the mark get no cell";
    EXPECT_EQ(cells[0].word, "Hello");
    EXPECT_EQ(cells[1].word, "world");
    // "Hello" has five letters, which comes to 8 units a letter on this canvas.
    EXPECT_EQ(cells[0].right - cells[0].left, 40);
    EXPECT_EQ(height, 2 + 19 + 2) << "start y + line height (1.2 x 16) + the pen's y";
    // The hit test is given the sentence, flags and width but not the cells, so a click finds the
    // right word only when these match what was drawn. The point lies one unit inside the second
    // cell.
    const int hit =
        HitTestSentenceWord(r, canvas, cells[1].left + 1, cells[1].top + 1, 16 | 0x100, 0, 600, 2, 2, 0);
    EXPECT_EQ(hitWord(r, hit), "world");

    // Random words: five candidates at difficulty 0 make 5 / 6 = 0, at least one cell.
    std::srand(5);
    r = practice_test::makeRecord(sentence("one two three four five"));
    DrawSentenceEnglish(r, canvas, 1024 | 0x100, 0, 0, 600, &cells, 2, 2, 0, 0);
    // The list still held two cells from the drawing above, so a size of 1 also shows that drawing
    // replaces the list instead of adding to it. Which word was picked is left open.
    EXPECT_EQ(cells.size(), 1u);

    // A title draws nothing; flags 64 draw in the background colour; line height 1 is the text height.
    CSentence title = practice_test::makeRecord(practice_test::titleRecord("Lesson 1"));
    canvas.ops.clear();
    // A title still reports a height, 5 + 19 = 24, although the canvas stays empty. The cell list
    // may be null when the caller has no use for it.
    EXPECT_EQ(DrawSentenceEnglish(title, canvas, 0, 0, 0, 600, nullptr, 2, 5, 0, 1), 5 + 19);
    EXPECT_TRUE(canvas.ops.empty());
    DrawSentenceEnglish(r, canvas, 64, 0, 0, 600, nullptr, 0, 0, 1, 1, 0xF2F9F6);
    // The list was cleared before the title, which added nothing, so these operations come from
    // the last drawing. Without this check the loop below would pass on an empty list.
    ASSERT_FALSE(canvas.ops.empty());
    for (const auto& op : canvas.ops)
        if (op.kind == platform::canvas::RecordingCanvas::Op::Text) {
            EXPECT_EQ(op.colour, 0xF2F9F6u);
        }
    EXPECT_EQ(DrawSentenceEnglish(r, canvas, 0, 0, 0, 600, nullptr, 0, 0, 1, 1), 16 + 0 + 0);
}

// The steps inside whenShown are set up before the call that opens the dialog, because that call
// comes back only after the dialog has closed. The locals they capture by reference are therefore
// still alive when they run.
TEST_F(PracticeDialogs, BrowsingShowsEachSentenceAndEndsAfterItsRounds) {
    ASSERT_EQ(init(bcBrowse_Init), 2);
    int shown = 0;
    whenShown<TBrowseForm>([&](TBrowseForm* form) {
        // number() counts from 0 while the label counts from 1, so number 0 reads as sentence 1 of
        // 2.
        ASSERT_TRUE(cvn::test::waitFor([&] { return form->exercise().number() == 0; }));
        EXPECT_EQ(form->findChild<QLabel*>("lbProcessInfo")->text(),
                  QString::fromUtf8("共 2 句，当前是第 1 句"));
        EXPECT_EQ(form->findChild<QLabel*>("pnInterval")->text(), QString::fromUtf8("5秒"));
        screenshot(form, "browse-first");
        // Switching to manual stops the dwell from moving on, so the clicks below are what changes
        // the sentence.
        ASSERT_TRUE(cvn::test::clickOn(*form->findChild<QWidget*>("btAutoMode")));
        EXPECT_TRUE(form->exercise().manual());
        screenshot(form, "browse-manual");
        ++shown;
        // With two sentences the first click shows the second one, and the second click runs past
        // the end.
        for (int i = 0; i < 2; ++i) ASSERT_TRUE(cvn::test::clickOn(*form->findChild<QWidget*>("btNext")));
        EXPECT_TRUE(cvn::test::waitFor([&] { return !form->isVisible(); }, 5000))
            << "the end of the last round closes the dialog";
    });
    EXPECT_EQ(bcBrowse_LoadAndShow(), 1);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(boxes, std::vector<std::string>{"自动浏览结束"});
    EXPECT_EQ(ReadPellowSetting("PauseInit", ""), "1") << "closed in manual mode";
    EXPECT_FALSE(practiceSession().book.isOpen());
}

// Browsing as its steps go with the fresh settings: each sentence read once,
// shown for the dwell, the next one by itself, and the end after the last.
TEST_F(PracticeDialogs, BrowsingReadsEachSentenceDwellsAndGoesOnByItselfToTheEnd) {
    ASSERT_EQ(init(bcBrowse_Init), 2);
    // A failed ASSERT inside the lambda leaves only the lambda, not the test. The flag is set as
    // its last step, so a walk that broke off or never began is noticed after the dialog returns.
    bool walked = false;
    whenShown<TBrowseForm>([&](TBrowseForm* form) {
        ASSERT_TRUE(cvn::test::startWindow(*form));
        ASSERT_TRUE(cvn::test::waitFor([&] { return form->exercise().number() == 0; }, 10000));
        EXPECT_TRUE(form->exercise().playing()) << "the sentence is read as it shows";
        // Fresh settings have interval mode 1 and a stay of 4000 ms, which the label shows as 4
        // seconds.
        EXPECT_EQ(form->exercise().stayMs(), 4000);
        auto* speed = form->findChild<QLabel*>("lbSpeed");
        auto* interval = form->findChild<QLabel*>("pnInterval");
        ASSERT_TRUE(speed && interval);
        EXPECT_EQ(speed->text(), QString::fromUtf8("句间间隔：4 秒"));
        EXPECT_LE(speed->geometry().right(), interval->geometry().left()) << "the dwell label runs under its panel";
        // The sentence was still being read at the check above, so the whole dwell falls inside
        // the measured time, together with what is left of the reading. That makes 4000 ms a lower
        // bound whatever the length of the clip.
        QElapsedTimer clock;
        clock.start();
        ASSERT_TRUE(cvn::test::waitFor([&] { return form->exercise().number() == 1; }, 15000))
            << "browsing never went on by itself";
        EXPECT_GE(clock.elapsed(), 4000) << "the sentence stays for its dwell after the reading";
        EXPECT_TRUE(form->exercise().playing());
        EXPECT_TRUE(cvn::test::waitFor([&] { return !form->isVisible(); }, 15000))
            << "the end of the selection closes the dialog";
        walked = true;
    });
    EXPECT_EQ(bcBrowse_LoadAndShow(), 1);
    EXPECT_TRUE(walked);
    EXPECT_EQ(boxes, std::vector<std::string>{"自动浏览结束"});
    EXPECT_EQ(ReadPellowSetting("PauseInit", ""), "0") << "closed in automatic mode";
}

// The built dictionary, open for the pop-up while it lives.
struct BuiltDictionary {
    BuiltDictionary()
        : slot(bcEcDict_Open((std::string(CVN_BUILT_DICT) + "/cvndictec.idx").c_str(),
                             (std::string(CVN_BUILT_DICT) + "/cvndictec.lib").c_str())) {
        // The slot is stored even when opening failed, so a test using this struct asserts that it
        // is at least 1 before going on.
        libraryState().dictionarySlot = slot;
    }
    ~BuiltDictionary() {
        // A slot below 1 means that nothing was opened, so there is nothing to close.
        if (slot >= 1) bcEcDict_Close(slot);
    }
    // A copy would close the same slot a second time when it is destroyed.
    BuiltDictionary(const BuiltDictionary&) = delete;
    BuiltDictionary& operator=(const BuiltDictionary&) = delete;
    const int slot;
};

// The learner right-clicks "here" (bytes 15..19 of the first sentence's English
// with its marks) and saves it in the pop-up dictionary that opens.
::testing::AssertionResult saveHereInPopUp(SentencePane& english) {
    // A negative x means "not found yet", and it is also what keeps both loops below running.
    QPoint here(-1, -1);
    // The pane is probed on a grid of 3 by 4 pixels until a point falls on the wanted word. In the
    // marked text "They " fills bytes 0..4, the opening mark is byte 5, "stopped" fills 6..12, the
    // closing mark is 13 and the blank 14, so "here" starts at byte 15.
    for (int y = 4; y < english.height() && here.x() < 0; y += 4)
        for (int x = 2; x < english.width() && here.x() < 0; x += 3)
            if (wordAt(&english, QPoint(x, y), english.flags).start == 15) here = QPoint(x, y);
    // Each failure carries its own message, so the caller's ASSERT_TRUE can tell which of the
    // steps went wrong.
    if (here.x() < 0) return ::testing::AssertionFailure() << "\"here\" is not drawn";
    bool saved = false;
    // The timer has to run before the click. Should the pop-up hold up the click in an event loop
    // of its own, the timer still fires there, sends the keys and closes it.
    QTimer popupWatch;
    popupWatch.setInterval(20);
    QObject::connect(&popupWatch, &QTimer::timeout, [&] {
        TMiniMainForm* popup = openPopupWindow();
        if (!popup || !popup->isVisible()) return;
        // Stopped before the keys are sent, because handling them can run the event loop and fire
        // this timer again, which would send them twice.
        popupWatch.stop();
        // Ctrl+S in the meaning field saves the word, then Escape closes the pop-up so that the
        // practice dialog gets control back.
        QTest::keyClick(popup->teMean(), Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(popup, Qt::Key_Escape);
        saved = true;
    });
    popupWatch.start();
    if (!cvn::test::clickOn(english, Qt::RightButton, Qt::NoModifier, here))
        return ::testing::AssertionFailure() << "the right press did not reach \"here\"";
    if (!cvn::test::waitFor([&] { return saved; }, 5000))
        return ::testing::AssertionFailure() << "no pop-up dictionary";
    return ::testing::AssertionSuccess();
}

TEST_F(PracticeDialogs, FollowReadingSavesAPopUpWordIntoTheRecordAndTheNotebook) {
    // Declared before the dialog opens and destroyed at the end of the test, so the dictionary
    // stays open as long as the pop-up can need it.
    const BuiltDictionary dictionary;
    ASSERT_GE(dictionary.slot, 1);
    ASSERT_EQ(init(bcSpeak_Init), 2);
    whenShown<TSpeakForm>([&](TSpeakForm* form) {
        ASSERT_TRUE(cvn::test::waitFor([&] { return form->sentenceNumber() == 0; }));
        screenshot(form, "speak-standard");
        auto* english = form->findChild<SentencePane*>("ImgEnglish");
        ASSERT_NE(english, nullptr);
        ASSERT_TRUE(saveHereInPopUp(*english));
        screenshot(form, "speak-after-save");
        form->close();
    });
    EXPECT_EQ(bcSpeak_LoadAndShow(), 1);
    EXPECT_EQ(bcSpeak_IfSentenceChanged(), 1);
    // "stopped" was marked already, and the save puts the same pair of marks, \x03 and \x04,
    // around "here". The text is read back from the book, not from the dialog's copy.
    EXPECT_EQ(practice_test::readBookRecord(book, 0).GetEnglishText(), "They \x03stopped\x04 \x03here\x04.")
        << "the saved word is marked and the record written back";
    const std::string notebook = cvn::test::readFile(home.path("notebook/lesson.lib"));
    EXPECT_NE(notebook.find("#qvt0000000000"), std::string::npos);
    // The notebook holds the sentence without its word marks, between \x06 and \x07, so it is not
    // a plain copy of the record.
    EXPECT_NE(notebook.find("\x06They stopped here.\x07"), std::string::npos);
}

// Browsing marks and keeps the saved word as follow-reading does, but leaves the
// sentence-changed flag, which only the other dialogs report.
TEST_F(PracticeDialogs, BrowsingSavesAPopUpWordIntoTheRecordAndTheNotebookButLeavesTheChangedFlag) {
    const BuiltDictionary dictionary;
    ASSERT_GE(dictionary.slot, 1);
    ASSERT_EQ(init(bcBrowse_Init), 2);
    whenShown<TBrowseForm>([&](TBrowseForm* form) {
        ASSERT_TRUE(cvn::test::waitFor([&] { return form->exercise().number() == 0; }));
        // By hand, so the first sentence stays while the pop-up is open.
        ASSERT_TRUE(cvn::test::clickOn(*form->findChild<QWidget*>("btAutoMode")));
        auto* english = form->findChild<SentencePane*>("ImgEnglish1");
        ASSERT_NE(english, nullptr);
        ASSERT_TRUE(saveHereInPopUp(*english));
        // The dialog is still on the first sentence after the pop-up has closed, so the record
        // checked below is the one that was shown.
        EXPECT_EQ(form->exercise().number(), 0);
        form->close();
    });
    EXPECT_EQ(bcBrowse_LoadAndShow(), 1);
    // Browsing has no IfSentenceChanged export among those listed in the first test, so the flag
    // is read straight from the library state.
    EXPECT_FALSE(libraryState().sentenceChanged);
    EXPECT_EQ(practice_test::readBookRecord(book, 0).GetEnglishText(), "They \x03stopped\x04 \x03here\x04.")
        << "the saved word is marked and the record written back";
    const std::string notebook = cvn::test::readFile(home.path("notebook/lesson.lib"));
    EXPECT_NE(notebook.find("#qvt0000000000"), std::string::npos);
    EXPECT_NE(notebook.find("\x06They stopped here.\x07"), std::string::npos);
}

// Follow-reading as its steps go: each sentence's standard plays as it shows, a
// recording stops by itself after three times the standard and the loop
// comparison begins, Page Down goes on, and the last sentence ends the dialog.
TEST_F(PracticeDialogs, FollowReadingWalksPlayRecordCompareAndNext) {
    cvn::test::CaptureFeed::instance();
    // The fed tone takes the place of a microphone, so the recording has something to capture.
    cvn::test::Pcm fed;
    fed.tone(20000);
    cvn::test::CaptureFeed::instance().setInput(fed);
    // The recorder needs a template to start from, as startRecording in SpeakDevices says; a file
    // without samples is enough here.
    cvn::test::writeWav(home.path("md22k16bit.wav"), cvn::test::Pcm{});
    ASSERT_EQ(init(bcSpeak_Init), 2);
    bool walked = false;
    whenShown<TSpeakForm>([&](TSpeakForm* form) {
        ASSERT_TRUE(started(form));
        ASSERT_TRUE(form->exercise().standardAvailable());
        EXPECT_EQ(form->exercise().state(), kSpeakStandardAlone)
            << "the standard plays as the sentence shows";
        // autoStopMs is three times the length, so the division is exact. It would give 0 if the
        // length were unknown, and the next check would fail.
        const int standard = form->exercise().autoStopMs() / 3;
        EXPECT_GT(standard, 500) << "the clip's digest gives the standard's length";
        ASSERT_TRUE(pressKey(Qt::Key_R));
        ASSERT_EQ(form->exercise().state(), kSpeakRecording);
        EXPECT_TRUE(form->autoStopRunning());
        // This checks that the dialog's timer was really given the exercise's limit; a clip of
        // 2000 ms would stop after 6000 ms.
        EXPECT_EQ(form->autoStopInterval(), 3 * standard);
        screenshot(form, "speak-recording");
        // Nobody presses stop here, so leaving the recording state has to come from the timer. The
        // wait must stay longer than three times the clip.
        EXPECT_TRUE(cvn::test::waitFor([&] { return form->exercise().state() != kSpeakRecording; }, 20000));
        EXPECT_EQ(form->exercise().state(), kSpeakLoopUser)
            << "the loop comparison begins with the recording";
        EXPECT_TRUE(fs::exists(home.path("alltmpfile/tmptmpuser.tmp")));
        screenshot(form, "speak-loop");

        // The key is pressed while the loop comparison is still running, so moving on also has to
        // end that playback.
        ASSERT_TRUE(pressKey(Qt::Key_PageDown));
        ASSERT_TRUE(cvn::test::waitFor([&] { return form->sentenceNumber() == 1; }, 5000));
        EXPECT_EQ(form->exercise().state(), kSpeakStandardAlone) << "the next standard plays by itself";
        EXPECT_FALSE(fs::exists(home.path("alltmpfile/tmptmpuser.tmp")))
            << "the last recording's waveform went";
        ASSERT_TRUE(pressKey(Qt::Key_PageDown));
        EXPECT_TRUE(cvn::test::waitFor([&] { return !form->isVisible(); }, 5000))
            << "the end of the selection closes the dialog";
        walked = true;
    });
    EXPECT_EQ(bcSpeak_LoadAndShow(), 1);
    EXPECT_TRUE(walked);
    EXPECT_EQ(boxes, std::vector<std::string>{"跟读对比练习结束"});
    EXPECT_EQ(bcSpeak_IfSentenceChanged(), 0) << "only listened and recorded";
}

TEST_F(PracticeDialogs, DictationAndRecitationOpenOnTheirSentences) {
    // The test types into the cells themselves, so guess mode is switched off before the dialog
    // opens.
    WriteMakerSetting("zudovadavirazer", "SpellIfGuessMode", "0");
    ASSERT_EQ(init(bcSpell_Init), 2);
    whenShown<TSpellForm>([&](TSpellForm* form) {
        ASSERT_TRUE(cvn::test::waitFor([&] { return form->sentenceNumber() == 0; }));
        // The cells are "They", "stopped" and "here"; the full stop gets none.
        EXPECT_EQ(form->exercise().cells().count(), 3) << "the whole sentence is asked";
        ASSERT_NE(form->cellEdit(0), nullptr);
        ASSERT_TRUE(cvn::test::startWindow(*form));
        // The keys below go to whatever has the focus, so the first cell must have it from the
        // start.
        ASSERT_EQ(cvn::test::focused(), form->cellEdit(0));
        // Small "th" is accepted for "They", and the field keeps the letters as typed.
        ASSERT_TRUE(cvn::test::typeToFocus("th"));
        EXPECT_EQ(form->cellEdit(0)->text(), "th");
        screenshot(form, "spell-typing");
        ASSERT_TRUE(cvn::test::keyToFocus(Qt::Key_L, Qt::AltModifier));
        EXPECT_EQ(form->findChild<QLabel*>("lbHint")->text(), QString::fromUtf8("词长：4"));
        EXPECT_FALSE(form->exercise().cells()[0].wrong) << "the length hint is no mistake";
        ASSERT_TRUE(cvn::test::keyToFocus(Qt::Key_C, Qt::AltModifier));
        // Two letters of "They" are in, so the next one is "e". Unlike the length hint, giving
        // away a letter marks the cell as wrong.
        EXPECT_EQ(form->findChild<QLabel*>("lbHint")->text(), QString::fromUtf8("待填字母：e"));
        EXPECT_TRUE(form->exercise().cells()[0].wrong);
        screenshot(form, "spell-hint");
        ASSERT_TRUE(cvn::test::keyToFocus(Qt::Key_F6));
        EXPECT_FALSE(form->exercise().cells()[0].wrong) << "skipped as known";
        // F6 has finished the first cell and moved on, so the two presses of F5 give up "stopped"
        // and "here".
        for (int i = 0; i < 2; ++i) ASSERT_TRUE(cvn::test::keyToFocus(Qt::Key_F5));
        EXPECT_TRUE(form->exercise().cells()[2].wrong) << "skipped as unknown";
        EXPECT_TRUE(form->finished());
        screenshot(form, "spell-finished");
        form->close();
    });
    EXPECT_EQ(bcSpell_LoadAndShowNoDegree(-1), 1);

    ASSERT_EQ(bcShuffleRecite_InitEx(book.string().c_str(), 0, 2, 2, "lesson"), 2);
    whenShown<TShuffleReciteForm>([&](TShuffleReciteForm* form) {
        ASSERT_TRUE(cvn::test::waitFor([&] { return form->sentenceNumber() == 0; }));
        // The list offers one item for each of the sentence's three words.
        EXPECT_EQ(form->list()->count(), 3);
        screenshot(form, "recite-list");
        form->close();
    });
    EXPECT_EQ(bcShuffleRecite_LoadAndShowNoDegree(0), 1);
}

TEST_F(PracticeDialogs, OptionDialogsAndThePlayerTest) {
    SpellOptions options;
    // SpellMode runs from 0 to 4, so 7 matches none of the choices.
    options.SpellMode = 7;
    auto* mode = new TSpellModeForm(options, false, {});
    ASSERT_TRUE(cvn::test::startWindow(*mode));
    screenshot(mode, "spell-mode");
    ASSERT_TRUE(cvn::test::clickOn(*mode->findChild<QWidget*>("btOk")));
    // OK writes the choice both to the caller's options and to the stored setting, so the two are
    // checked separately.
    EXPECT_EQ(options.SpellMode, 0) << "an unknown mode opens as marked words";
    EXPECT_EQ(ReadMakerSetting("zudovadavirazer", "SpellMode", ""), "0");

    WriteMakerSetting("zudovadavirazer", "SpellReadInterval", "75");
    // -1 is no position of the bar, so a later 60 can only have been written by OK.
    int result = -1;
    auto* interval = new TSpellIntervalForm(result);
    ASSERT_TRUE(cvn::test::startWindow(*interval));
    // The stored 75 is not taken, and the bar opens at 0 and not at its far end.
    EXPECT_EQ(interval->bar()->value(), 0);
    // The bar's right arrow, a second a click.
    for (int i = 0; i < 60; ++i)
        ASSERT_TRUE(cvn::test::clickOn(*interval->bar(), Qt::LeftButton, Qt::NoModifier,
                                       QPoint(interval->bar()->width() - 3, interval->bar()->height() / 2)));
    // Each click lands 3 pixels inside the right end, on the arrow, and adds 1, so 60 clicks from
    // 0 give 60.
    EXPECT_EQ(interval->bar()->value(), 60);
    screenshot(interval, "spell-interval");
    ASSERT_TRUE(cvn::test::clickOn(*interval->findChild<QWidget*>("btOk")));
    EXPECT_EQ(result, 60);

    cvn::test::writeVideo(home.path("clip.mp4"), 1);
    // The path is set before the form exists, because bcTestWmPlayer takes no argument that could
    // carry it.
    TTestWmPlayerForm::testFile() = QString::fromStdString(home.path("clip.mp4").string());
    whenShown<TTestWmPlayerForm>([&](TTestWmPlayerForm* form) {
        ASSERT_TRUE(cvn::test::startWindow(*form));
        ASSERT_TRUE(cvn::test::clickOn(*form->findChild<QWidget*>("Button2")));
        // Opening a clip takes a while after the click, so the state is waited for and not read
        // once.
        EXPECT_TRUE(cvn::test::waitFor(
            [&] { return form->player().openState() == platform::media::OpenState::Open; }, 5000));
        screenshot(form, "test-player");
        // Closes the form; bcTestWmPlayer returns only after that.
        ASSERT_TRUE(cvn::test::clickOn(*form->findChild<QWidget*>("Button1")));
    });
    EXPECT_EQ(bcTestWmPlayer(), 1);
}

}  // namespace
