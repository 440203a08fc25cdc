// The players' display options, print, search and recitation-mode dialogs with
// a stand-in player: what each shows, stores and calls back.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "learner_input.h"
#include "lesson/dialogs/choice_dialogs.h"
#include "lesson/dialogs/displaysettingform.h"
#include "lesson/dialogs/wordsummarymodeform.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/skinimage.h"
#include "player/core/player_state.h"
#include "player/testsupport/skin_click.h"
#include "player/testsupport/text_check.h"
#include "qt_app.h"
#include "test_env.h"
#include "ui/core/settings.h"
#include "ui/skin/groups.h"

namespace lessondialogs {
namespace {

// Records every host call as one line of text, in order, so a test compares a single list to check
// the arguments, the sequence and that nothing else was called. Flags are written as raw integers,
// which keeps the -1 the dialogs pass for "yes" visible.
struct StandInPlayer : PlayerDialogHost {
    std::vector<std::string> calls;
    void PrintDoc(const QString& mode) override { calls.push_back("print " + mode.toStdString()); }
    int SearchWord(const QString& mode, const QString& text, int wholeWord) override {
        calls.push_back("search " + mode.toStdString() + " '" + text.toStdString() + "' " +
                        std::to_string(wholeWord));
        return 0;
    }
    void ToRecite(const QString& mode) override { calls.push_back("recite " + mode.toStdString()); }
    void ClosePellowBookLesson() override { calls.push_back("close"); }
    void WordSummary(int keywords, int newwords) override {
        calls.push_back("link " + std::to_string(keywords) + " " + std::to_string(newwords));
    }
    void OpenLessonEx(const QString& book, int lessonNo, int regenerate, int fillBlankStyle,
                      int onlyMarked) override {
        // The book is quoted so that an empty name still shows: the arguments "", -1, -1, 0, 0
        // become "open '' -1 -1 0 0".
        calls.push_back("open '" + book.toStdString() + "' " + std::to_string(lessonNo) + " " +
                        std::to_string(regenerate) + " " + std::to_string(fillBlankStyle) + " " +
                        std::to_string(onlyMarked));
    }
};

// Gives each test a fresh player and message list, as gtest builds a new fixture object per test.
// The message observer notes the text and returns 1 as the answer.
class LessonDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        cvn::test::guiApp();
        platform::ui::setMessageObserver([this](const platform::ui::MessageRequest& r) {
            messages << r.text;
            return 1;
        });
    }
    // The observer holds a pointer to this fixture, so it has to be taken out before the fixture
    // is destroyed.
    void TearDown() override { platform::ui::setMessageObserver({}); }
    cvn::test::TempHome home;
    StandInPlayer player;
    QStringList messages;
};

// The first pass clicks no choice, so OK hands back the preselected rbEnglish; the second picks
// rbChinese first. The cancelled dialog must add nothing, hence exactly two calls at the end.
TEST_F(LessonDialogs, PrintAlwaysOffersEnglishFirstAndHandsTheChoiceBack) {
    for (const char* chosen : {"", "rbChinese"}) {
        auto* dialog = new PrintModeForm;
        dialog->SetCallingForm(&player);
        ASSERT_TRUE(cvn::test::startWindow(*dialog));
        EXPECT_EQ(dialog->selectedTag(), "rbEnglish");
        if (*chosen) {
            ASSERT_TRUE(cvn::test::clickOnTag(*dialog, chosen));
        }
        ASSERT_TRUE(cvn::test::clickOnTag(*dialog, "btOk"));
    }
    auto* cancelled = new PrintModeForm;
    cancelled->SetCallingForm(&player);
    ASSERT_TRUE(cvn::test::startWindow(*cancelled));
    ASSERT_TRUE(cvn::test::clickOnTag(*cancelled, "btCancel"));
    // Read after the click, so closing must not destroy the dialog on the spot.
    EXPECT_FALSE(cancelled->isVisible());
    EXPECT_EQ(player.calls, (std::vector<std::string>{"print rbEnglish", "print rbChinese"}));
}

