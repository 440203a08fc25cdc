// The pop-up dictionary on the shipped dictionary: what it shows for a clicked
// word, where it stands, saving the word and an own meaning for the host,
// sounds through the sound centre and the media layer, and its options dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "dict_setting_form.h"
#include "host_messages.h"
#include "lexpad_exports.h"
#include "library_state.h"
#include "mini_main_form.h"
#include "phonetic_text.h"
#include "platform/codepage.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/messages.h"
#include "popup_exports.h"
#include "popup_placement.h"
#include "qt_app.h"
#include "settings_store.h"
#include "sound/sound_centre.h"
#include "test_env.h"
#include "word_sound.h"

namespace {

using namespace lexpad;
namespace cp = platform::codepage;

// The screen covers x 1920 to 3199 and y 0 to 1023, so its exclusive edges are 3200 and 1024.
// Starting it at 1920 rather than 0 catches placement code that measures from the desktop's origin
// instead of the word's own screen.
TEST(PopupPlacement, BelowTheWordAndInsideItsScreen) {
    const QRect screen(1920, 0, 1280, 1024);  // a second screen right of the first
    const QSize window(288, 147);
    // The window takes the word's left edge and starts where the word box ends: 100 + 16 = 116.
    EXPECT_EQ(placeBelowWord({2000, 100, 40, 16}, window, screen), QPoint(2000, 116));
    // From x 3100 the window would reach 3388, past 3200, so it is pushed left to 2912 while y
    // stays below the word.
    EXPECT_EQ(placeBelowWord({3100, 100, 40, 16}, window, screen), QPoint(3200 - 288, 116))
        << "the right edge touches the screen's, on the word's screen";
    // Below the word the window would need 950 + 16 + 147 = 1113 rows of 1024. It goes above
    // instead, with one pixel between it and the word, at y 802.
    EXPECT_EQ(placeBelowWord({2000, 950, 40, 16}, window, screen), QPoint(2000, 950 - 147 - 1))
        << "no room below: above the word";
    // With the flag false the final point is ignored and the word decides the place. With it true
    // the point replaces the word box and is only pushed inside the screen: 990 + 147 passes 1024,
    // so y becomes 877, and 3000 + 288 passes 3200, so x becomes 2912.
    EXPECT_EQ(placeAtWord({2000, 100, 40, 16}, window, screen, false, {5, 5}), QPoint(2000, 116));
    EXPECT_EQ(placeAtWord({2000, 100, 40, 16}, window, screen, true, {2100, 990}), QPoint(2100, 1024 - 147));
    EXPECT_EQ(placeAtWord({2000, 100, 40, 16}, window, screen, true, {3000, 10}), QPoint(3200 - 288, 10));
}

// A host window that records the messages the library sends it.
class PopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        cvn::test::guiApp();
        slot = bcEcDict_Open(CVN_BUILT_DICT "/cvndictec.idx", CVN_BUILT_DICT "/cvndictec.lib");
        ASSERT_GE(slot, 1);
        // The hook runs inside the message call, while the pop-up is still open. Tests that read
        // the saved texts depend on this, because those texts are empty once the pop-up has
        // closed.
        host = platform::ui::registerWindow([this](unsigned message, auto, auto) {
            messages.push_back(message);
            if (onMessage) onMessage(message);
            return platform::ui::MessageResult{0};
        });
        // The library state outlives a single test, so the sound centre is reset here and only
        // useSoundCentre sets one.
        libraryState().soundCentre = 0;
        // Message boxes are answered No without being shown, so a modal run is not held up by one,
        // and their texts are kept for the tests to compare.
        platform::ui::setMessageObserver([this](const platform::ui::MessageRequest& request) {
            boxes.push_back(request.text.toStdString());
            return platform::ui::kAnswerNo;
        });
    }
    // The observer and the host callback both hold this fixture's pointer, so they are removed
    // before it is destroyed. The shared sound centre number is cleared after closing, so the next
    // test does not pick up a closed centre.
    void TearDown() override {
        platform::ui::setMessageObserver({});
        platform::ui::unregisterWindow(host);
        bcEcDict_Close(slot);
        if (soundCentre > 0) vcSndCenter_Close(soundCentre);
        libraryState().soundCentre = 0;
    }
    // Runs the action inside the pop-up's modal run, once the window shows.
    void whenOpen(std::function<void(TMiniMainForm*)> action) {
        // The export returns only after the pop-up closes, so this has to be called before pop.
        // The timer then polls every 10 ms from within the modal loop. The action must lead to the
        // window closing, or pop does not return.
        auto* timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [timer, action] {
            TMiniMainForm* window = openPopupWindow();
            if (!window || !window->isVisible()) return;
            // Stopped before the action runs, because actions process events themselves and a live
            // timer would start the same action again. It is deleted later since this code runs
            // inside its own signal.
            timer->stop();
            timer->deleteLater();
            action(window);
        });
        timer->start();
    }
    void useSoundCentre() {
        soundCentre = vcSndCenter_Open(-1, 16, 22050, 1);
        ASSERT_GT(soundCentre, 0);
        libraryState().soundCentre = soundCentre;
    }
    // Blocks until the pop-up closes, then gives 1 for a word that was found, also through a word
    // form, and -1 for one that was not. The default box puts the window at (100, 120), directly
    // under the word.
    int pop(const char* word, QRect rect = {100, 100, 50, 20}, const char* ownMeaning = nullptr) {
        return bcEcDict_PopSearchWnd(host, slot, word, rect.x(), rect.y(), rect.width(), rect.height(),
                                     ownMeaning, 1, 1);
    }

    // Google Test builds a new fixture object for each test, so every test gets its own home
    // before SetUp runs.
    cvn::test::TempHome home;
    int slot = -1;
    int soundCentre = 0;
    platform::ui::WindowHandle host = 0;
    std::vector<unsigned> messages;
    std::function<void(unsigned)> onMessage;
    std::vector<std::string> boxes;
};

