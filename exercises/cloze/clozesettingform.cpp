/*
 * Asks how the cloze exercise should run and then starts it. The constructor builds three boxes of
 * option buttons and a difficulty list and sets them from the stored choices. btOk_click() reads
 * them back, saves them, closes the dialog and hands them to the host, which therefore has to
 * outlive the dialog.
 */
#include "exercises/cloze/clozesettingform.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "exercises/cloze/cloze_launch.h"
#include "exercises/cloze/cloze_options.h"
#include "platform/utf8_text.h"
#include "ui/core/comfunctions.h"

namespace {

using platform::msg;

}  // namespace

ClozeSettingForm::ClozeSettingForm(cloze::ClozeHost& host)
    : SkinnedDialog(nullptr, "ClozeSettingForm"), host_(host) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    auto* heading = new QLabel(msg("完型填空设置"), this);
    heading->setObjectName("lbBookName");
    heading->setStyleSheet("font-weight: bold;");
    heading->setGeometry(20, 38, 300, 22);

    // One box of option buttons; the buttons of a box exclude each other and may all be clear.
    auto box = [this](const char* title, int y, int height) {
        auto* group = new QGroupBox(msg(title), this);
        group->setGeometry(20, y, 320, height);
        return group;
    };
    // The group box is the button's parent, and Qt lets radio buttons exclude each other only
    // among those with the same parent, so the Chinese and mode boxes do not clear one another.
    auto option = [](QGroupBox* group, const char* name, const char* caption, int x, int y) {
        auto* button = new QRadioButton(msg(caption), group);
        button->setObjectName(name);
        button->move(x, y);
        button->adjustSize();
        return button;
    };
    QGroupBox* chinese = box("是否显示中文", 66, 52);
    rbShowChinese = option(chinese, "rbShowChinese", "是", 16, 22);
    rbNoChinese = option(chinese, "rbNoChinese", "否", 120, 22);
    QGroupBox* mode = box("做题模式", 124, 52);
    rbSpellMode = option(mode, "rbSpellMode", "拼写单词", 16, 22);
    rbSelectMode = option(mode, "rbSelectMode", "选择单词", 120, 22);
    QGroupBox* source = box("待填单词来源", 182, 130);
    rbNewWordsOnly = option(source, "rbNewWordsOnly", "只需填写生词", 16, 22);
    rbKeyWordsOnly = option(source, "rbKeyWordsOnly", "只需填写关键词", 16, 48);
    rbBoth = option(source, "rbBoth", "生词和关键词都要填", 16, 74);
    rbRandom = option(source, "rbRandom", "随机填词，难度", 16, 100);
    // Qt's exclusive buttons cannot all be clear, which a stored source outside 1 to 4 needs.
    auto* sources = new QButtonGroup(this);
    sources->setExclusive(false);
    const QList<QRadioButton*> sourceButtons = {rbNewWordsOnly, rbKeyWordsOnly, rbBoth, rbRandom};
    for (QRadioButton* b : sourceButtons) {
        b->setAutoExclusive(false);
        sources->addButton(b);
        // Replaces the exclusion switched off above: a button going on clears the other three.
        // Each of those then reports off and returns at once, so the calls do not go round in
        // circles. The list is captured by value because the local one is gone once the
        // constructor ends.
        connect(b, &QRadioButton::toggled, this, [b, sourceButtons](bool on) {
            if (!on) return;
            for (QRadioButton* other : sourceButtons)
                if (other != b) other->setChecked(false);
        });
    }
    cbDifficulty = new QComboBox(source);
    cbDifficulty->setObjectName("cbDifficulty");
    cbDifficulty->setGeometry(150, 96, 70, 24);
    cbDifficulty->addItems({msg("易"), msg("中"), msg("难")});

    addButton("btOk", msg("确定"), 150, 326, 86);
    addButton("btCancel", msg("取消"), 254, 326, 86);
    setWindowTitle(msg("完型填空设置"));
    procedures().add(
        {{"btOk_click", [this] { btOk_click(); }}, {"btCancel_Click", [this] { btCancel_Click(); }}});
    loadSkin(360, 370);
    comFunctions::CenterForm(this);

    const cloze::ClozeChoices choices = cloze::loadClozeChoices();
    (choices.showChinese ? rbShowChinese : rbNoChinese)->setChecked(true);
    (choices.chooseMode ? rbSelectMode : rbSpellMode)->setChecked(true);
    // Sources count from 1 and the list from 0, so source 3 checks entry 2, rbBoth. The order of
    // sourceButtons has to match the constants; a value outside the range leaves the four clear.
    if (choices.wordSource >= cloze::kNewWordsOnly && choices.wordSource <= cloze::kRandomWords)
        sourceButtons[choices.wordSource - 1]->setChecked(true);
    cbDifficulty->setCurrentIndex(choices.difficultyIndex);
}

void ClozeSettingForm::btOk_click() {
    cloze::ClozeChoices c;
    c.showChinese = rbShowChinese->isChecked();
    c.chooseMode = !rbSpellMode->isChecked();
    // With all four buttons clear, the last case applies and the source is saved as random words.
    c.wordSource = rbNewWordsOnly->isChecked()   ? cloze::kNewWordsOnly
                   : rbKeyWordsOnly->isChecked() ? cloze::kKeyWordsOnly
                   : rbBoth->isChecked()         ? cloze::kBothKinds
                                                 : cloze::kRandomWords;
    // Saved and passed on whichever source is chosen, so the setting survives a round without
    // random words.
    c.difficultyIndex = cbDifficulty->currentIndex();
    cloze::saveClozeChoices(c);
    // The host and the choices are held in locals, so nothing after close() reads the dialog,
    // which deletes itself on closing. It closes first because, being application modal, it would
    // block input to the program's other windows.
    cloze::ClozeHost& host = host_;
    close();
    // The flags become numbers here; ClozeForm::LoadHtml() tests its two for non-zero only, so -1
    // and 1 both count as yes.
    host.DoCloze(c.showChinese ? -1 : 0, c.chooseMode ? 1 : 0, c.wordSource,
                 cloze::difficultyOf(c.difficultyIndex));
}