// One dialog runs through all the searches, which shows that searching leaves it open. The blank
// text yields a message and no call, so the list of calls starts with the first Return.
TEST_F(LessonDialogs, SearchTrimsRefusesBlanksAndStaysOpen) {
    SearchForm dialog;
    dialog.SetCallingForm(&player);
    ASSERT_TRUE(cvn::test::startWindow(dialog));
    dialog.teSearch->setText("   ");
    ASSERT_TRUE(cvn::test::clickOnTag(dialog, "btSearch"));
    EXPECT_EQ(messages, QStringList({QString::fromUtf8("您还没有输入要查的文字")}));
    dialog.teSearch->setText("  good morning ");
    // keyToFocus types into whatever has the focus, so the box is focused explicitly. Return and
    // Enter are separate Qt keys and each must start a search, giving the first two identical
    // entries.
    dialog.teSearch->setFocus();
    ASSERT_TRUE(cvn::test::keyToFocus(Qt::Key_Return));
    ASSERT_TRUE(cvn::test::keyToFocus(Qt::Key_Enter));
    ASSERT_TRUE(cvn::test::clickOnTag(dialog, "Chinese"));
    ASSERT_TRUE(cvn::test::clickOnTag(dialog, "WholeWord"));
    ASSERT_TRUE(cvn::test::clickOnTag(dialog, "btSearch"));
    EXPECT_EQ(player.calls,
              (std::vector<std::string>{"search English 'good morning' 0", "search English 'good morning' 0",
                                        "search Chinese 'good morning' -1"}));
    EXPECT_TRUE(dialog.isVisible());
    // Hidden choice: English.
    SearchForm mixed;
    mixed.SetCallingForm(&player);
    mixed.HideSearchMode();
    ASSERT_TRUE(cvn::test::startWindow(mixed));
    mixed.teSearch->setText("x");
    ASSERT_TRUE(cvn::test::clickOnTag(mixed, "btSearch"));
    EXPECT_EQ(player.calls.back(), "search English 'x' 0");
    // The second dialog has been in use meanwhile, so this one is started again and its focus is
    // checked before Escape is sent to it.
    ASSERT_TRUE(cvn::test::startWindow(dialog));
    ASSERT_EQ(cvn::test::focused(), dialog.teSearch);
    ASSERT_TRUE(cvn::test::keyToFocus(Qt::Key_Escape));
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(LessonDialogs, RecitationModeIsRememberedAndHandedBack) {
    // With nothing stored rbThink is shown, while an unknown value such as "anything" falls to
    // rbShuffle. The nullptr row must stay first: it saves nothing, and a value saved by an
    // earlier row would still be there.
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {
        {nullptr, "rbThink"}, {"rbShuffle", "rbShuffle"}, {"anything", "rbShuffle"}, {"rbThink", "rbThink"}};
    for (const auto& c : cases) {
        if (c.stored) SaveUserSetting("ReciteMode", c.stored);
        ReciteModeForm dialog;
        EXPECT_EQ(dialog.selectedTag(), c.shown) << (c.stored ? c.stored : "none");
    }
    // The loop ends with rbThink stored. Without storing rbShuffle here, the check after OK would
    // pass even if the dialog saved nothing.
    SaveUserSetting("ReciteMode", "rbShuffle");
    auto* dialog = new ReciteModeForm;
    dialog->SetCallingForm(&player);
    ASSERT_TRUE(cvn::test::startWindow(*dialog));
    ASSERT_TRUE(cvn::test::clickOnTag(*dialog, "rbThink"));
    ASSERT_TRUE(cvn::test::clickOnTag(*dialog, "btOk"));
    EXPECT_EQ(GetUserSetting("ReciteMode", ""), "rbThink");
    EXPECT_EQ(player.calls, (std::vector<std::string>{"recite rbThink"}));
}

// Both boxes start ticked and a click toggles one. Unticking both makes OK refuse with a message
// and stay open; ticking Newwords again gives "link 0 -1", so the refused attempt made no call.
TEST_F(LessonDialogs, LinkageNeedsAKindOfWord) {
    auto* dialog = new WordSummaryModeForm;
    dialog->SetCallingForm(&player);
    ASSERT_TRUE(cvn::test::startWindow(*dialog));
    EXPECT_TRUE(dialog->checkboxes().IsSelected("Keywords"));
    EXPECT_TRUE(dialog->checkboxes().IsSelected("Newwords"));
    ASSERT_TRUE(cvn::test::clickOnTag(*dialog, "Keywords"));
    ASSERT_TRUE(cvn::test::clickOnTag(*dialog, "Newwords"));
    ASSERT_TRUE(cvn::test::clickOnTag(*dialog, "btOk"));
    EXPECT_EQ(messages, QStringList({QString::fromUtf8("关键词和生词都不联动是不合理的。")}));
    EXPECT_TRUE(dialog->isVisible());
    ASSERT_TRUE(cvn::test::clickOnTag(*dialog, "Newwords"));
    ASSERT_TRUE(cvn::test::clickOnTag(*dialog, "btOk"));
    EXPECT_EQ(player.calls, (std::vector<std::string>{"link 0 -1"}));
}

// The display settings are globals shared by the whole process, so SetUp gives the ones these
// tests depend on known values. The choosers are shared too: they are saved here and put back in
// TearDown, so a lambda from one test can't reach the next.
class DisplayOptions : public LessonDialogs {
protected:
    void SetUp() override {
        LessonDialogs::SetUp();
        saved = displayChoosers();
        using namespace vtrmain;
        // In blue-green-red order 0x000080 is red 128 with no green or blue.
        g_nEnglishColor = 0x000080;
        g_nCommentColor = 0x123456;
        player::playerState().g_bSkipBlank = 1;
        g_bShowKeyword = 1;
        g_bShowNewword = 0;
        // One past the last texture, to test how the form treats a number out of range.
        g_nTextureIdx = 11;
        g_szEnglishFontName = "Serif";
        g_dEnglishFontSize = 18;
        g_bEnglishFontItalic = 0;
        g_nFillBlankStyle = 0;
        g_bOnlyShowMarked = 0;
    }
    void TearDown() override {
        displayChoosers() = saved;
        LessonDialogs::TearDown();
    }
    // Prepares the form with the skip-blank box and the comment colour hidden before it is shown.
    // OK must then leave the settings behind those hidden controls as they were.
    DisplaySettingForm* open() {
        auto* dialog = new DisplaySettingForm;
        dialog->OnlyFont();
        dialog->hideCommentColour();
        dialog->SetCallingForm(&player);
        return dialog;
    }
    DisplayChoosers saved;
};

// Presses OK without touching anything, so each setting must come through unchanged except the
// texture, where 11 was shown as entry 0 and is stored as 0. The comment colour and the skip-blank
// flag are hidden and must survive as well.
TEST_F(DisplayOptions, OkKeepsWhatThePlayersHideAndRemakesThePages) {
    auto* dialog = open();
    EXPECT_EQ(dialog->cbTexture->currentIndex(), 0) << "a texture outside 1 to 10 shows none";
    // Entry 0 stands for no texture and 1 to 10 for the textures, so the list index is the texture
    // number itself.
    EXPECT_EQ(dialog->cbTexture->count(), 11);
    EXPECT_EQ(dialog->cbTexture->itemText(3), QString::fromUtf8("纹理 3"));
    EXPECT_TRUE(dialog->colourBox("piComment")->isHidden());
    ASSERT_TRUE(cvn::test::startWindow(*dialog));
    ASSERT_TRUE(cvn::test::clickOnTag(*dialog, "btOk"));
    using namespace vtrmain;
    EXPECT_EQ(g_nTextureIdx, 0);
    EXPECT_EQ(player::playerState().g_bSkipBlank, 1);
    EXPECT_EQ(GetUserSetting("SkipBlank", "0"), "1")
        << "the repeat options are saved with the display settings";
    EXPECT_EQ(g_nCommentColor, 0x123456);
    EXPECT_EQ(g_nEnglishColor, 0x000080);
    EXPECT_EQ(g_bShowKeyword, 1);
    EXPECT_EQ(g_bShowNewword, 0);
    // Colours are saved as decimal text: 0x000080 is stored as "128".
    EXPECT_EQ(GetUserSetting("EnglishColor", ""), QString::number(0x000080));
    EXPECT_EQ(GetUserSetting("TextureIdx", ""), "0");
    // The lesson is closed before it is opened again. The last two zeros agree with the fill-blank
    // style and only-marked values set in SetUp.
    EXPECT_EQ(player.calls, (std::vector<std::string>{"close", "open '' -1 -1 0 0"}));
}

// The choosers are replaced by lambdas, so a click gets its answer at once and no colour or font
// dialog has to be operated.
TEST_F(DisplayOptions, ColoursAndFonts) {
    displayChoosers().colour = [](const QColor&) -> std::optional<QColor> {
        return QColor(0x11, 0x22, 0x33);
    };
    auto* dialog = open();
    ASSERT_TRUE(cvn::test::startWindow(*dialog));
    ASSERT_TRUE(cvn::test::clickOn(*dialog->colourBox("piEnglish")));
    EXPECT_EQ(dialog->lbEnglishSample->palette().color(QPalette::WindowText), QColor(0x11, 0x22, 0x33));
    displayChoosers().colour = [](const QColor&) -> std::optional<QColor> { return std::nullopt; };
    ASSERT_TRUE(cvn::test::clickOn(*dialog->colourBox("piKeyword")));  // cancelled: unchanged

    // A font chosen, then a cancelled choice: the stored font is back on the sample.
    displayChoosers().font = [](const QFont&) { return QFont("Sans", 24, -1, true); };
    ASSERT_TRUE(cvn::test::clickOnTag(*dialog, "btEnglishFont"));
    EXPECT_EQ(dialog->lbEnglishSample->font().pointSizeF(), 24);
    // Handing back the preset is what a cancel looks like to the form. The sample then returns to
    // Serif 18 and not to the Sans 24 just shown, so the preset comes from the stored font.
    displayChoosers().font = [](const QFont& preset) { return preset; };
    ASSERT_TRUE(cvn::test::clickOnTag(*dialog, "btEnglishFont"));
    EXPECT_EQ(dialog->lbEnglishSample->font().family(), "Serif");
    EXPECT_EQ(dialog->lbEnglishSample->font().pointSizeF(), 18);
    displayChoosers().font = [](const QFont&) { return QFont("Sans", 12, -1, true); };
    ASSERT_TRUE(cvn::test::clickOnTag(*dialog, "btEnglishFont"));
    // Read before OK, which must write the same keyword colour back because its chooser was
    // cancelled.
    const int keyword = vtrmain::g_nKeywordColor;
    ASSERT_TRUE(cvn::test::clickOnTag(*dialog, "btOk"));
    // Red 0x11 goes in the lowest byte, green 0x22 in the middle and blue 0x33 on top, giving
    // 0x332211.
    EXPECT_EQ(vtrmain::g_nEnglishColor, 0x332211) << "blue-green-red";
    EXPECT_EQ(vtrmain::g_nKeywordColor, keyword);
    EXPECT_EQ(vtrmain::g_szEnglishFontName, "Sans");
    EXPECT_EQ(vtrmain::g_dEnglishFontSize, 12);
    EXPECT_EQ(vtrmain::g_bEnglishFontItalic, -1);

    // Cancel changes nothing and calls nothing.
    player.calls.clear();
    // A colour really is chosen this time, so Cancel has something to discard; red would be stored
    // as 0x0000FF.
    displayChoosers().colour = [](const QColor&) -> std::optional<QColor> { return QColor(Qt::red); };
    auto* cancelled = open();
    ASSERT_TRUE(cvn::test::startWindow(*cancelled));
    ASSERT_TRUE(cvn::test::clickOn(*cancelled->colourBox("piEnglish")));
    ASSERT_TRUE(cvn::test::clickOnTag(*cancelled, "btCancel"));
    EXPECT_EQ(vtrmain::g_nEnglishColor, 0x332211);
    EXPECT_TRUE(player.calls.empty());
}

// What lies over another or off the dialog among its samples, font buttons and the rows under them.
QStringList sampleRowFaults(DisplaySettingForm& dialog) {
    QStringList faults = player::test::textFaults(dialog, {"lbEnglishSample", "lbChineseSample"});
    std::vector<QWidget*> controls = {dialog.lbEnglishSample, dialog.lbChineseSample, dialog.cbTexture};
    // Hidden images are left out since they cannot cover anything the learner sees, and the
    // window's close button is not part of these rows.
    for (platform::ui::SkinImage* image : dialog.findChildren<platform::ui::SkinImage*>())
        if (image->isVisible() && image->tag() != "btWinClose") controls.push_back(image);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        // geometry() is relative to the parent widget, so these comparisons hold only for direct
        // children of the dialog.
        const QRect place = controls[i]->geometry();
        const QString name = controls[i]->objectName() + " " + controls[i]->property("Tag").toString();
        if (!dialog.rect().contains(place)) faults << name + " lies off the dialog";
        // Comparing with earlier controls only reports each pair once. Rectangles that merely
        // touch do not intersect and are no fault.
        for (std::size_t j = 0; j < i; ++j)
            if (controls[j]->geometry().intersects(place))
                faults << name + " lies over " + controls[j]->objectName() + " " +
                              controls[j]->property("Tag").toString();
    }
    return faults;
}

