// Dictation and recitation walked sentence by sentence with their default
// settings, as a learner goes: started from their exports, keys to the focused
// widget, clicks at the places of list words, pictures and buttons, and the real
// sentence player (libmpv, null output) read for which sentence it reads.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTextBrowser>
#include <cstdlib>

#include "learner_input.h"
#include "lexpad_exports.h"
#include "library_state.h"
#include "platform/help/help.h"
#include "practice_dialog_fixture.h"
#include "recite_form.h"
#include "settings_store.h"
#include "spell_form.h"

namespace {

using namespace lexpad;
using cvn::test::clickOn;
using cvn::test::describe;
using cvn::test::focused;
using cvn::test::keyToFocus;
using cvn::test::typeToFocus;
using cvn::test::waitFor;
using practice_test::screenshot;
using practice_test::whenShown;

// The degree test stores its dictation settings under this application name.
constexpr const char* kApp = "zudovadavirazer";
// The words of the long sentence in reading order, one for each cell. They must follow the
// sentence text that SetUp and the hint test put in the book, since the tests type them blindly
// one after another.
const char* const kLongWords[] = {"I",     "like",    "green", "apples", "and",
                                  "sweet", "oranges", "from",  "the",    "market"};

class PracticeWalk : public practice_test::PracticeDialogs {
protected:
    void SetUp() override {
        PracticeDialogs::SetUp();
        // A short and a long sentence: what the player reads is told apart by its length.
        speakBook(
            {{"They stopped here.", "他们在这里停下。"},
             {"I like green apples and sweet oranges from the market.", "我喜欢市场上的青苹果和甜橙子。"}});
    }

    // The sentence player reads sentence i's own sound.
    ::testing::AssertionResult reads(FillInForm& form, int i) {
        // Loading the sound takes time, so both conditions are polled for up to five seconds. The
        // state alone is not enough: the length is compared below, and it has to be known by then.
        if (!waitFor(
                [&] {
                    return form.reading().state() == ReadingLoop::kPlaying && form.player().lengthMs() > 0;
                },
                5000))
            return ::testing::AssertionFailure() << "the sentence player reads nothing";
        const int length = form.player().lengthMs();
        // A decoded length may differ a little from the written one, so 150 ms either way is
        // allowed: a sentence of 2000 ms passes from 1850 to 2150. Two sentences can be told apart
        // this way as long as their lengths differ by more than 300 ms, which is why the book
        // pairs a short one with a long one.
        if (std::abs(length - spokenMs(i)) > 150)
            return ::testing::AssertionFailure() << "it reads " << length << " ms of sound; sentence "
                                                 << i + 1 << " is " << spokenMs(i) << " ms long";
        return ::testing::AssertionSuccess();
    }

    // Clicks the word in recitation's list at its place.
    static ::testing::AssertionResult pick(TShuffleReciteForm& form, const char* word) {
        // Qt::MatchFixedString compares the whole text without regard to case. If a word stands in
        // the list more than once, the first one is taken.
        const QList<QListWidgetItem*> items = form.list()->findItems(word, Qt::MatchFixedString);
        if (items.isEmpty()) return ::testing::AssertionFailure() << word << " is not in the list";
        // The click point is in viewport coordinates, so the item has to be scrolled into view
        // first. Otherwise its rectangle could lie outside the viewport and the click would miss
        // it.
        form.list()->scrollToItem(items.front());
        return clickOn(*form.list()->viewport(), Qt::LeftButton, Qt::NoModifier,
                       form.list()->visualItemRect(items.front()).center());
    }

    // Enter after a finished sentence (its last cell took the focus with it, so the
    // window has the key): the next one shows, or the dialog ends.
    static ::testing::AssertionResult goOn(FillInForm& form, int next) {
        // The parameter next is the zero-based number of the sentence that should follow, or -1
        // when the dialog should end. With two sentences the walks pass 1 and then -1.
        if (auto typed = pressKey(Qt::Key_Return); !typed) return typed;
        // The change may come some time after the key, so it is polled for instead of being
        // checked at once.
        const bool shown =
            waitFor([&] { return next < 0 ? !form.isVisible() : form.sentenceNumber() == next; }, 5000);
        if (shown) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << (next < 0 ? "the dialog stayed open after the last sentence"
                                                          : "the next sentence never showed");
    }

