// The practice dialogs as a learner drives them: started from their exports,
// keys sent to the widget that has the focus, clicks at a widget's place, and
// the sentence player (libmpv, null output) read where sound is asserted.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

#include "browse_form.h"
#include "button_group.h"
#include "learner_input.h"
#include "lexpad_exports.h"
#include "mini_main_form.h"
#include "platform/help/help.h"
#include "practice_dialog_fixture.h"
#include "recite_form.h"
#include "settings_store.h"
#include "spell_form.h"
#include "tip_form.h"

namespace {

using namespace lexpad;
using cvn::test::clickOn;
using cvn::test::describe;
using cvn::test::focused;
using cvn::test::keyToFocus;
using cvn::test::startWindow;
using cvn::test::typeToFocus;
using cvn::test::waitFor;
using practice_test::screenshot;
using practice_test::sentence;
using practice_test::whenShown;

// Drives the browsing, dictation and recitation windows through their exports, with real key,
// wheel and mouse events. Each test writes its settings, initialises the selection, registers an
// action with whenShown and then calls the show export, which runs the modal loop in which the
// action works the form and closes it. The order matters: an action registered after the show call
// would come too late for that window. A failed ASSERT inside the action leaves only the lambda,
// so most tests set a flag as the action's last step and check it once the window has closed.
constexpr const char* kApp = "zudovadavirazer";

class PracticeInput : public practice_test::PracticeDialogs {
protected:
    // Finds the label by its object name and uses it at once, so the form must own a QLabel called
    // lbHint.
    QString hintText(QWidget* form) { return form->findChild<QLabel*>("lbHint")->text(); }
};

TEST_F(PracticeInput, BrowsingReadsTheSentenceAloudAndDwellsForAMultipleOfItsLength) {
    WritePellowSetting("BrowseIntervalMode", "2");
    WritePellowSetting("BrowseIntervalInTimes", "3");  // half-steps: 1.5 times the sound
    ASSERT_EQ(init(bcBrowse_Init), 2);
    const int length = spoken.spansMs[0].second - spoken.spansMs[0].first;
    bool checked = false;
    whenShown<TBrowseForm>([&](TBrowseForm* form) {
        ASSERT_TRUE(startWindow(*form));
        ASSERT_TRUE(waitFor([&] { return form->exercise().number() == 0; }, 10000));
        ASSERT_TRUE(form->exercise().playing()) << "with AutoSound on the sentence is read";
        // The furthest position is collected while polling, so the later check does not depend on
        // what the player reports once the reading is over.
        int furthest = 0;
        ASSERT_TRUE(waitFor(
            [&] {
                furthest = std::max(furthest, form->player().positionMs());
                return !form->exercise().playing();
            },
            10000))
            << "the reading never ended";
        // Two thirds is enough here, because the position is only sampled between polls and the
        // last sample may fall well short of the end.
        EXPECT_GT(furthest, length * 2 / 3) << "the player went over the sentence";
        EXPECT_NEAR(form->exercise().stayMs(), length * 1.5, 100) << "the dwell follows the sound's length";

        ASSERT_TRUE(keyToFocus(Qt::Key_F2));
        EXPECT_TRUE(form->exercise().playing()) << "F2 reads it again";
        // Half the length is reached only by a reading that really runs, whereas playing() above
        // tells no more than that one was started.
        EXPECT_TRUE(waitFor([&] { return form->player().positionMs() > length / 2; }, 5000));
        checked = true;
        form->close();
    });
    EXPECT_EQ(bcBrowse_LoadAndShow(), 1);
    EXPECT_TRUE(checked);
}

// One long action in which every step builds on the state the previous one left: the typed
// letters, the open hint, the A-B points and the caret. Moving a step changes what the later ones
// expect.
TEST_F(PracticeInput, DictationKeysActFromTheFocusedCellAndNeverType) {
    // Long enough to set an A-B stretch in and press on while it repeats.
    speakBook(
        {{"They walked slowly along the quiet river until the evening came.", "他们沿着河慢慢走到傍晚。"},
         {"I like green apples.", "我喜欢青苹果。"}});
    WriteMakerSetting(kApp, "SpellIfGuessMode", "0");
    WriteMakerSetting(kApp, "SpellShowChinese", "0");
    ASSERT_EQ(init(bcSpell_Init), 2);
    bool checked = false;
    whenShown<TSpellForm>([&](TSpellForm* form) {
        ASSERT_TRUE(started(form));
        QLineEdit* cell = form->cellEdit(0);
        ASSERT_EQ(focused(), cell) << describe(focused());

        ASSERT_TRUE(typeToFocus("t"));
        // With "t" typed into the cell for "They", the next letter wanted is "h", which is what
        // the hint must name. The cell's text is checked as well, since an Alt combination that
        // fell through to the line edit could type a letter.
        ASSERT_TRUE(keyToFocus(Qt::Key_C, Qt::AltModifier));
        EXPECT_EQ(cell->text(), "t") << "Alt+C is a hint, not a letter";
        EXPECT_EQ(hintText(form), QString::fromUtf8("待填字母：h"));
        ASSERT_TRUE(typeToFocus("h"));
        EXPECT_FALSE(visible(form, "pnHint")) << "the letter hint closes at the next key";
        ASSERT_TRUE(keyToFocus(Qt::Key_L, Qt::AltModifier));
        EXPECT_EQ(hintText(form), QString::fromUtf8("词长：4"));
        // The same act of typing closes the letter hint above but leaves the length hint open, so
        // the two kinds of hint are checked one after the other.
        ASSERT_TRUE(typeToFocus("e"));
        EXPECT_TRUE(visible(form, "pnHint")) << "the length hint stays until its own close";
        EXPECT_EQ(cell->text(), "the");

        // F8 shows this sentence's Chinese; the stored choice is the box's alone.
        EXPECT_FALSE(form->chineseShown());
        ASSERT_TRUE(keyToFocus(Qt::Key_F8));
        EXPECT_TRUE(form->chineseShown());
        // Shown state, tick box and stored setting are three separate things: F8 changes the first
        // and must leave the other two as they were.
        EXPECT_FALSE(form->findChild<SkinImage*>("ckChinese")->isSelected());
        EXPECT_EQ(ReadMakerSetting(kApp, "SpellShowChinese", ""), "0");

        // A-B repeat by keys, and Ctrl+Left moves its start, while the cell keeps the focus.
        ASSERT_TRUE(keyToFocus(Qt::Key_F2));
        // Waiting past 300 ms leaves room for the 250 ms step back made later: a start point at
        // 320 can move to 70 without meeting the beginning of the sound.
        ASSERT_TRUE(waitFor([&] { return form->player().positionMs() > 300; }, 5000)) << "F2 reads";
        ASSERT_TRUE(keyToFocus(Qt::Key_F3));
        const int a = form->reading().pointA();
        // The second F3 closes the stretch, so it is held back until playback is at least 200 ms
        // beyond A; the stretch then has a real length to repeat.
        ASSERT_TRUE(waitFor([&] { return form->player().positionMs() > a + 200; }, 5000));
        ASSERT_TRUE(keyToFocus(Qt::Key_F3));
        ASSERT_EQ(form->reading().repeat(), ReadingLoop::kRepeating);
        // The caret is put behind "the" because a line edit's own Ctrl+Left would carry it to the
        // start of the word. A caret still at 3 shows that the key went to the A-B start alone.
        cell->setCursorPosition(3);
        ASSERT_TRUE(keyToFocus(Qt::Key_Left, Qt::ControlModifier));
        EXPECT_EQ(form->reading().pointA(), a - 250);
        EXPECT_EQ(cell->cursorPosition(), 3) << "the cell took no word move";
        EXPECT_EQ(focused(), cell);

        // The radio captions' mnemonics choose the mode from the cell.
        EXPECT_EQ(form->findChild<QLabel*>("lbSpellRandom")->buddy(),
                  form->findChild<QWidget*>("rbSpellRandom"));
        screenshot(form, "spell-mnemonics");
        ASSERT_TRUE(keyToFocus(Qt::Key_M, Qt::AltModifier));
        EXPECT_TRUE(form->guessMode());
        EXPECT_EQ(focused(), form->guessBox());
        // An empty guess box shows that Alt+M changed the mode without also typing its letter into
        // the box that received the focus.
        EXPECT_EQ(form->guessBox()->text(), "");
        ASSERT_TRUE(keyToFocus(Qt::Key_T, Qt::AltModifier));
        EXPECT_FALSE(form->guessMode());
        EXPECT_EQ(focused(), form->cellEdit(0));
        EXPECT_EQ(ReadMakerSetting(kApp, "SpellIfGuessMode", ""), "0");
        checked = true;
        form->close();
    });
    EXPECT_EQ(bcSpell_LoadAndShowNoDegree(-1), 1);
    EXPECT_TRUE(checked);
}

// During an A-B repeat a plain Left or Right plays the stretch again from A, in
// dictation and in recitation alike, and the arrow still moves the caret in its cell.
class PlainArrows : public PracticeInput {
protected:
    // The base set-up must run first, because it prepares the application and writes the short
    // default book. speakBook then replaces that book, its sound file and the recorded spans
    // together.
    void SetUp() override {
        PracticeInput::SetUp();
        // Long enough for a stretch of two seconds and some sound before it.
        speakBook(
            {{"They walked slowly along the quiet river until the evening came.", "他们沿着河慢慢走到傍晚。"},
             {"I like green apples.", "我喜欢青苹果。"}});
        WriteMakerSetting(kApp, "SpellIfGuessMode", "0");
    }
    // Works for any form that offers cellEdit, player and reading, which is how both dialogs share
    // one check. It expects cell mode rather than guess mode, and it closes the form itself, so
    // callers add no close of their own.
    template <typename Form>
    void replayFromTheCell(Form* form) {
        ASSERT_TRUE(started(form));
        QLineEdit* cell = form->cellEdit(0);
        ASSERT_EQ(focused(), cell) << describe(focused());
        // Two letters leave the four-letter word unfinished, so the focus stays in this cell, and
        // a caret at 2 has room to go left and come back.
        ASSERT_TRUE(typeToFocus("th"));
        ASSERT_EQ(cell->cursorPosition(), 2);

        ASSERT_TRUE(keyToFocus(Qt::Key_F2));
        ASSERT_TRUE(waitFor([&] { return form->player().positionMs() > 300; }, 5000)) << "F2 reads";
        ASSERT_TRUE(keyToFocus(Qt::Key_F3));
        const int a = form->reading().pointA();
        // The stretch must be far longer than the checks made inside it. With B about 2000 ms
        // after A and each press made before A + 1200, the natural return to A is still some 800
        // ms away, longer than the 600 ms allowed for the restart. A jump back within that time is
        // therefore the key's doing.
        ASSERT_TRUE(waitFor([&] { return form->player().positionMs() > a + 2000; }, 5000));
        ASSERT_TRUE(keyToFocus(Qt::Key_F3));
        ASSERT_EQ(form->reading().repeat(), ReadingLoop::kRepeating);
        const int b = form->reading().pointB();

        struct Press {
            Qt::Key key;
            int caretAfter;
        };
        // The order is part of the test: Left takes the caret from 2 to 1, and Right then brings
        // it from 1 back to 2.
        for (const Press press : {Press{Qt::Key_Left, 1}, Press{Qt::Key_Right, 2}}) {
            SCOPED_TRACE(press.key == Qt::Key_Left ? "Left" : "Right");
            // Well inside the stretch, a second and more before its end brings it back by itself.
            ASSERT_TRUE(waitFor([&] { return form->player().positionMs() > a + 800; }, 5000));
            // A slow machine could let playback run on between the wait and the press. Stopping
            // here keeps such a run from passing on a natural return to A.
            ASSERT_LT(form->player().positionMs(), a + 1200) << "the stretch ran past the press";
            ASSERT_TRUE(keyToFocus(press.key));
            int position = form->player().positionMs();
            EXPECT_TRUE(waitFor(
                [&] {
                    position = form->player().positionMs();
                    // Before the press playback was beyond A + 800, so a position under A + 400
                    // can only follow a jump back. The lower bound after the wait allows the
                    // player to land up to 60 ms before A.
                    return position < a + 400;
                },
                600))
                << "the stretch did not start again from A: at " << position << ", A " << a;
            EXPECT_GE(position, a - 60);
            EXPECT_EQ(form->reading().repeat(), ReadingLoop::kRepeating);
            // Both points must survive the press, since a plain arrow replays the stretch while
            // Ctrl with an arrow shifts its start.
            EXPECT_EQ(form->reading().pointA(), a);
            EXPECT_EQ(form->reading().pointB(), b);
            EXPECT_EQ(cell->cursorPosition(), press.caretAfter) << "the caret moves as before";
            EXPECT_EQ(cell->text(), "th");
            EXPECT_EQ(focused(), cell);
        }
        form->close();
    }
};

TEST_F(PlainArrows, PlayTheStretchAgainFromItsStartInDictation) {
    ASSERT_EQ(init(bcSpell_Init), 2);
    bool checked = false;
    whenShown<TSpellForm>([&](TSpellForm* form) {
        replayFromTheCell(form);
        checked = true;
    });
    EXPECT_EQ(bcSpell_LoadAndShowNoDegree(-1), 1);
    EXPECT_TRUE(checked);
}

TEST_F(PlainArrows, PlayTheStretchAgainFromItsStartInRecitation) {
    ASSERT_EQ(bcShuffleRecite_InitEx(book.string().c_str(), 0, 2, 2, "lesson"), 2);
    bool checked = false;
    whenShown<TShuffleReciteForm>([&](TShuffleReciteForm* form) {
        replayFromTheCell(form);
        checked = true;
    });
    EXPECT_EQ(bcShuffleRecite_LoadAndShowNoDegree(0), 1);
    EXPECT_TRUE(checked);
}

// Follows one wrong guess through its whole life: typed, compared with the closest word, marked,
// and taken back with Delete. The sentence is "They stopped here.", so cell 1 is "stopped".
TEST_F(PracticeInput, GuessModeKeepsTheFocusAndItsStripTakesDelete) {
    WriteMakerSetting(kApp, "SpellIfGuessMode", "1");
    ASSERT_EQ(init(bcSpell_Init), 2);
    bool checked = false;
    whenShown<TSpellForm>([&](TSpellForm* form) {
        ASSERT_TRUE(started(form));
        ASSERT_EQ(focused(), form->guessBox()) << describe(focused());
        // The lower-case "they" completes the cell for "They", so a guess need not match the
        // capital.
        ASSERT_TRUE(typeToFocus("they"));
        ASSERT_TRUE(keyToFocus(Qt::Key_Return));
        ASSERT_TRUE(form->exercise().cells()[0].done);
        EXPECT_EQ(focused(), form->guessBox()) << "the next word goes where the learner types";
        // "stoped" matches no word of the sentence; the nearest is "stopped", whose cell gets the
        // mark while the contrast strip appears.
        ASSERT_TRUE(typeToFocus("stoped"));
        ASSERT_TRUE(keyToFocus(Qt::Key_Return));
        for (const char* part : {"ImgContrast", "pbContrast", "btDigest", "btWordSndContrast"})
            EXPECT_TRUE(visible(form, part)) << part;
        EXPECT_TRUE(form->exercise().cells()[1].wrong) << "the closest word is marked";
        screenshot(form, "spell-guess-contrast");

        // Alt+Q speaks the closest word and Ctrl+S excerpts it (the vocabulary program is
        // not installed here, which its message says); neither reaches the guess box.
        ASSERT_TRUE(keyToFocus(Qt::Key_Q, Qt::AltModifier));
        // Counted after Alt+Q, so only a box raised by Ctrl+S can make up the difference of one.
        // The fixture's message observer records each box and answers it, so none waits for a
        // click.
        const std::size_t messages = boxes.size();
        ASSERT_TRUE(keyToFocus(Qt::Key_S, Qt::ControlModifier));
        EXPECT_EQ(boxes.size(), messages + 1);
        EXPECT_EQ(form->guessBox()->text(), "stoped");
        EXPECT_TRUE(visible(form, "pbContrast"));

        // The guess box has the focus and still holds text, so Delete could act on either. The
        // mark and the strip must go while the text stays.
        ASSERT_TRUE(keyToFocus(Qt::Key_Delete));
        EXPECT_FALSE(form->exercise().cells()[1].wrong) << "Delete takes the mark back";
        EXPECT_FALSE(visible(form, "pbContrast"));
        EXPECT_EQ(form->guessBox()->text(), "stoped") << "and deletes nothing";

        // A one-word hint of guess mode marks its cell.
        ASSERT_TRUE(keyToFocus(Qt::Key_L, Qt::AltModifier));
        // Seven is the length of "stopped": the first word is done, and the wrong guess did not
        // move the current word on.
        EXPECT_EQ(hintText(form), QString::fromUtf8("词长：7"));
        QWidget* marker = form->findChild<QWidget*>("pnCurHint");
        ASSERT_TRUE(marker && marker->isVisible());
        // The centres are compared because marker and cell may differ in width; one pixel covers
        // the rounding of odd widths. The two geometries are comparable only while their parents
        // share the same horizontal origin.
        EXPECT_NEAR(marker->geometry().center().x(), form->cellEdit(1)->geometry().center().x(), 1);
        EXPECT_EQ(form->guessBox()->text(), "stoped");
        checked = true;
        form->close();
    });
    EXPECT_EQ(bcSpell_LoadAndShowNoDegree(-1), 1);
    EXPECT_TRUE(checked);
}

TEST_F(PracticeInput, HintLinksActOnTheCurrentCellAndTheHotKeyLinkOpensItsPage) {
    const std::string dict = CVN_BUILT_DICT;
    const int slot = bcEcDict_Open((dict + "/cvndictec.idx").c_str(), (dict + "/cvndictec.lib").c_str());
    ASSERT_GE(slot, 1);
    // The meaning hint needs a dictionary, so the opened slot is put into the shared library state
    // before the dialog starts. It is closed only after the modal run has returned, because the
    // form may use it until then.
    libraryState().dictionarySlot = slot;
    WriteMakerSetting(kApp, "SpellIfGuessMode", "0");
    ASSERT_EQ(init(bcSpell_Init), 2);
    bool checked = false;
    whenShown<TSpellForm>([&](TSpellForm* form) {
        ASSERT_TRUE(started(form));
        ASSERT_TRUE(visible(form, "pnHintTitle"));
        ASSERT_TRUE(clickOn(*form->findChild<QLabel*>("lbHintLen")));
        EXPECT_EQ(hintText(form), QString::fromUtf8("词长：4"));
        // The length hint costs nothing, while the meaning hint marks the word as wrong. It has to
        // be checked first, as the mark from the second link would hide the difference.
        EXPECT_FALSE(form->exercise().cells()[0].wrong);
        ASSERT_TRUE(clickOn(*form->findChild<QLabel*>("lbHintMean")));
        EXPECT_TRUE(hintText(form).startsWith(QString::fromUtf8("词义："))) << hintText(form).toStdString();
        EXPECT_TRUE(form->exercise().cells()[0].wrong);
        EXPECT_EQ(focused(), form->cellEdit(0)) << "a link leaves the focus in the cell";
        screenshot(form, "spell-in-turn-hint-links");

        ASSERT_TRUE(clickOn(*form->findChild<QLabel*>("lbMorHotKey")));
        const QString page = platform::help::shownHelpText();
        EXPECT_FALSE(page.isEmpty());
        // When the help topic can be found, any text counts as the page; when it cannot, the text
        // shown must at least name the topic that was asked for.
        if (!platform::help::topicPage("pellowhelp.chm::htmlsrc/SpellForm-Hotkey.htm")) {
            EXPECT_TRUE(page.contains("SpellForm-Hotkey")) << page.toStdString();
        }
        checked = true;
        form->close();
    });
    EXPECT_EQ(bcSpell_LoadAndShowNoDegree(-1), 1);
    EXPECT_TRUE(checked);
    bcEcDict_Close(slot);
}

TEST_F(PracticeInput, ATallSentenceHintScrollsByWheelAndLooksWordsUpByRightClick) {
    std::string words;
    for (int i = 0; i < 40; ++i) words += "Everyone remembers the long winding road home. ";
    // Replaces the fixture's two-sentence book with a single record without sound. init still asks
    // for two sentences, and the result of 1 reflects the one that exists.
    practice_test::writeBook(book, {sentence(words)});
    WriteMakerSetting(kApp, "SpellIfGuessMode", "0");
    ASSERT_EQ(init(bcSpell_Init), 1);
    bool checked = false;
    whenShown<TSpellForm>([&](TSpellForm* form) {
        ASSERT_TRUE(started(form));
        ASSERT_TRUE(keyToFocus(Qt::Key_F7));
        auto* scroll = form->findChild<QScrollBar*>("vsSentenceHint");
        auto* hint = form->findChild<QWidget*>("ImgSentenceHint");
        ASSERT_TRUE(scroll->isVisible() && scroll->isEnabled()) << "the sentence is taller than its pane";
        EXPECT_GT(scroll->maximum(), 1);
        const int top = hint->y();
        const QPoint over(hint->width() / 2, 40);
        // A delta of -120 is one notch towards the user. The first notch leaves the bar at 0, the
        // second moves it to 1, and one step of the bar lifts the picture by 30 pixels.
        ASSERT_TRUE(cvn::test::wheelOn(*hint, over, -120));
        EXPECT_EQ(scroll->value(), 0) << "only every second wheel message scrolls";
        ASSERT_TRUE(cvn::test::wheelOn(*hint, over, -120));
        EXPECT_EQ(scroll->value(), 1);
        EXPECT_EQ(hint->y(), top - 30);

        std::string looked;
        // The watch starts before the click, so it can read and dismiss the pop-up even if the
        // click does not return until the pop-up has closed.
        QTimer popupWatch;
        popupWatch.setInterval(20);
        QObject::connect(&popupWatch, &QTimer::timeout, [&] {
            TMiniMainForm* popup = openPopupWindow();
            if (!popup || !popup->isVisible()) return;
            // The timer stops before Escape is sent, so no further tick handles the same pop-up
            // again, and the word is read while the window is still open. If that word were empty,
            // the wait below would run out and fail.
            popupWatch.stop();
            looked = popup->teWord()->text().toStdString();
            QTest::keyClick(popup, Qt::Key_Escape);
        });
        popupWatch.start();
        ASSERT_TRUE(clickOn(*hint, Qt::RightButton, Qt::NoModifier, QPoint(12, 40)));
        ASSERT_TRUE(waitFor([&] { return !looked.empty(); }, 5000)) << "the pop-up never opened";
        EXPECT_FALSE(looked.empty());
        checked = true;
        form->close();
    });
    EXPECT_EQ(bcSpell_LoadAndShowNoDegree(-1), 1);
    EXPECT_TRUE(checked);
}

// Runs the dialog twice, with the tips allowed ("0") and turned off ("1"). Each round overwrites
// the value that the fixture stored to keep the tips away.
TEST_F(PracticeInput, DictationShowsItsTipsAtOpeningUnlessTurnedOff) {
    for (const char* off : {"0", "1"}) {
        WriteMakerSetting(kApp, "NoShowTip-SpellForm-Large", off);
        ASSERT_EQ(init(bcSpell_Init), 2);
        bool tipsShown = false;
        // Tips that show are counted and closed, whether they should show or not.
        QTimer tipsWatch;
        // The watch has to run before the show call, because that call does not return until the
        // dialog is closed.
        tipsWatch.setInterval(20);
        QObject::connect(&tipsWatch, &QTimer::timeout, [&] {
            // topLevelWidgets also lists hidden windows, so a tips form that merely exists is not
            // counted; it must be visible.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* tips = dynamic_cast<TTipForm*>(w); tips && tips->isVisible()) {
                    tipsShown = true;
                    tips->close();
                }
        });
        tipsWatch.start();
        whenShown<TSpellForm>([&](TSpellForm* form) {
            ASSERT_TRUE(started(form));
            // Gives late tips time to appear, about thirty ticks of the watch. Without this pause
            // the round with the tips turned off could pass simply because the dialog closed too
            // early.
            cvn::test::pump(600);
            form->close();
        });
        EXPECT_EQ(bcSpell_LoadAndShowNoDegree(-1), 1);
        EXPECT_EQ(tipsShown, std::string(off) == "0") << "NoShowTip " << off;
        // Each round initialises a selection of its own, so the current one is released before the
        // next init.
        freeSelection();
    }
}

