/*
 * Lets the user choose how long a sentence stays, as a fixed time or as a multiple of its sound's
 * length. Loading fills both scroll bars from the settings of one kind of display, and SelectMode
 * then shows the bar that belongs to the mode. Moving a bar rewrites the value label through its
 * valueChanged signal. OK hands the choice to the caller's result pointers and stores it under the
 * same keys; other ways of closing report a cancelled mode through closeEvent.
 */
#include "browse_setting_form.h"

#include <QCloseEvent>
#include <QFrame>

#include <climits>

#include "library_state.h"
#include "settings_store.h"
#include "skin_pictures.h"

namespace lexpad {
namespace {

// The settings names of one kind of display. The value under "fixed" is in milliseconds although
// its name says seconds, and the one under "multiple" counts half steps, so "3" means 1.5 times
// the sound.
struct IntervalKeys {
    const char* mode;
    const char* fixed;
    const char* multiple;
    const char* multipleDefault;
};

IntervalKeys keysOf(int kind) {
    // Any kind other than the summary uses the browse keys.
    if (kind == kSummaryInterval)
        return {"SummaryIntervalMode", "SummaryIntervalInSecond", "SummaryIntervalInTimes", "4"};
    return {"BrowseIntervalMode", "BrowseIntervalInSecond", "BrowseIntervalInTimes", "3"};
}

// A stored whole number within low..high, else the fallback.
int readWhole(const char* key, const char* defaultValue, int low, int high, int fallback) {
    const std::string text = ReadVbSetting(libraryState().applicationName, "User", key, defaultValue);
    bool ok = false;
    // Text that is no whole number, such as "2.5", leaves ok false and so ends in the fallback, as
    // does a number outside the limits.
    const int value = QString::fromStdString(text).trimmed().toInt(&ok);
    return ok && value >= low && value <= high ? value : fallback;
}

void writeUser(const char* key, int value) {
    WriteVbSetting(libraryState().applicationName, "User", key, std::to_string(value));
}

}  // namespace

// Expects a time of 0 or more. 1249 gives 1000, 1250 and 1750 both give 1500, and 1751 gives 2000.
// At the top of the bar 59800 gives 60000, so rounding does not leave its range.
int RoundToHalfSecond(int ms) {
    const int seconds = ms / 1000 * 1000;
    const int rest = ms % 1000;
    if (rest < 250) return seconds;
    if (rest > 750) return seconds + 1000;
    return seconds + 500;
}

TBrowseSettingForm::TBrowseSettingForm(QWidget* owner) : TBaseForm("TBrowseSettingForm", owner) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8("设定句子停留时间"));
    resize(301, 266);
    addCaptionLabel("Label3", QString::fromUtf8("Corvane英语"), {42, 9, 177, 16});
    addImageButton("btDlgClose", QString::fromUtf8("退出"), QString::fromUtf8("×"), {276, 8, 17, 17});
    addLabel("Label1", QString::fromUtf8("设定句子停留时间"), {26, 44, 200, 16})
        ->setStyleSheet("font-weight: bold;");
    rbFix_ = addRadioImage("rbFix", {50, 80, 14, 14});
    QLabel* lbFix = addLabel("lbFix", QString::fromUtf8("固定长短"), {70, 79, 80, 17});
    rbAuto_ = addRadioImage("rbAuto", {160, 80, 14, 14});
    QLabel* lbAuto = addLabel("lbAuto", QString::fromUtf8("自动调节"), {180, 79, 80, 17});
    addLabel("lb", QString::fromUtf8("句子停留时间为"), {30, 122, 100, 17});
    pnInterval_ = addLabel("pnInterval", QString(), {132, 118, 50, 24});
    pnInterval_->setFrameShape(QFrame::Panel);
    pnInterval_->setFrameShadow(QFrame::Sunken);
    pnInterval_->setAlignment(Qt::AlignCenter);
    pnInterval_->setStyleSheet("font-weight: bold; background: white;");
    lbUnit_ = addLabel("lbUnit", QString(), {188, 122, 110, 17});

    hsIntervalFix_ = new QScrollBar(Qt::Horizontal, this);
    hsIntervalFix_->setObjectName("hsIntervalFix");
    hsIntervalFix_->setGeometry(30, 160, 241, 17);
    // The fixed bar counts milliseconds: an arrow moves half a second, a page five seconds.
    // Dragging can stop at any value between, which is why readers of the bar round it.
    hsIntervalFix_->setRange(0, 60000);
    hsIntervalFix_->setSingleStep(500);
    hsIntervalFix_->setPageStep(5000);
    hsIntervalAuto_ = new QScrollBar(Qt::Horizontal, this);
    hsIntervalAuto_->setObjectName("hsIntervalAuto");
    // Both bars take the same place; SelectMode shows one and hides the other.
    hsIntervalAuto_->setGeometry(30, 160, 241, 17);
    // Counts half steps, so 20 stands for ten times the sound's length.
    hsIntervalAuto_->setRange(0, 20);
    hsIntervalAuto_->setSingleStep(1);
    hsIntervalAuto_->setPageStep(4);
    connect(hsIntervalFix_, &QScrollBar::valueChanged, this, [this] { showFixed(); });
    connect(hsIntervalAuto_, &QScrollBar::valueChanged, this, [this] { showMultiple(); });

    addImageButton("btOk", QString::fromUtf8("确定"), QString::fromUtf8("确定"), {55, 215, 75, 22});
    addImageButton("btCancel", QString::fromUtf8("取消"), QString::fromUtf8("取消"), {170, 215, 75, 22});
    // Comes after the image controls are made, because it collects the "bt" images that exist at
    // this moment.
    finishConstruction();
    LoadFormSkin("BrowseSettingForm");
    radio_ = std::make_unique<CImageRadioGroup>(pictureFolder(), commonSkinFolder());
    radio_->Add(rbFix_, lbFix);
    radio_->Add(rbAuto_, lbAuto);
    radio_->setPressHandler([this](SkinImage* image) {
        // A press on either radio image arrives here; the mode follows from which of the two it
        // was.
        radio_->Select(image);
        SelectMode(image == rbAuto_ ? kIntervalMultiple : kIntervalFixed);
    });
    onClick("btOk", [this] { btOkClick(); });
    onClick("btCancel", [this] { btCancelClick(); });
    onClick("btDlgClose", [this] { btCancelClick(); });
    // Stays last: it ends in SelectMode, which needs the radio group, both bars and the labels. A
    // caller wanting another kind calls LoadIntervalSettings again before showing the form.
    LoadIntervalSettings(kBrowseInterval);
}