    // Help is shown in a text browser that is a top-level window of its own, so it is looked for
    // among the application's windows and not among the dialog's children.
    static void closeHelpWindow() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QTextBrowser*>(w)) w->close();
    }

    // This is compared with the recorded box text as a whole, so the line breaks must stay \r\n
    // and the wording must match the dialog's exactly.
    const std::string reciteFinishTip =
        "句子拼完后，再点一下空的单词列表框，或者按回车键继续下一句\r\n\r\n下次拼完句子还要提醒您这一点吗？";
};

TEST_F(PracticeWalk, RecitationReadsEachSentencesOwnSoundAndShowsTheChineseOfACompletedOne) {
    ASSERT_EQ(bcShuffleRecite_InitEx(book.string().c_str(), 0, 2, 2, "lesson"), 2);
    // An ASSERT inside the callback leaves only the callback, and the test function runs on. This
    // flag is set on the callback's last line, so the check after the dialog proves that the walk
    // got to its end.
    bool walked = false;
    // The callback is handed over before the export that shows the dialog, because that export
    // returns only when the dialog has ended. Everything the learner does has to happen inside it.
    whenShown<TShuffleReciteForm>([&](TShuffleReciteForm* form) {
        ASSERT_TRUE(started(form));
        EXPECT_EQ(form->reading().state(), ReadingLoop::kIdle) << "recitation reads no times unless asked";
        // The learner recites without the Chinese.
        ASSERT_TRUE(clickOn(*form->findChild<QLabel*>("lbChinese")));
        ASSERT_FALSE(form->chineseShown());
        // The typing helpers send keys to whichever widget has the focus, so the walk starts by
        // making sure that this is the first cell.
        ASSERT_EQ(focused(), form->cellEdit(0)) << describe(focused());

        // The sentence is filled in both ways, by clicks for the first and last words and by keys
        // for the middle one, so the focus has to move on correctly after either.
        ASSERT_TRUE(pick(*form, "They"));
        EXPECT_EQ(focused(), form->cellEdit(1)) << "the next cell takes the keyboard";
        ASSERT_TRUE(typeToFocus("stopped"));
        ASSERT_TRUE(pick(*form, "here"));
        ASSERT_TRUE(form->finished());
        EXPECT_TRUE(form->chineseShown()) << "a completed sentence shows its Chinese";
        // Completing a sentence shows the Chinese without changing the learner's choice. The next
        // sentence proves it: its Chinese is hidden again as soon as it appears.
        EXPECT_FALSE(form->findChild<SkinImage*>("ckChinese")->isSelected()) << "the learner's box stays";
        EXPECT_TRUE(reads(*form, 0)) << "the finish reading reads the completed sentence";
        screenshot(form, "recite-completed");

        ASSERT_TRUE(goOn(*form, 1));
        EXPECT_FALSE(form->chineseShown());
        // Recitation does not read a sentence when it appears, so F2 starts the first reading
        // here. A loop still holding the first sentence's sound would be caught by its shorter
        // length.
        ASSERT_TRUE(keyToFocus(Qt::Key_F2));
        EXPECT_TRUE(reads(*form, 1)) << "F2 reads the sentence shown, not the last one read";
        // In recitation a word counts as done with its last letter, so no Enter is sent between
        // words. The dictation walk below needs an Enter after each one.
        for (const char* word : kLongWords) ASSERT_TRUE(typeToFocus(word)) << word;
        ASSERT_TRUE(form->finished());
        EXPECT_TRUE(reads(*form, 1));
        EXPECT_TRUE(form->chineseShown());
        ASSERT_TRUE(goOn(*form, -1));
        walked = true;
    });
    EXPECT_EQ(bcShuffleRecite_LoadAndShowNoDegree(0), 1);
    EXPECT_TRUE(walked);
    // The whole list is compared, so an extra box fails as well. Two sentences are finished but
    // the tip may stand there once, before the closing message.
    EXPECT_EQ(boxes, (std::vector<std::string>{reciteFinishTip, "逆向听写结束"}))
        << "the tip answered No comes once, and the end of the selection says so";
}