// Follows the Chinese line through one sentence and into the next: hidden at the start, shown on
// completion, hidden again, then shown by F8. The stored setting must still be "0" at the end.
TEST_F(PracticeInput, RecitationShowsTheChineseOfACompletedSentenceOnlyAndGoesOnByAClickInTheEmptyList) {
    WriteMakerSetting(kApp, "ReciteShowChinese", "0");
    ASSERT_EQ(bcShuffleRecite_InitEx(book.string().c_str(), 0, 2, 2, "lesson"), 2);
    bool checked = false;
    whenShown<TShuffleReciteForm>([&](TShuffleReciteForm* form) {
        ASSERT_TRUE(started(form));
        EXPECT_FALSE(form->chineseShown()) << "no reading does not tick the Chinese";
        ASSERT_EQ(focused(), form->cellEdit(0)) << describe(focused());
        // Alt letters that recitation gives no command type nothing either; F5, F6 and PgUp do nothing.
        for (Qt::Key key :
             {Qt::Key_A, Qt::Key_C, Qt::Key_E, Qt::Key_K, Qt::Key_L, Qt::Key_P, Qt::Key_R, Qt::Key_W})
            ASSERT_TRUE(keyToFocus(key, Qt::AltModifier));
        for (Qt::Key key : {Qt::Key_F5, Qt::Key_F6, Qt::Key_PageUp}) ASSERT_TRUE(keyToFocus(key));
        // Both loops are judged together here: any key that typed would leave text in the cell,
        // and any that moved on would change the sentence number.
        EXPECT_EQ(form->cellEdit(0)->text(), "");
        EXPECT_EQ(form->sentenceNumber(), 0);

        // No Return is sent: a finished word passes the focus on, so the next one is typed into
        // the following cell. After the third word the sentence counts as finished.
        for (const char* word : {"they", "stopped", "here"}) ASSERT_TRUE(typeToFocus(word)) << word;
        ASSERT_TRUE(form->finished());
        EXPECT_TRUE(form->chineseShown()) << "a completed sentence shows its Chinese";
        EXPECT_FALSE(form->findChild<SkinImage*>("ckChinese")->isSelected()) << "the box stays as it was";
        screenshot(form, "recite-completed-chinese");

        ASSERT_EQ(form->list()->count(), 0);
        // The click goes to the viewport, since that is the widget which receives the mouse in a
        // Qt item view. The list must be empty first, as a click there could otherwise land on a
        // word.
        ASSERT_TRUE(clickOn(*form->list()->viewport()));
        ASSERT_TRUE(waitFor([&] { return form->sentenceNumber() == 1; }, 5000))
            << "a click into the emptied list goes on";
        EXPECT_FALSE(form->chineseShown()) << "the next sentence follows the box again";
        ASSERT_TRUE(keyToFocus(Qt::Key_F8));
        EXPECT_TRUE(form->chineseShown());
        EXPECT_EQ(ReadMakerSetting(kApp, "ReciteShowChinese", ""), "0");
        checked = true;
        form->close();
    });
    EXPECT_EQ(bcShuffleRecite_LoadAndShowNoDegree(0), 1);
    EXPECT_TRUE(checked);
}

}  // namespace