void TBrowseSettingForm::LoadIntervalSettings(int kind) {
    kind_ = kind;
    const IntervalKeys keys = keysOf(kind);
    // The limits span all of int, so just text that is no number falls back to the fixed mode.
    // SelectMode then treats every number other than 1 as the multiple mode.
    const int mode = readWhole(keys.mode, "1", INT_MIN, INT_MAX, kIntervalFixed);
    hsIntervalFix_->setValue(readWhole(keys.fixed, "5000", 0, 60000, 5000));
    hsIntervalAuto_->setValue(readWhole(keys.multiple, keys.multipleDefault, 0, 20, 3));
    // Runs after both setValue calls, since a changed value fires showFixed or showMultiple and
    // either may leave its own text in the shared labels. SelectMode puts back the texts of the
    // mode in force.
    SelectMode(mode);
}

void TBrowseSettingForm::SelectMode(int mode) {
    const bool fixed = mode == kIntervalFixed;
    radio_->Select(fixed ? rbFix_ : rbAuto_);
    hsIntervalFix_->setVisible(fixed);
    hsIntervalAuto_->setVisible(!fixed);
    if (fixed) {
        lbUnit_->setText(QString::fromUtf8("秒"));
        pnInterval_->setText(QString::number(hsIntervalFix_->value() * 0.001));
    } else {
        showMultiple();
    }
}

void TBrowseSettingForm::showFixed() {
    pnInterval_->setText(QString::number(RoundToHalfSecond(hsIntervalFix_->value()) * 0.001));
}

void TBrowseSettingForm::showMultiple() {
    lbUnit_->setText(QString::fromUtf8("倍句子语音长度"));
    // Half steps become the multiple: 3 on the bar shows 1.5.
    pnInterval_->setText(QString::number(hsIntervalAuto_->value() * 0.5));
}

void TBrowseSettingForm::btOkClick() {
    const IntervalKeys keys = keysOf(kind_);
    if (radio_->selectedImage() == rbFix_) {
        // The rounded time is what the caller gets and what is stored: a bar at 5300 gives 5500 in
        // both places.
        const int ms = RoundToHalfSecond(hsIntervalFix_->value());
        if (FModeResult) *FModeResult = kIntervalFixed;
        if (FValueResult) *FValueResult = ms;
        writeUser(keys.mode, kIntervalFixed);
        writeUser(keys.fixed, ms);
    } else {
        const int halves = hsIntervalAuto_->value();
        if (FModeResult) *FModeResult = kIntervalMultiple;
        // The caller receives the multiple itself, the settings keep the half steps: 3 on the bar
        // hands over 1.5 and stores "3", which is the form LoadIntervalSettings reads back.
        if (FValueResult) *FValueResult = halves * 0.5;
        writeUser(keys.mode, kIntervalMultiple);
        writeUser(keys.multiple, halves);
    }
    // Must be set before done(), which closes the window at once; closeEvent would otherwise
    // overwrite the mode just handed over with kIntervalCancelled.
    accepted_ = true;
    done(1);
}

void TBrowseSettingForm::btCancelClick() {
    // The cancelled mode is reported by closeEvent, so closing the window by other means has the
    // same effect on the caller's mode.
    done(2);
}

void TBrowseSettingForm::closeEvent(QCloseEvent* event) {
    // Closed in any way but OK: cancelled, nothing stored.
    if (!accepted_ && FModeResult) *FModeResult = kIntervalCancelled;
    TBaseForm::closeEvent(event);
}

}  // namespace lexpad