TEST_F(PracticeWalk, DictationReadsEachSentenceAndReadsItAgainOnlyAfterTheRightSound) {
    // A right-answer sound of a known length; the program folder's own comes first.
    constexpr int kRightMs = 1200;
    // The tone is written into the test's home folder before the dialog starts, so that its known
    // length can be measured when a sentence is finished.
    cvn::test::Pcm right;
    right.tone(kRightMs);
    cvn::test::writeWav(home.path("right.wav"), right);
    ASSERT_EQ(init(bcSpell_Init), 2);
    bool walked = false;
    whenShown<TSpellForm>([&](TSpellForm* form) {
        ASSERT_TRUE(started(form));
        ASSERT_TRUE(form->guessMode());
        ASSERT_EQ(focused(), form->guessBox()) << describe(focused());
        EXPECT_TRUE(reads(*form, 0)) << "a sentence is read as it shows";
        // The words are typed in lower case although the sentence begins with a capital: with the
        // default settings case does not matter.
        for (const char* word : {"they", "stopped"}) {
            ASSERT_TRUE(typeToFocus(word));
            ASSERT_TRUE(keyToFocus(Qt::Key_Return));
        }
        // The last word is typed apart from the others so that the clock covers nothing but the
        // Enter that finishes the sentence.
        ASSERT_TRUE(typeToFocus("here"));
        QElapsedTimer clock;
        clock.start();
        ASSERT_TRUE(keyToFocus(Qt::Key_Return));
        ASSERT_TRUE(form->finished());
        // The Enter comes back only after the right sound has played, so the time spent in that
        // call shows whether the sound was cut short. The 50 ms are slack for timer and audio
        // rounding: 1150 ms or more passes.
        EXPECT_GE(clock.elapsed(), kRightMs - 50) << "the right sound plays to its end before anything reads";
        EXPECT_TRUE(reads(*form, 0)) << "then the sentence is read once more";
        screenshot(form, "spell-completed");

        ASSERT_TRUE(goOn(*form, 1));
        EXPECT_TRUE(reads(*form, 1));
        for (const char* word : kLongWords) {
            ASSERT_TRUE(typeToFocus(word)) << word;
            ASSERT_TRUE(keyToFocus(Qt::Key_Return)) << word;
        }
        ASSERT_TRUE(form->finished());
        EXPECT_TRUE(reads(*form, 1));
        ASSERT_TRUE(goOn(*form, -1));
        walked = true;
    });
    // The dialog runs inside this call, and the 1 it returns is checked after the walk is over.
    EXPECT_EQ(bcSpell_LoadAndShowNoDegree(-1), 1);
    EXPECT_TRUE(walked);
    // This has to be an ASSERT, because back() on an empty vector is undefined. Just the last box
    // is compared, so other boxes before the closing message do not matter here.
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), "逆向听写结束");
}

TEST_F(PracticeWalk, EveryHintClearsTheWordPaneOfTheWordBefore) {
    // This replaces the two sentences from SetUp with the long one alone, whose ten words leave
    // enough to type for five hints without finishing the sentence.
    speakBook({{"I like green apples and sweet oranges from the market.", "我喜欢市场上的青苹果和甜橙子。"}});
    // Object names of the parts that make up the word pane. Each hint must hide all four, as a
    // single one left over would show through the hint.
    const char* const pane[] = {"lbWholeHintWord", "lbWholeHintMean", "btDigestHintWord", "btWordSound"};
    ASSERT_EQ(bcSpell_Init(book.string().c_str(), 0, 1, "lesson"), 1);
    whenShown<TSpellForm>([&](TSpellForm* form) {
        ASSERT_TRUE(started(form));
        struct Hint {
            const char* name;
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
        };
        // The sentence hint last: words completed under it keep it.
        const Hint hints[] = {{"the length hint", Qt::Key_L, Qt::AltModifier},
                              {"the letter hint", Qt::Key_C, Qt::AltModifier},
                              {"the word hint", Qt::Key_W, Qt::AltModifier},
                              {"the sound hint", Qt::Key_R, Qt::AltModifier},
                              {"the sentence hint", Qt::Key_F7, Qt::NoModifier}};
        int word = 0;
        // Each turn completes one word, which brings the pane up, and then asks for one hint,
        // which must take it down: "I" then Alt+L, "like" then Alt+C, and so on to "and" then F7.
        // The pane must therefore also come back after the hint of the turn before.
        for (const Hint& hint : hints) {
            ASSERT_TRUE(typeToFocus(kLongWords[word]));
            ASSERT_TRUE(keyToFocus(Qt::Key_Return));
            // Without this check the test could pass for the wrong reason, as a pane that never
            // appeared is hidden too.
            ASSERT_TRUE(visible(form, "btWordSound")) << "no word pane after " << kLongWords[word];
            if (word == 0) screenshot(form, "spell-word-pane");
            ++word;
            ASSERT_TRUE(keyToFocus(hint.key, hint.modifiers));
            for (const char* part : pane) EXPECT_FALSE(visible(form, part)) << part << " under " << hint.name;
        }
        screenshot(form, "spell-sentence-hint-after-word");
        // The sentence is left unfinished, so the dialog is closed by hand to let the export below
        // return.
        form->close();
    });
    EXPECT_EQ(bcSpell_LoadAndShowNoDegree(-1), 1);

    // The same one-sentence book is used again for recitation, which has its own form but the same
    // names for the parts of the pane.
    ASSERT_EQ(bcShuffleRecite_InitEx(book.string().c_str(), 0, 1, 1, "lesson"), 1);
    whenShown<TShuffleReciteForm>([&](TShuffleReciteForm* form) {
        ASSERT_TRUE(started(form));
        ASSERT_TRUE(pick(*form, "I"));
        ASSERT_TRUE(visible(form, "btWordSound"));
        screenshot(form, "recite-word-pane");
        ASSERT_TRUE(keyToFocus(Qt::Key_F7));
        for (const char* part : pane) EXPECT_FALSE(visible(form, part)) << part << " under the sentence hint";
        screenshot(form, "recite-sentence-hint-after-word");
        form->close();
    });
    EXPECT_EQ(bcShuffleRecite_LoadAndShowNoDegree(0), 1);
}

