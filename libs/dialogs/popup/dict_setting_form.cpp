/*
 * Builds the option dialog from a table whose rows join a check image and its label to a stored
 * key. The constructor creates the controls and then toggles on the boxes whose stored flag is
 * set; a press on a box or its label toggles it again. The selected state of the boxes is the only
 * copy of the edits until btOkClick reads them back, so closing by another button drops them.
 */
#include "dict_setting_form.h"

#include <QFrame>

#include "mini_main_form.h"
#include "popup_options.h"

namespace lexpad {
namespace {

// The box and label strings become object names, by which the constructor and btOkClick find the
// controls again, so a name changed here must change there too. The key names the stored setting.
struct Option {
    const char* box;
    const char* label;
    const char* caption;
    QPoint boxAt;
    QPoint labelAt;
    const char* key;
    const char* defaultValue;
};

// In the order OK writes them.
const Option kOptions[] = {
    {"ckAutoSnd", "lbAutoSnd", "单词自动发声", {49, 95}, {66, 96}, "AutoSnd", "1"},
    {"ckCloseSnd", "lbCloseSnd", "听单词发声", {70, 205}, {89, 206}, "CloseSnd", "0"},
    {"ckCloseDigest", "lbCloseDigest", "单词存入《Tamrik》笔记本", {70, 228}, {89, 229}, "CloseDigest", "0"},
    {"ckCloseMarkSave", "lbCloseMarkSave", "标记并保存生词", {70, 182}, {89, 183}, "CloseMarkSave", "0"},
    {"ckCloseSearch", "lbCloseSearch", "在其他软件中查找单词用法", {70, 250}, {89, 251}, "CloseSearch", "0"},
    {"ckCloseSaveMean", "lbCloseSaveMean", "保存自编释义", {70, 271}, {89, 272}, "CloseSaveMean", "0"},
    {"ckPositionFix", "lbPostionFix", "窗口位置固定", {160, 95}, {175, 96}, "PositionFix", "0"},
};

}  // namespace

TDictSettingForm::TDictSettingForm(TMiniMainForm* popup)
    : TBaseForm("TDictSettingForm", popup), popup_(popup) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8("小词典设置"));
    resize(301, 380);
    addCaptionLabel("Label3", QString::fromUtf8("Corvane英语"), {42, 9, 177, 16});
    addImageButton("btDlgClose", QString::fromUtf8("退出"), QString::fromUtf8("×"), {276, 8, 17, 17});
    addLabel("Label2", QString::fromUtf8("小词典设置"), {26, 40, 120, 16})
        ->setStyleSheet("font-weight: bold;");
    addLabel("Label1", QString::fromUtf8("进行以下操作之一后即自动关闭窗口："), {44, 159, 240, 16})
        ->setStyleSheet("font-weight: bold;");
    for (const Option& option : kOptions) {
        SkinImage* box = addCheckImage(option.box, {option.boxAt, QSize(14, 14)});
        QLabel* label =
            addLabel(option.label, QString::fromUtf8(option.caption), {option.labelAt, QSize(190, 17)});
        // Shrinks the label to its caption, so that the area that takes a press ends with the
        // text; the height is then set back to 17.
        label->adjustSize();
        label->resize(label->width(), 17);
        onPress(box, [this, box] { ToggleCheckImage(box); });
        onPress(label, [this, box] { ToggleCheckImage(box); });
    }
    auto* bevel = new QFrame(this);
    bevel->setObjectName("Bevel1");
    bevel->setGeometry(25, 321, 251, 2);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    addImageButton("btOk", QString::fromUtf8("确定"), QString::fromUtf8("确定"), {65, 335, 75, 22});
    addImageButton("btCancel", QString::fromUtf8("取消"), QString::fromUtf8("取消"), {162, 335, 75, 22});
    finishConstruction();
    LoadFormSkin("DictSettingForm");
    onClick("btOk", [this] { btOkClick(); });
    onClick("btCancel", [this] { close(); });
    onClick("btDlgClose", [this] { close(); });

    // Toggling serves as switching on only while the boxes are still unselected, so this loop must
    // run once, before the user can press anything.
    for (const Option& option : kOptions)
        if (readPopupFlag(option.key, option.defaultValue)) ToggleCheckImage(checkBox(option.box));
    // The save-meaning option is offered only where the host lets the pop-up save own meanings.
    const bool saveMeaning = popup_ && !popup_->findChild<SkinImage*>("btSaveMean")->isHidden();
    // Hidden, the box still carries the stored flag, and OK writes that flag back.
    checkBox("ckCloseSaveMean")->setVisible(saveMeaning);
    findChild<QLabel*>("lbCloseSaveMean")->setVisible(saveMeaning);
}

SkinImage* TDictSettingForm::checkBox(const QString& name) const {
    return findChild<SkinImage*>(name);
}

bool TDictSettingForm::isChecked(const QString& name) const {
    const SkinImage* box = checkBox(name);
    return box && box->isSelected();
}

// The open pop-up read its options when it was built, so the new values are put into its copy as
// well as into the stored settings. PositionFix has no field there, because PlaceAtWord reads it
// from the settings each time.
void TDictSettingForm::btOkClick() {
    if (popup_) {
        PopupOptions& options = popup_->options();
        options.autoSound = isChecked("ckAutoSnd");
        options.closeAfterSound = isChecked("ckCloseSnd");
        options.closeAfterDigest = isChecked("ckCloseDigest");
        options.closeAfterMarkSave = isChecked("ckCloseMarkSave");
        options.closeAfterSearch = isChecked("ckCloseSearch");
        options.closeAfterSaveMeaning = isChecked("ckCloseSaveMean");
    }
    for (const Option& option : kOptions) writePopupSetting(option.key, isChecked(option.box) ? "1" : "0");
    close();
}

}  // namespace lexpad