TEST_F(PopupTest, AClickedWordShowsItsHeadwordAndIsSavedForTheHost) {
    writePopupSetting("AutoSnd", "0");
    std::string savedWord, savedMeaning, savedPhonetics;
    // Saving is a two-step exchange: the library sends a bare message, and the host answers it by
    // fetching the texts. The copies into strings keep them after the local buffers are gone.
    onMessage = [&](unsigned message) {
        if (message != MSG_MAKE_NEWWORD_NOTE) return;
        char word[100], meaning[400], phonetics[100];
        bcDictDll_GetSavedWord(word, meaning, phonetics);
        savedWord = word;
        savedMeaning = meaning;
        savedPhonetics = phonetics;
    };
    QPoint placed;
    whenOpen([&](TMiniMainForm* window) {
        EXPECT_EQ(window->teWord()->text(), "stop");
        // The same phonetics exist in two spellings: phoneticOf gives the dictionary's own, with 0
        // for the vowel, and the label shows IPA. The host is handed the dictionary's spelling, as
        // checked after the run.
        EXPECT_EQ(phoneticOf(window->lbPron()), "[st0p]");
        EXPECT_EQ(window->lbPron()->text(), QString::fromUtf8("[stɒp]"));
        EXPECT_FALSE(window->teMean()->toPlainText().isEmpty());
        EXPECT_EQ(window->meaningChoice().selectedImage(), window->rbDict());
        placed = window->pos();
        QTest::keyClick(window->teMean(), Qt::Key_S);  // S alone does nothing special
        EXPECT_TRUE(messages.empty());
        QTest::keyClick(window->teMean(), Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(window, Qt::Key_Escape);
    });
    EXPECT_EQ(pop("stopped"), 1);
    EXPECT_EQ(openPopupWindow(), nullptr);
    EXPECT_EQ(placed, QPoint(100, 120));
    // Exactly one message shows that Ctrl+S saved once and that closing with Escape did not save
    // again.
    EXPECT_EQ(messages, std::vector<unsigned>{MSG_MAKE_NEWWORD_NOTE});
    EXPECT_EQ(savedWord, "stop") << "the headword found through the word form is saved";
    EXPECT_EQ(savedPhonetics, "[st0p]");
    EXPECT_FALSE(savedMeaning.empty());
    ASSERT_EQ(boxes.size(), 1u) << "the first save explains which line is kept";
    EXPECT_EQ(readPopupSetting("SaveWordHint", "1"), "0") << "answered No";
    EXPECT_EQ(readPopupSetting("PosFixLeft", ""), "100");
}

TEST_F(PopupTest, ALongMeaningWrapsAtThePaneWidth) {
    writePopupSetting("AutoSnd", "0");
    // Both start at the failing value, so the test also fails if the action never runs.
    bool wrapped = false, sideways = true;
    whenOpen([&](TMiniMainForm* window) {
        window->teMean()->setPlainText(
            QString::fromUtf8("v. 停止，停下；阻止，防止；中断，断绝；堵塞，塞住；"
                              "n. 停止，中止；车站，停车站；塞子，阻塞物"));
        // The new text has no line break and is a single block, so more than one layout line can
        // only come from wrapping. Pending events are handled first so that the layout and scroll
        // bar are up to date when read.
        QApplication::processEvents();
        const QTextBlock meaning = window->teMean()->document()->firstBlock();
        wrapped = meaning.layout() && meaning.layout()->lineCount() > 1;
        sideways = window->teMean()->horizontalScrollBar()->isVisible();
        if (const char* folder = std::getenv("CVN_SHOT_DIR"))
            window->grab().save(QString(folder) + "/popup.png");
        window->close();
    });
    pop("stop");
    EXPECT_TRUE(wrapped) << "the meaning stays on one line";
    EXPECT_FALSE(sideways) << "the meaning pane scrolls sideways";
}

TEST_F(PopupTest, OwnMeaningsBelongToTheClickedWord) {
    writePopupSetting("AutoSnd", "0");
    std::string saved;
    onMessage = [&](unsigned message) {
        if (message != MSG_SAVE_WORD_MEAN) return;
        char word[100], meaning[400];
        bcDictDll_GetSavedWord(word, meaning, nullptr);
        saved = std::string(word) + "=" + meaning;
    };
    // The exports take and return texts in the ANSI code page while the widgets hold Unicode, so
    // the expected bytes are converted once and compared as they are.
    const std::string own = cp::utf8ToAnsi("停下（本句）");
    whenOpen([&](TMiniMainForm* window) {
        EXPECT_EQ(window->meaningChoice().selectedImage(), window->rbContext());
        EXPECT_EQ(window->teMean()->toPlainText(), QString::fromUtf8("停下（本句）"));
        window->btSaveMeanClick();  // the word box shows stop, the clicked word was stopped
        EXPECT_TRUE(messages.empty());
        // The comparison with the clicked word ignores case and the trailing space. What is saved
        // is the typed spelling without the space, STOPPED.
        window->teWord()->setText("STOPPED ");
        window->btSaveMeanClick();
        window->close();
    });
    pop("stopped", {100, 100, 50, 20}, own.c_str());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("完全一样"), std::string::npos);
    EXPECT_EQ(messages, std::vector<unsigned>{MSG_SAVE_WORD_MEAN});
    EXPECT_EQ(saved, "STOPPED=" + own);
}

