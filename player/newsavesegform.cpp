/*
 * Lets the learner name an excerpt and choose its destination, then calls back the window that
 * opened the dialog. The two radio buttons hold the choice, and a click on one goes through
 * ImgOpMode_MouseDown, which switches the name field with it. btOk_click checks the name, closes,
 * saves the destination for next time and calls one method of the ExcerptReceiver. The sibling
 * product may be absent, so it is looked up at the click and again at OK.
 */
#include "player/newsavesegform.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "bindings/hxcomm2013.h"
#include "core/comfunctions.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/ui/dialogs.h"
#include "player/excerpts.h"

namespace player {
namespace {

QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// An install path whose folder is gone, or that leads to a file, counts as not installed.
bool pellowInstalled() {
    const QString folder = comFunctions::GetSentenceProductInstallPath();
    return !folder.isEmpty() && QFileInfo(folder).isDir();
}

}  // namespace

void showPellowMissing(QWidget* parent) {
    const QString gap = "\r\n\r\n";
    const QString message =
        text("Corvane英语软件的独到之处在于不同软件之间能够互相结合互动,以达到最佳学习效果") + gap +
        text("本功能将句子摘录到我公司的《Pellow》软件中，以便重点学习") + gap +
        text("您现在没有安装《Pellow》，所以无法使用本功能") + gap + text("要看看《Pellow》的介绍吗？");
    if (platform::ui::messageBox(message, vtrmain::g_szAppTitle, platform::ui::MessageButtons::YesNo,
                                 parent) == platform::ui::kAnswerYes)
        bindings::hxcomm::vcHtmlHelp(vtrmain::g_szHelpFile + "::htmlsrc/pellow.htm");
}

// caller is kept by reference, so it must outlive the dialog; soundless changes only one caption.
NewSaveSegForm::NewSaveSegForm(ExcerptReceiver& caller, const QString& defaultName, bool soundless,
                               QWidget* parent)
    : QDialog(parent), caller_(caller) {
    setObjectName("NewSaveSegForm");
    setWindowTitle(text("摘录句子"));
    auto* box = new QVBoxLayout(this);
    reviewer_ = new QRadioButton(text("摘录到软件自带“听力dov”"), this);
    pellow_ =
        new QRadioButton(soundless ? text("摘录到《Pellow》软件(无声)") : text("摘录到《Pellow》软件"), this);
    label1_ = new QLabel(text("请给要摘录的这部分内容起个名字："), this);
    teFileName = new QLineEdit(defaultName, this);
    teFileName->setObjectName("teFileName");
    auto* ok = new QPushButton(text("确定"), this);
    auto* cancel = new QPushButton(text("取消"), this);
    for (QWidget* w : std::initializer_list<QWidget*>{reviewer_, pellow_, label1_, teFileName, ok, cancel})
        box->addWidget(w);
    // clicked comes from the user and not from setChecked, so the setChecked calls in the handler
    // do not run it again.
    connect(reviewer_, &QRadioButton::clicked, this, [this] { ImgOpMode_MouseDown("Vazezuri"); });
    connect(pellow_, &QRadioButton::clicked, this, [this] { ImgOpMode_MouseDown("Pellow"); });
    connect(ok, &QPushButton::clicked, this, [this] { btOk_click(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Any value but the sibling product's selects the segments. The install check is left to
    // btOk_click.
    const bool toPellow = GetUserSetting("SaveSegDest", "Vazezuri") == "Pellow";
    reviewer_->setChecked(!toPellow);
    pellow_->setChecked(toPellow);
    label1_->setVisible(!toPellow);
    teFileName->setVisible(!toPellow);
    teFileName->selectAll();
}

QString NewSaveSegForm::selected() const {
    return pellow_->isChecked() ? "Pellow" : "Vazezuri";
}

void NewSaveSegForm::ImgOpMode_MouseDown(const QString& tag) {
    if (tag == "Pellow" && !pellowInstalled()) {
        // The choice stays with the segments.
        reviewer_->setChecked(true);
        showPellowMissing(this);
        return;
    }
    const bool toPellow = tag == "Pellow";
    pellow_->setChecked(toPellow);
    reviewer_->setChecked(!toPellow);
    label1_->setVisible(!toPellow);
    teFileName->setVisible(!toPellow);
    if (!toPellow) teFileName->setFocus();
}

void NewSaveSegForm::btOk_click() {
    // Trimmed first, so a name of blanks alone is refused as empty. Only segments need a name;
    // DigestToPellow takes none.
    const QString name = teFileName->text().trimmed();
    const bool toPellow = selected() == "Pellow";
    if (!toPellow) {
        if (name.isEmpty()) {
            platform::ui::messageBox(text("您还没有给摘录段起名字"), vtrmain::g_szAppTitle,
                                     platform::ui::MessageButtons::Ok, this);
            return;
        }
        // The name becomes one file in the segment folder.
        if (!isPlainExcerptName(name)) {
            platform::ui::messageBox(text("摘录段的名字不能含有 / \\ 等符号，也不能太长，请换一个名字。"),
                                     vtrmain::g_szAppTitle, platform::ui::MessageButtons::Ok, this);
            return;
        }
    }
    // Closes before the callback, so the receiver works with the dialog already hidden; name and
    // choice were read beforehand.
    accept();
    if (!toPellow) {
        SaveUserSetting("SaveSegDest", "Vazezuri");
        caller_.DigestSeg(name);
    } else if (pellowInstalled()) {
        // Saved only once the product is found, so a failed attempt leaves the saved destination
        // as it was.
        SaveUserSetting("SaveSegDest", "Pellow");
        caller_.DigestToPellow();
    } else {
        showPellowMissing(parentWidget());
    }
}

}  // namespace player