TEST_F(PracticeWalk, RecitationsHelpButtonOpensItsPage) {
    ASSERT_EQ(bcShuffleRecite_InitEx(book.string().c_str(), 0, 2, 2, "lesson"), 2);
    bool helped = false;
    whenShown<TShuffleReciteForm>([&](TShuffleReciteForm* form) {
        ASSERT_TRUE(started(form));
        // The button is clicked at its place on the form, so the test also fails if something
        // covers it or if it does not react to the mouse.
        ASSERT_TRUE(clickOn(*form->findChild<QWidget*>("btWinHelp")));
        const QString page = platform::help::shownHelpText();
        EXPECT_TRUE(page.contains(QString::fromUtf8("组合背诵"))) << page.toStdString();
        EXPECT_TRUE(page.contains("F7")) << "the page gives the dialog's keys";
        // A lookup that fails would show a text saying that the topic was not found, so this text
        // must not be on the page.
        EXPECT_FALSE(page.contains(QString::fromUtf8("找不到帮助主题")));
        helped = true;
        // The screenshot is taken before the form closes, while the help window is still on the
        // screen.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QTextBrowser*>(w) && w->isVisible()) screenshot(w, "recite-help");
        form->close();
    });
    EXPECT_EQ(bcShuffleRecite_LoadAndShowNoDegree(0), 1);
    EXPECT_TRUE(helped);
    // The help window is separate from the dialog, so it is closed here to keep it out of the
    // tests that follow.
    closeHelpWindow();
}

TEST_F(PracticeWalk, UpAndDownChangeRecitationsDegreeAndAClickOnThePictureSetsDictationsShownDegree) {
    ASSERT_EQ(bcShuffleRecite_InitEx(book.string().c_str(), 0, 2, 2, "lesson"), 2);
    whenShown<TShuffleReciteForm>([&](TShuffleReciteForm* form) {
        ASSERT_TRUE(started(form));
        // Held by reference, so each later read sees the value as the keys have changed it.
        const DegreeTracker& degree = form->exercise().degree();
        ASSERT_EQ(degree.current, 0);
        const struct {
            Qt::Key key;
            // Each key is pressed twice to reach the limits: Up goes from 0 to 1 and then stays at
            // 1, Down goes back to 0 and then stays at 0.
            int degree;
        } steps[] = {{Qt::Key_Up, 1}, {Qt::Key_Up, 1}, {Qt::Key_Down, 0}, {Qt::Key_Down, 0}};
        for (const auto& step : steps) {
            ASSERT_TRUE(keyToFocus(step.key));
            EXPECT_EQ(degree.current, step.degree);
        }
        // The arrow keys belong to the degree here, so they must neither move the focus to another
        // cell nor leave anything in the current one.
        EXPECT_EQ(focused(), form->cellEdit(0));
        EXPECT_EQ(form->cellEdit(0)->text(), "");
        form->close();
    });
    EXPECT_EQ(bcShuffleRecite_LoadAndShowNoDegree(0), 1);

    // A sentence shown with degree 1, lowered by a click: a mistake raises it again,
    // as the clicked value is the degree it counts as shown with.
    practice_test::writeBook(book, {practice_test::sentence("They stopped here.", "", 1)});
    WriteMakerSetting(kApp, "SpellAutoIncDegree", "1");
    // With guess mode off the letters go straight into the cells, so a wrong letter is a mistake
    // at once, with no Enter needed.
    WriteMakerSetting(kApp, "SpellIfGuessMode", "0");
    ASSERT_EQ(bcSpell_Init(book.string().c_str(), 0, 1, "lesson"), 1);
    whenShown<TSpellForm>([&](TSpellForm* form) {
        ASSERT_TRUE(started(form));
        QWidget* picture = form->findChild<QWidget*>("pnDegree");
        ASSERT_TRUE(picture && picture->isVisible()) << "the host that shows the degree";
        // The sentence starts with degree 1, and the right click on the picture takes it down to
        // 0.
        ASSERT_TRUE(clickOn(*picture, Qt::RightButton));
        EXPECT_EQ(form->exercise().degree().current, 0);
        ASSERT_EQ(focused(), form->cellEdit(0)) << describe(focused());
        // The sentence begins with "They", so "x" is wrong. The cell refuses it and stays empty,
        // and the mistake raises the degree from 0 to 1.
        ASSERT_TRUE(typeToFocus("x"));
        EXPECT_EQ(form->cellEdit(0)->text(), "");
        EXPECT_EQ(form->exercise().degree().current, 1);
        form->close();
    });
    // This walk uses the export without NoDegree in its name, as the picture that is clicked above
    // must be visible.
    EXPECT_EQ(bcSpell_LoadAndShow(), 1);
}