TEST_F(PopupTest, WordsNotInTheDictionaryAndSlotsWithoutOne) {
    writePopupSetting("AutoSnd", "0");
    char word[100], meaning[600], phonetics[200];
    // Slots below, at and above the valid numbers, and one next to the open slot that was never
    // opened. Each still opens a window and returns 1, handing back the word unchanged with empty
    // brackets for phonetics.
    for (const int badSlot : {-1, 0, 20, slot + 1}) {
        whenOpen([&](TMiniMainForm* window) {
            EXPECT_EQ(window->lbPron()->text(), "[]");
            EXPECT_TRUE(window->teMean()->toPlainText().isEmpty());
            window->teWord()->setText("stop");
            QTest::keyClick(window->teWord(), Qt::Key_Return);
            EXPECT_EQ(window->lbPron()->text(), "[]") << "typed look-ups find nothing without a dictionary";
            window->close();
        });
        EXPECT_EQ(bcEcDict_PopSearchWndEx(host, badSlot, "stop", 0, 0, 10, 10, nullptr, 1, 1, word, meaning,
                                          phonetics),
                  1);
        EXPECT_STREQ(word, "stop");
        EXPECT_STREQ(phonetics, "[]");
        EXPECT_STREQ(meaning, "");
    }
    // Typed words are looked up as they are: an inflected form is not found.
    whenOpen([&](TMiniMainForm* window) {
        // The spaces around the typed word are dropped before the look-up, but no word form is
        // tried, unlike the opening look-up, which turns stopped into stop.
        window->teWord()->setText(" stopped ");
        QTest::keyClick(window->teWord(), Qt::Key_Return);
        EXPECT_EQ(window->currentWord(), "stopped");
        EXPECT_EQ(window->lbPron()->text(), "[]");
        window->teWord()->setText("making");
        QTest::keyClick(window->teWord(), Qt::Key_Enter);
        EXPECT_EQ(window->lbPron()->text(), "[]");
        // The control case: a headword typed in the same window is found, so the empty brackets
        // above come from the inflected words and not from a look-up that did not run.
        window->teWord()->setText("make");
        QTest::keyClick(window->teWord(), Qt::Key_Enter);
        EXPECT_NE(window->lbPron()->text(), "[]");
        window->close();
    });
    // The result reports the word the pop-up was opened with. Finding make later in the same
    // window does not change the -1.
    EXPECT_EQ(pop("qqxqq"), -1);
}

