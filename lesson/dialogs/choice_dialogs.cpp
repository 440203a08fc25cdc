/*
 * Builds three small skinned dialogs on a shared base and passes the picked option's tag to the
 * host window. Each constructor lays out its options and buttons, registers its click procedures
 * by name, then calls finish() and preselects an option. The print and recitation dialogs close
 * before calling the host, while the search dialog stays open so the same search can be repeated.
 * Without a host a click on OK or search calls nobody.
 */
#include "lesson/dialogs/choice_dialogs.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "platform/ui/dialogs.h"
#include "platform/utf8_text.h"
#include "ui/core/comfunctions.h"
#include "ui/core/globals.h"
#include "ui/core/settings.h"
#include "ui/skin/groups.h"

namespace lessondialogs {

namespace {

using platform::msg;

constexpr int kOptionHeight = 28;

}  // namespace

// An empty heading gives the window the application title and leaves out the bold title label, so
// the caller can use that space.
ChoiceDialog::ChoiceDialog(QWidget* parent, const QString& skinFolder, const QString& heading)
    : SkinnedDialog(parent, skinFolder) {
    procedures().add("btCancel_Click", [this] { btCancel_Click(); });
    setWindowTitle(heading.isEmpty() ? vtrmain::g_szAppTitle : heading);
    if (heading.isEmpty()) return;
    auto* title = new QLabel(heading, this);
    title->setObjectName("lbTitle");
    title->setStyleSheet("font-weight: bold;");
    title->setGeometry(20, 38, 220, 22);
}

// Each label shares its image's number through the "Index" property, and its name comes from the
// group: "ImgOpPrintMode" gives "lbOpPrintMode". Rows are 28 apart, so two options from y 70 have
// their labels at 72 and 100 and their images at 74 and 102.
void ChoiceDialog::addOptions(const QString& groupName, const std::vector<Option>& options, int x, int y) {
    int index = 0;
    for (const Option& option : options) {
        auto* image = new SkinImage(groupName, option.tag, SkinImage::Kind::Radio, this, index);
        image->resize(16, 16);
        image->move(x, y + 4);
        auto* label = new QLabel(msg(option.label), this);
        label->setObjectName("lb" + groupName.mid(3));
        label->setProperty("Index", index);
        label->move(x + 22, y + 2);
        label->adjustSize();
        y += kOptionHeight;
        ++index;
    }
}

// Must run after addOptions, so that the images exist when the group is registered, and before
// options(), which dereferences the group made here.
void ChoiceDialog::finish(int width, int height, const QString& groupName) {
    loadSkin(width, height);
    options_ = std::make_unique<CRadioGroup>();
    options_->InitInterface(objectName());
    options_->AddRadioButtons(this, groupName);
    comFunctions::CenterForm(this);
}

// Gives an empty string while finish() has not yet made the group.
QString ChoiceDialog::selectedTag() const {
    return options_ ? options_->GetSelectedTag() : QString();
}

// --- Print ------------------------------------------------------------------------

PrintModeForm::PrintModeForm(QWidget* parent) : ChoiceDialog(parent, "PrintModeForm", msg("打印文章")) {
    addOptions("ImgOpPrintMode", {{"rbEnglish", "打印英文"}, {"rbChinese", "打印中文"}}, 40, 70);
    addButton("btOk", msg("确定"), 40, 140, 80);
    addButton("btCancel", msg("取消"), 140, 140, 80);
    procedures().add("btOk_click", [this] { btOk_click(); });
    finish(260, 184, "ImgOpPrintMode");
    options().SelectButton("rbEnglish");
}

void PrintModeForm::btOk_click() {
    // Tag and host are copied before close(), so the call to the host touches no member even if
    // closing destroys the dialog.
    const QString tag = selectedTag();
    PlayerDialogHost* host = host_;
    close();
    if (host) host->PrintDoc(tag);
}

// --- Search -----------------------------------------------------------------------

SearchForm::SearchForm(QWidget* parent) : ChoiceDialog(parent, "SearchForm", QString()) {
    auto* prompt = new QLabel(msg("要查的文字："), this);
    prompt->setGeometry(20, 42, 100, 22);
    teSearch = new QLineEdit(this);
    teSearch->setObjectName("teSearch");
    teSearch->setGeometry(110, 40, 200, 26);
    addOptions("ImgOpMode", {{"English", "查找原文"}, {"Chinese", "查找译文"}}, 20, 76);
    auto* box = new SkinImage("ImgCheckbox", "WholeWord", SkinImage::Kind::CheckBox, this, 0);
    box->resize(16, 16);
    // Lines up with the first option row: images sit 4 and labels 2 below its y of 76.
    box->move(150, 80);
    auto* boxLabel = new QLabel(msg("整词匹配"), this);
    boxLabel->setObjectName("lbCheckbox");
    boxLabel->setProperty("Index", 0);
    boxLabel->move(172, 78);
    boxLabel->adjustSize();
    auto* hint = new QLabel(msg("再次点击查找按钮，可以继续查找下一处。"), this);
    hint->setGeometry(20, 134, 300, 22);
    addButton("btSearch", msg("查找"), 130, 164, 80);
    addButton("btCancel", msg("取消"), 230, 164, 80);
    procedures().add("btSearch_click", [this] { btSearch_click(); });
    finish(330, 206, "ImgOpMode");
    options().SelectButton("English");
    teSearch->setFocus();
}

void SearchForm::HideSearchMode() {
    options().HideAll();
}

// Text of blanks alone counts as empty and only brings up the message. The whole-word flag goes to
// the host as -1 or 0.
void SearchForm::btSearch_click() {
    const QString text = teSearch->text().trimmed();
    if (text.isEmpty()) {
        platform::ui::messageBox(msg("您还没有输入要查的文字"), vtrmain::g_szAppTitle,
                                 platform::ui::MessageButtons::Ok, this);
        return;
    }
    if (host_) host_->SearchWord(selectedTag(), text, checkboxes().IsSelected("WholeWord") ? -1 : 0);
}

// Enter on either part of the keyboard searches and Escape closes; other keys go on to the base
// class.
void SearchForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return btSearch_click();
    if (event->key() == Qt::Key_Escape) return btCancel_Click();
    ChoiceDialog::keyPressEvent(event);
}

// --- Recitation mode ----------------------------------------------------------------

ReciteModeForm::ReciteModeForm(QWidget* parent) : ChoiceDialog(parent, "ReciteModeForm", msg("背诵模式")) {
    addOptions("ImgOpReciteMode", {{"rbThink", "文章默想模式"}, {"rbShuffle", "单句组合模式"}}, 40, 70);
    addButton("btOk", msg("确定"), 40, 140, 80);
    addButton("btCancel", msg("取消"), 140, 140, 80);
    procedures().add("btOk_click", [this] { btOk_click(); });
    finish(260, 184, "ImgOpReciteMode");
    // A stored value other than "rbThink" selects "rbShuffle"; "rbThink" is the fallback passed
    // for the setting.
    options().SelectButton(GetUserSetting("ReciteMode", "rbThink") == "rbThink" ? "rbThink" : "rbShuffle");
}

void ReciteModeForm::btOk_click() {
    const QString tag = selectedTag();
    // Saved even without a host; cancelling leaves the stored mode as it was.
    SaveUserSetting("ReciteMode", tag);
    PlayerDialogHost* host = host_;
    close();
    if (host) host->ToRecite(tag);
}

}  // namespace lessondialogs