// The dialog is never closed here, so the test owns it through the unique_ptr. The Chinese font is
// set first because SetUp fixes only the English one.
TEST_F(DisplayOptions, TheFontSamplesShowWholeInTheFontsChosen) {
    vtrmain::g_szChineseFontName = "WenQuanYi Micro Hei";
    vtrmain::g_dChineseFontSize = 12;
    std::unique_ptr<DisplaySettingForm> dialog(open());
    ASSERT_TRUE(cvn::test::startWindow(*dialog));
    EXPECT_EQ(sampleRowFaults(*dialog).join("; ").toStdString(), "") << "the stored 18-point English font";
    // The sizes go up in both rows and then down in one: Chinese 28 is laid out while English is
    // still at 36, and English then shrinks to 9. The controls below have to follow in both
    // directions.
    const struct {
        const char* button;
        QFont font;
    } chosen[] = {{"btEnglishFont", QFont("DejaVu Serif", 36, -1, true)},
                  {"btChineseFont", QFont("WenQuanYi Micro Hei", 28)},
                  {"btEnglishFont", QFont("DejaVu Sans", 9)}};
    for (const auto& c : chosen) {
        // Captures the loop's entry by reference, so the click that uses it must come within the
        // same pass.
        displayChoosers().font = [&](const QFont&) { return c.font; };
        ASSERT_TRUE(cvn::test::clickOnTag(*dialog, c.button));
        EXPECT_EQ(sampleRowFaults(*dialog).join("; ").toStdString(), "")
            << c.button << " " << c.font.family().toStdString() << " " << c.font.pointSize();
        // With the variable set, each step also saves a picture, such as
        // display-settings-btEnglishFont-36.png in that folder.
        if (const char* folder = std::getenv("CVN_SHOT_DIR"))
            dialog->grab().save(
                QString("%1/display-settings-%2-%3.png").arg(folder, c.button).arg(c.font.pointSize()));
    }
    // The Chinese sample keeps its 28 points although the English font was changed after it.
    EXPECT_EQ(dialog->lbEnglishSample->font().pointSize(), 9);
    EXPECT_EQ(dialog->lbChineseSample->font().pointSize(), 28);
}

}  // namespace
}  // namespace lessondialogs
