// The cloze options dialog: what it shows for stored choices (with their
// fallbacks), what OK stores and what it hands to the lesson player.
#include <QComboBox>
#include <QRadioButton>

#include "cloze_fixture.h"
#include "exercises/cloze/cloze_options.h"
#include "exercises/cloze/clozesettingform.h"
#include "ui/core/settings.h"

namespace cloze::test {
namespace {

using ClozeSettings = ClozeTest;

TEST_F(ClozeSettings, StoredChoicesAndTheirFallbacks) {
    // Each row gives the four stored texts, then what the dialog must show. Both "-1" and "1"
    // count as showing Chinese, a mode of "x" selects choosing, and the levels "5" and "-1",
    // outside 0 to 2, fall back to the middle one.
    const struct {
        const char* show;
        const char* mode;
        const char* source;
        const char* difficulty;
        bool chinese, spell;
        int sourceShown;  // 0: none selected
        QString level;
    } cases[] = {
        {nullptr, nullptr, nullptr, nullptr, false, false, 3, QString::fromUtf8("中")},
        {"-1", "0", "1", "0", true, true, 1, QString::fromUtf8("易")},
        {"0", "1", "9", "5", false, false, 0, QString::fromUtf8("中")},
        {"1", "x", "4", "-1", true, false, 4, QString::fromUtf8("中")},
        {"0", "1", "2", "2", false, false, 2, QString::fromUtf8("难")},
    };
    for (const auto& c : cases) {
        auto store = [](const char* key, const char* value) {
            // A null leaves the setting unstored, which tests the defaults. That works only in the
            // first row, since settings stay in place from row to row; the later rows store all
            // four.
            if (value) SaveUserSetting(key, value);
        };
        store("ClozeShowChinese", c.show);
        store("ClozeMode", c.mode);
        store("ClozeWordSrc", c.source);
        store("ClozeRandomDifficulty", c.difficulty);
        ClozeSettingForm dialog(*this);
        EXPECT_EQ(dialog.rbShowChinese->isChecked(), c.chinese);
        EXPECT_EQ(dialog.rbNoChinese->isChecked(), !c.chinese);
        EXPECT_EQ(dialog.rbSpellMode->isChecked(), c.spell);
        const QRadioButton* sources[] = {dialog.rbNewWordsOnly, dialog.rbKeyWordsOnly, dialog.rbBoth,
                                         dialog.rbRandom};
        // Button i stands for source i + 1, so source 9 matches no button and all four must be
        // off.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(sources[i]->isChecked(), c.sourceShown == i + 1) << c.source;
        EXPECT_EQ(dialog.cbDifficulty->currentText(), c.level) << c.difficulty;
    }
}

TEST_F(ClozeSettings, OkStoresTheChoicesAndStartsTheExercise) {
    // An unknown source leaves every source button off, which sets up the case that OK has to
    // resolve.
    SaveUserSetting("ClozeWordSrc", "9");
    {
        auto* dialog = new ClozeSettingForm(*this);
        dialog->rbShowChinese->setChecked(true);
        dialog->rbSpellMode->setChecked(true);
        dialog->cbDifficulty->setCurrentIndex(2);
        dialog->btOk_click();  // no source selected: random
    }
    // Chinese shown is -1, spelling 0 and random 4; list index 2 is handed over as difficulty 3,
    // though the setting stores the index itself.
    EXPECT_EQ(doCloze, (std::vector<int>{-1, 0, 4, 3}));
    // The difficulty sits above the low 16 bits: 3 * 65536 + 4 = 196612.
    EXPECT_EQ(fillBlankStyle(4, 3), 196612);
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->chooseMode());
    EXPECT_TRUE(form->showChinese());
    EXPECT_EQ(GetUserSetting("ClozeShowChinese", ""), "-1");
    EXPECT_EQ(GetUserSetting("ClozeMode", ""), "0");
    EXPECT_EQ(GetUserSetting("ClozeWordSrc", ""), "4");
    EXPECT_EQ(GetUserSetting("ClozeRandomDifficulty", ""), "2");
    form->close();
    pump(50);

    // A new dialog must show what the first one stored, including the source that OK filled in.
    auto* again = new ClozeSettingForm(*this);
    EXPECT_TRUE(again->rbShowChinese->isChecked());
    EXPECT_TRUE(again->rbRandom->isChecked());
    again->rbNoChinese->setChecked(true);
    again->rbBoth->setChecked(true);
    // Choosing one source has to clear the other, so the buttons act as one group.
    EXPECT_FALSE(again->rbRandom->isChecked());
    again->rbSelectMode->setChecked(true);
    again->cbDifficulty->setCurrentIndex(0);
    again->btOk_click();
    // Index 0, the easiest level, is handed over as 6, so a larger number means an easier
    // exercise.
    EXPECT_EQ(doCloze, (std::vector<int>{0, 1, 3, 6}));
    EXPECT_EQ(GetUserSetting("ClozeShowChinese", ""), "0");

    // Cancel changes nothing and starts nothing.
    doCloze.clear();
    auto* cancelled = new ClozeSettingForm(*this);
    cancelled->rbShowChinese->setChecked(true);
    cancelled->btCancel_Click();
    // The list was cleared above, so any start would have filled it again.
    EXPECT_TRUE(doCloze.empty());
    EXPECT_EQ(GetUserSetting("ClozeShowChinese", ""), "0");
}

}  // namespace
}  // namespace cloze::test