TEST_F(PopupTest, SavedTextsAreCutOnCharacterBoundaries) {
    writePopupSetting("AutoSnd", "0");
    writePopupSetting("SaveWordHint", "0");
    // "b", then "a" and a double-byte character: the 399th byte is the first half of one.
    std::string longMeaning = "b";
    while (longMeaning.size() < 500) longMeaning += "a" + cp::utf8ToAnsi("汉");
    char word[100], meaning[400], phonetics[100];
    onMessage = [&](unsigned) { bcDictDll_GetSavedWord(word, meaning, phonetics); };
    whenOpen([&](TMiniMainForm* window) {
        window->teMean()->setPlainText(QString::fromStdString(cp::ansiToUtf8(longMeaning)));
        window->btSaveWordClick();
        window->close();
    });
    pop("stop");
    // The buffer holds 399 bytes and the terminator. The longest cut on a whole character is 398
    // bytes: the b, 132 groups of three bytes, and one more a.
    EXPECT_LE(std::strlen(meaning), 399u);
    EXPECT_TRUE(cp::isValidAnsi(meaning)) << "no half character at the end";
    EXPECT_EQ(std::string(meaning), longMeaning.substr(0, std::strlen(meaning)));
    // The buffers still hold the texts from the run, so an empty word here shows that the call
    // overwrites them.
    bcDictDll_GetSavedWord(word, meaning, phonetics);  // no pop-up open: empty texts
    EXPECT_STREQ(word, "");
    bcEcDict_ShowButton("btSound", 1);  // nothing open: nothing happens
}

TEST_F(PopupTest, TheSoundButtonClosesAfterItsSoundButTheAutomaticSoundNever) {
    useSoundCentre();
    writePopupSetting("CloseSnd", "1");
    bool autoSoundEnded = false;
    whenOpen([&](TMiniMainForm* window) {
        // The automatic sound plays at opening and ends without closing the window.
        ASSERT_TRUE(cvn::test::waitFor([&] { return window->mciPlayer().isPlaying(); }, 5000));
        ASSERT_TRUE(cvn::test::waitFor([&] { return !window->mciPlayer().isOpen(); }, 5000));
        autoSoundEnded = openPopupWindow() == window && window->isVisible();
        // The action does not close the window itself. The pop call below returns only because the
        // end of this sound closes it, as CloseSnd asks.
        window->btSoundClick();
    });
    pop("stop");
    EXPECT_TRUE(autoSoundEnded);
    EXPECT_EQ(messages, std::vector<unsigned>{MSG_WORD_SOUND_PLAYED});
    EXPECT_EQ(openPopupWindow(), nullptr) << "closed when the button's sound ended";
}

