/*
 * Builds the two dictation dialogs in code: a constructor creates and places the widgets, loads
 * the skin, hooks up the buttons and last copies the stored settings into the controls. The mode
 * dialog works from tables that tie a widget name to a mode number or an option field, so the same
 * rows fill the controls and read them back on OK. Both dialogs write their outcome through a
 * reference to a variable of the caller, which therefore has to outlive the window. Cancel and the
 * close button only close it.
 */
#include "spell_option_forms.h"

#include "practice_settings.h"

namespace lexpad {

namespace {
// One radio button: the object names of its picture and text, and the mode number stored when it
// is chosen. A row's place in the table is its index in the radio group; mode and y follow orders
// of their own.
struct ModeRadio {
    const char* image;
    const char* label;
    const char* caption;
    int mode;
    int y;
};
// In the order they join the group.
const ModeRadio kRadios[] = {
    {"rbKeywords", "lbKeywords", "只填写关键词", 1, 100},
    {"rbWhole", "lbWhole", "填写整个句子", 3, 150},
    {"rbNewWords", "lbNewWords", "只填写生词", 2, 125},
    {"rbMarkWords", "lbMarkWords", "填写生词和关键词", 0, 75},
    {"rbRandom", "lbRandom", "随机填写,难度", 4, 175},
};

// One tick box. field is a pointer to member, so a single loop can read or write whichever option
// the row names; a row with a null field must not be used with options_.*field.
struct Check {
    const char* box;
    const char* label;
    const char* caption;
    int SpellOptions::*field;
    int y;
};
// CaseMatter has y 0 because the constructor hides its box. As it stays in the table, its value is
// still loaded into the hidden box and written back on OK.
const Check kChecks[] = {
    {"ckFirstOnly", "lbFirstOnly", "顺序填写时单词只需输第一个字母", &SpellOptions::FirstOnly, 215},
    {"ckAutoIncDegree", "lbAutoIncDegree", "不会的句子陌生度自动增加", &SpellOptions::AutoIncDegree, 238},
    {"ckCaseMatter", "lbCaseMatter", "区分大小写", &SpellOptions::CaseMatter, 0},
    {"ckUnderlineHint", "lbUnderlineHint", "待填单词以下划横线显示", &SpellOptions::UnderlineHint, 261},
    {"ckWordDoneHint", "lbWordDoneHint", "单词完成时自动显示其词义", &SpellOptions::WordDoneHint, 284},
    {"ckWrongOnly", "lbWrongOnly", "重做时只填写不会的单词", &SpellOptions::RepeatWrongOnly, 307},
};
}  // namespace

TSpellModeForm::TSpellModeForm(SpellOptions& options, bool showDegreeOption, std::function<void()> afterOk)
    : TBaseForm("TSpellModeForm"), options_(options), afterOk_(std::move(afterOk)) {
    // Qt deletes the form once it has closed, so it has to be created with new and not on the
    // stack.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8("听写和完形填空设置"));
    resize(360, 440);
    addCaptionLabel("lbTitle", QString::fromUtf8("Corvane英语"), {42, 9, 177, 16});
    addImageButton("btDlgClose", QString::fromUtf8("退出"), QString::fromUtf8("×"), {335, 8, 17, 17});
    addLabel("lbHeading", QString::fromUtf8("听写和完形填空设置"), {26, 44, 200, 18})
        ->setStyleSheet("font-weight: bold;");
    radios_ = std::make_unique<CImageRadioGroup>(pictureFolder(), QString());
    for (const ModeRadio& r : kRadios) {
        SkinImage* image = addRadioImage(r.image, {40, r.y + 2, 14, 14});
        QLabel* label = addLabel(r.label, QString::fromUtf8(r.caption), {58, r.y, 120, 18});
        label->adjustSize();
        // The order of the Add calls has to match kRadios, since btOkClick uses the group's
        // selected index as an index into that table.
        radios_->Add(image, label);
    }
    difficulty_ = new QComboBox(this);
    difficulty_->setObjectName("cbDifficulty");
    difficulty_->addItems({QString::fromUtf8("易"), QString::fromUtf8("中"), QString::fromUtf8("难")});
    difficulty_->setGeometry(170, 173, 60, 22);
    // These rows have no field: the two sound options are loaded and stored by box name, outside
    // the table loops.
    const Check kSounds[] = {
        {"ckFinishAutoSnd", "lbFinishAutoSnd", "句子完成后自动再朗读一次", nullptr, 330},
        {"ckWordDoneSnd", "lbWordDoneSnd", "单词自动发音", nullptr, 353},
    };
    for (const Check& c : kChecks) {
        SkinImage* box = addCheckImage(c.box, {40, c.y + 2, 14, 14});
        QLabel* label = addLabel(c.label, QString::fromUtf8(c.caption), {58, c.y, 260, 18});
        label->adjustSize();
        // Picture and text both toggle the same box, so a click on the caption works too.
        onPress(box, [this, box] { ToggleCheckImage(box); });
        onPress(label, [this, box] { ToggleCheckImage(box); });
        if (c.field == &SpellOptions::CaseMatter) box->hide(), label->hide();
        // Hiding does not drop the option: the box still takes the stored value and gives it back
        // on OK.
        if (c.field == &SpellOptions::AutoIncDegree && !showDegreeOption) box->hide(), label->hide();
    }
    for (const Check& c : kSounds) {
        SkinImage* box = addCheckImage(c.box, {40, c.y + 2, 14, 14});
        QLabel* label = addLabel(c.label, QString::fromUtf8(c.caption), {58, c.y, 260, 18});
        label->adjustSize();
        onPress(box, [this, box] { ToggleCheckImage(box); });
        onPress(label, [this, box] { ToggleCheckImage(box); });
    }
    addImageButton("btOk", QString::fromUtf8("确定"), QString::fromUtf8("确定"), {90, 395, 75, 24});
    addImageButton("btCancel", QString::fromUtf8("取消"), QString::fromUtf8("取消"), {190, 395, 75, 24});
    finishConstruction();
    LoadFormSkin("SpellModeForm");
    onClick("btOk", [this] { btOkClick(); });
    onClick("btCancel", [this] { close(); });
    onClick("btDlgClose", [this] { close(); });

    int selected = 3;  // marked words
    // Rows and modes are numbered differently, so the row is searched for: mode 3 is found in row
    // 1. A mode of 9 matches no row and leaves row 3, whose mode is 0.
    for (int i = 0; i < 5; ++i)
        if (kRadios[i].mode == options_.SpellMode) selected = i;
    // Brings the stored number in line with that fallback. This changes the caller's options at
    // once, even before OK is pressed.
    if (options_.SpellMode < 0 || options_.SpellMode > 4) options_.SpellMode = 0;
    radios_->Select(findChild<SkinImage*>(kRadios[selected].image));
    difficulty_->setCurrentIndex(clampDifficulty(options_.RandomDifficulty));
    // ToggleCheckImage flips a box and does not set it, so this relies on boxes that start
    // unticked and are flipped once.
    for (const Check& c : kChecks)
        if (options_.*c.field) ToggleCheckImage(findChild<SkinImage*>(c.box));
    if (options_.WordDoneSnd) ToggleCheckImage(findChild<SkinImage*>("ckWordDoneSnd"));
    if (options_.FinishAutoSnd) ToggleCheckImage(findChild<SkinImage*>("ckFinishAutoSnd"));
}

// A name without a matching picture counts as not ticked.
bool TSpellModeForm::ticked(const char* box) const {
    const SkinImage* image = findChild<SkinImage*>(box);
    return image && image->isSelected();
}

void TSpellModeForm::btOkClick() {
    const int index = radios_->selectedIndex();
    // With nothing selected the index is negative and mode 4 is stored; otherwise the row decides,
    // so index 1 stores mode 3.
    options_.SpellMode = index >= 0 ? kRadios[index].mode : 4;
    options_.RandomDifficulty = difficulty_->currentIndex();
    for (const Check& c : kChecks) options_.*c.field = ticked(c.box) ? 1 : 0;
    options_.WordDoneSnd = ticked("ckWordDoneSnd");
    options_.FinishAutoSnd = ticked("ckFinishAutoSnd");
    saveDictationOptions(options_);
    close();
    // Runs last, when the options are already written and saved. The form still exists here,
    // because close() only schedules its deletion.
    if (afterOk_) afterOk_();
}

TSpellIntervalForm::TSpellIntervalForm(int& result, QWidget* owner)
    : TBaseForm("TSpellIntervalForm", owner), result_(result) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8("听写设置"));
    resize(301, 170);
    addCaptionLabel("lbTitle", QString::fromUtf8("Corvane英语"), {42, 9, 177, 16});
    addImageButton("btDlgClose", QString::fromUtf8("退出"), QString::fromUtf8("×"), {276, 8, 17, 17});
    label_ = addLabel("lbInterval", "", {26, 50, 250, 18});
    bar_ = new QScrollBar(Qt::Horizontal, this);
    bar_->setObjectName("hsInterval");
    bar_->setGeometry(26, 80, 250, 18);
    bar_->setRange(0, 60);
    bar_->setPageStep(5);
    bar_->setSingleStep(1);
    addImageButton("btOk", QString::fromUtf8("确定"), QString::fromUtf8("确定"), {55, 125, 75, 24});
    addImageButton("btCancel", QString::fromUtf8("取消"), QString::fromUtf8("取消"), {160, 125, 75, 24});
    finishConstruction();
    LoadFormSkin("SpellIntervalForm");
    onClick("btOk", [this] { btOkClick(); });
    onClick("btCancel", [this] { close(); });
    onClick("btDlgClose", [this] { close(); });
    const int stored = readPracticeNumber("SpellReadInterval", 0);
    // A stored value outside the bar's range becomes 0, not the nearest limit: 75 gives 0, whereas
    // the scroll bar itself would have cut it to 60.
    bar_->setValue(stored >= 0 && stored <= 60 ? stored : 0);
    // Needed for the first text: the signal is not connected yet, and setting a bar that stands at
    // 0 to 0 would emit nothing.
    showValue();
    connect(bar_, &QScrollBar::valueChanged, this, [this] { showValue(); });
}

void TSpellIntervalForm::showValue() {
    label_->setText(QString::fromUtf8("两遍朗读之间的时间间隔：") + QString::number(bar_->value()) +
                    QString::fromUtf8("秒"));
}

void TSpellIntervalForm::btOkClick() {
    // The only place that writes the caller's variable; the number is not stored in the practice
    // settings here.
    result_ = bar_->value();
    close();
}

}  // namespace lexpad