// A hint's text is read whole: a long meaning wraps inside the pane, and the word
// pane's meaning ends left of its buttons.
TEST_F(PracticeWalk, HintTextsShowWholeAndBesideThePanesButtons) {
    const std::string dict = CVN_BUILT_DICT;
    const int slot = bcEcDict_Open((dict + "/cvndictec.idx").c_str(), (dict + "/cvndictec.lib").c_str());
    ASSERT_GE(slot, 1);
    // The dialog gets its word meanings through this slot, so it is set before the dialog starts.
    // The slot is closed at the end, once the dialog is done with it.
    libraryState().dictionarySlot = slot;
    speakBook({{"Take the green apples home.", "把青苹果带回家。"}});
    ASSERT_EQ(bcSpell_Init(book.string().c_str(), 0, 1, "lesson"), 1);
    // A wrapped label needs a certain height at its present width. If a text needs 60 pixels and
    // the label has 48, the last line is cut off and this returns false.
    const auto shownWhole = [](QLabel* label) {
        return label->isVisible() && label->heightForWidth(label->width()) <= label->height();
    };
    // The label's corner is mapped to the form so that both rectangles can be compared in the same
    // coordinates. One shared pixel is enough to fail.
    const auto clear = [](QWidget* form, QWidget* label, const char* button) {
        QWidget* b = form->findChild<QWidget*>(button);
        const QRect text(label->mapTo(form, QPoint(0, 0)), label->size());
        return !text.intersects(b->geometry());
    };
    whenShown<TSpellForm>([&](TSpellForm* form) {
        ASSERT_TRUE(started(form));
        ASSERT_TRUE(keyToFocus(Qt::Key_E, Qt::AltModifier));
        auto* hint = form->findChild<QLabel*>("lbHint");
        // A short meaning would fit on one line and prove nothing about wrapping, so the test
        // insists on more than 40 characters.
        ASSERT_GT(hint->text().size(), 40) << "a long meaning: " << hint->text().toStdString();
        EXPECT_TRUE(shownWhole(hint)) << hint->text().toStdString();
        EXPECT_TRUE(clear(form, hint, "btCloseHint"));
        screenshot(form, "spell-meaning-hint");

        ASSERT_TRUE(typeToFocus("take"));
        ASSERT_TRUE(keyToFocus(Qt::Key_Return));
        auto* meaning = form->findChild<QLabel*>("lbWholeHintMean");
        ASSERT_TRUE(visible(form, "btDigestHintWord"));
        EXPECT_TRUE(shownWhole(meaning)) << meaning->text().toStdString();
        // The meaning is checked against each button by itself, so a failure names the one it runs
        // under.
        for (const char* button : {"btDigestHintWord", "btWordSound", "btCloseHint"})
            EXPECT_TRUE(clear(form, meaning, button)) << "the meaning runs under " << button;
        screenshot(form, "spell-word-pane-meaning");
        form->close();
    });
    EXPECT_EQ(bcSpell_LoadAndShowNoDegree(-1), 1);
    bcEcDict_Close(slot);
}

}  // namespace