TEST_F(PopupTest, WordSoundsWithAndWithoutAPlayer) {
    useSoundCentre();
    MediaControl player;
    // The result tells how the sound was made: 2 for speech through the player, 1 when no player
    // is given, and -1 when there is no sound centre.
    EXPECT_EQ(PlayWordSound("hello", soundCentre, &player, "alltmpfile\\tmpsearchingword", 0), 2)
        << "speech through a player";
    // Waits until the sound really plays, so that StopMediaPlayer is tested on a busy player,
    // which it must also close.
    EXPECT_TRUE(cvn::test::waitFor([&] { return player.isPlaying(); }, 5000));
    StopMediaPlayer(&player);
    EXPECT_FALSE(player.isOpen());
    EXPECT_EQ(PlayWordSound("hello", soundCentre, nullptr, "alltmpfile\\tmpsearchingword", 1), 1)
        << "without a player it counts as a recorded sound";
    EXPECT_TRUE(PlayWrongSound());
    EXPECT_EQ(PlayWordSound("hello", 0, &player, "alltmpfile\\tmpsearchingword", 0), -1) << "no sound centre";
}

TEST_F(PopupTest, OptionsDialog) {
    writePopupSetting("AutoSnd", "0");
    whenOpen([&](TMiniMainForm* window) {
        {
            auto* options = new TDictSettingForm(window);
            // Closing must not delete the dialog, because the test deletes it itself here, and the
            // second one lives on the stack.
            options->setAttribute(Qt::WA_DeleteOnClose, false);
            EXPECT_FALSE(options->isChecked("ckAutoSnd")) << "as stored";
            EXPECT_FALSE(options->checkBox("ckCloseSaveMean")->isHidden());
            QTest::mousePress(options->findChild<QLabel*>("lbCloseSnd"), Qt::LeftButton);
            options->close();  // cancel: nothing written
            // The fallback "?" comes back only when the key has no stored value, so it tells an
            // unwritten setting from a stored 0.
            EXPECT_EQ(readPopupSetting("CloseSnd", "?"), "?");
            delete options;
        }
        // The dialog leaves out the option of a hidden button. The button is hidden before the
        // second dialog is built, which then shows the difference from the first.
        window->ShowButtonByName("btSaveMean", false);
        TDictSettingForm options(window);
        options.setAttribute(Qt::WA_DeleteOnClose, false);
        EXPECT_TRUE(options.checkBox("ckCloseSaveMean")->isHidden());
        QTest::mousePress(options.checkBox("ckCloseSnd"), Qt::LeftButton);
        options.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&options));
        options.grab().save(QString(CVN_BIN_DIR) + "/dialogs-options.png");
        // A press on an option's label ticks its box just as a press on the box does, so
        // PositionFix is expected as 1 below.
        QTest::mousePress(options.findChild<QLabel*>("lbPostionFix"), Qt::LeftButton);
        options.btOkClick();
        EXPECT_TRUE(window->options().closeAfterSound) << "the open window follows at once";
        window->close();
    });
    pop("stop");
    // OK writes all seven keys, including unticked boxes and the hidden CloseSaveMean, which are
    // stored as 0 and not left out.
    for (const auto& [key, value] : std::vector<std::pair<const char*, const char*>>{{"AutoSnd", "0"},
                                                                                     {"CloseSnd", "1"},
                                                                                     {"CloseDigest", "0"},
                                                                                     {"CloseMarkSave", "0"},
                                                                                     {"CloseSearch", "0"},
                                                                                     {"CloseSaveMean", "0"},
                                                                                     {"PositionFix", "1"}})
        EXPECT_EQ(readPopupSetting(key, "?"), value) << key;
}

TEST_F(PopupTest, ADefaultOptionsDialogHasOnlyTheAutomaticSound) {
    whenOpen([&](TMiniMainForm* window) {
        // No setting is written in this test, so the automatic sound is on by default. It is
        // stopped first to keep it from playing on while the dialog is examined.
        StopMediaPlayer(&window->mciPlayer());
        TDictSettingForm options(window);
        options.setAttribute(Qt::WA_DeleteOnClose, false);
        for (const char* box : {"ckAutoSnd", "ckPositionFix", "ckCloseMarkSave", "ckCloseSnd",
                                "ckCloseDigest", "ckCloseSearch", "ckCloseSaveMean"})
            EXPECT_EQ(options.isChecked(box), std::string(box) == "ckAutoSnd") << box;
        options.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&options));
        options.grab().save(QString(CVN_BIN_DIR) + "/dialogs-options-default.png");
        window->close();
    });
    pop("stop");
}

}  // namespace
