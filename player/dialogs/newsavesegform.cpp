/*
 * Asks where an excerpt goes and, for the segments, under what name, then calls back the window
 * that opened the dialog. The radio group modes_ holds the choice, and the name box is visible
 * only while the segments are chosen. A confirmed choice is saved as SaveSegDest and preselected
 * next time. The sibling product must be installed for its choice to go through, which is tested
 * both on a press and on OK. Closing destroys modes_, so the choice has to be read before close().
 */
#include "player/dialogs/newsavesegform.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

#include "platform/ui/dialogs.h"
#include "platform/utf8_text.h"
#include "player/window/excerpts.h"
#include "ui/bindings/hxcomm2013.h"
#include "ui/core/comfunctions.h"
#include "ui/core/globals.h"
#include "ui/core/settings.h"
#include "ui/skin/groups.h"

namespace player {
namespace {

using platform::msg;

// Asked afresh on each call: an install path that is recorded but no longer exists as a folder
// counts as not installed.
bool pellowInstalled() {
    const QString folder = comFunctions::GetSentenceProductInstallPath();
    return !folder.isEmpty() && QFileInfo(folder).isDir();
}

}  // namespace

void showPellowMissing(QWidget* parent) {
    const QString gap = "\r\n\r\n";
    const QString message =
        msg("Corvane英语软件的独到之处在于不同软件之间能够互相结合互动,以达到最佳学习效果") + gap +
        msg("本功能将句子摘录到我公司的《Pellow》软件中，以便重点学习") + gap +
        msg("您现在没有安装《Pellow》，所以无法使用本功能") + gap + msg("要看看《Pellow》的介绍吗？");
    if (platform::ui::messageBox(message, vtrmain::g_szAppTitle, platform::ui::MessageButtons::YesNo,
                                 parent) == platform::ui::kAnswerYes)
        bindings::hxcomm::vcHtmlHelp(vtrmain::g_szHelpFile + "::htmlsrc/pellow.htm");
}

// soundless changes nothing but the caption of the second choice. The caller is kept by reference
// and must outlive the dialog.
NewSaveSegForm::NewSaveSegForm(ExcerptReceiver& caller, const QString& defaultName, bool soundless,
                               QWidget* parent)
    : SkinnedDialog(parent, "NewSaveSegForm"), caller_(caller) {
    setWindowTitle(msg("摘录句子"));
    auto* heading = new QLabel(msg("摘录句子"), this);
    heading->setStyleSheet("font-weight: bold;");
    heading->setGeometry(20, 36, 200, 22);
    const struct {
        const char* tag;
        QString caption;
    } modes[] = {{"Vazezuri", msg("摘录到软件自带“听力dov”")},
                 {"Pellow", soundless ? msg("摘录到《Pellow》软件(无声)") : msg("摘录到《Pellow》软件")}};
    // Rows are 28 pixels apart: images at 68 and 96, captions at 66 and 94. Image and caption of a
    // row carry the same index.
    for (int i = 0; i < 2; ++i) {
        auto* image = new SkinImage("ImgOpMode", modes[i].tag, SkinImage::Kind::Radio, this, i);
        image->resize(image->sizeHint());
        image->move(24, 68 + 28 * i);
        // A press on the caption counts as one on its image.
        auto* caption = new QLabel(modes[i].caption, this);
        caption->setObjectName("lbOpMode");
        caption->setProperty("Index", i);
        caption->setGeometry(48, 66 + 28 * i, 290, 22);
    }
    label1_ = new QLabel(msg("请给要摘录的这部分内容起个名字："), this);
    label1_->setObjectName("Label1");
    label1_->setGeometry(24, 128, 310, 22);
    teFileName = new QLineEdit(defaultName, this);
    teFileName->setObjectName("teFileName");
    teFileName->setGeometry(24, 152, 310, 26);
    addButton("btOk", msg("确定"), 150, 194, 88);
    addButton("btCancel", msg("取消"), 246, 194, 88);
    procedures().add(
        {{"btOk_click", [this] { btOk_click(); }}, {"btCancel_Click", [this] { btCancel_Click(); }}});
    loadSkin(356, 236);
    comFunctions::CenterForm(this);
    // The group is built after the images, which it collects by their name ImgOpMode.
    modes_ = std::make_unique<CRadioGroup>();
    modes_->InitInterface("NewSaveSegForm");
    modes_->AddRadioButtons(this, "ImgOpMode");
    modes_->setOnSelected([this](const QString& tag) { ImgOpMode_MouseDown(tag); });
    // A missing or unknown setting means the segments. The installation is not tested here, so a
    // remembered choice can be preselected after the product is gone; btOk_click() tests it again.
    const bool toPellow = GetUserSetting("SaveSegDest", "Vazezuri") == "Pellow";
    modes_->SelectButton(toPellow ? "Pellow" : "Vazezuri");
    showNameBox(!toPellow);
    // The suggested name is selected whole, so typing replaces it.
    teFileName->selectAll();
}

// Defined here because the header only forward-declares CRadioGroup, and unique_ptr needs the
// complete type to delete it.
NewSaveSegForm::~NewSaveSegForm() = default;

void NewSaveSegForm::closeEvent(QCloseEvent* event) {
    // From here on selected() answers "Vazezuri" and ImgOpMode_MouseDown() returns at once.
    modes_.reset();
    SkinnedDialog::closeEvent(event);
}

void NewSaveSegForm::showNameBox(bool shown) {
    label1_->setVisible(shown);
    teFileName->setVisible(shown);
}

QString NewSaveSegForm::selected() const {
    return modes_ && modes_->IsSelected("Pellow") ? "Pellow" : "Vazezuri";
}

void NewSaveSegForm::ImgOpMode_MouseDown(const QString& tag) {
    if (!modes_) return;
    if (tag == "Pellow" && !pellowInstalled()) {
        // The choice stays with the segments.
        modes_->SelectButton("Vazezuri");
        showPellowMissing(this);
        return;
    }
    const bool toPellow = tag == "Pellow";
    modes_->SelectButton(toPellow ? "Pellow" : "Vazezuri");
    showNameBox(!toPellow);
    if (!toPellow) teFileName->setFocus();
}

void NewSaveSegForm::btOk_click() {
    const QString name = teFileName->text().trimmed();
    // Read before close(), after which the answer would be "Vazezuri" whatever was chosen.
    const bool toPellow = selected() == "Pellow";
    if (!toPellow) {
        if (name.isEmpty()) {
            platform::ui::messageBox(msg("您还没有给摘录段起名字"), vtrmain::g_szAppTitle,
                                     platform::ui::MessageButtons::Ok, this);
            return;
        }
        // The name becomes one file in the segment folder.
        if (!isPlainExcerptName(name)) {
            platform::ui::messageBox(msg("摘录段的名字不能含有 / \\ 等符号，也不能太长，请换一个名字。"),
                                     vtrmain::g_szAppTitle, platform::ui::MessageButtons::Ok, this);
            return;
        }
    }
    // This dialog is closed by the time the message about the missing product may appear, so the
    // message stands over the parent instead.
    QWidget* owner = parentWidget();
    close();
    // The setting is written only for a choice that is carried out; Cancel and a missing product
    // leave the old one.
    if (!toPellow) {
        SaveUserSetting("SaveSegDest", "Vazezuri");
        caller_.DigestSeg(name);
    } else if (pellowInstalled()) {
        SaveUserSetting("SaveSegDest", "Pellow");
        caller_.DigestToPellow();
    } else {
        showPellowMissing(owner);
    }
}

}  // namespace player
