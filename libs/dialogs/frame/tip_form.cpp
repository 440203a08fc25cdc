/*
 * Loads a text file of tips and pages through it in a ring, with an optional web link for each
 * tip. The constructor builds the controls, connects clicks and presses to the public methods,
 * then reads the tips and the stored wish not to see them again. The page methods change current_
 * and then call showPosition and showCurrentTip; the latter also sets link_, which lbHttpMouseDown
 * uses. The wish is written at each press on the check image or its label, not when the window
 * closes.
 */
#include "tip_form.h"

#include <QFile>
#include <QStyle>
#include <QUrl>

#include "ansi_text.h"
#include "library_state.h"
#include "platform/paths.h"
#include "settings_store.h"
#include "shared_services.h"

namespace lexpad {
namespace {

QString noShowKey(const QString& tipsName) {
    // The tips name is part of the key, so each tips file has its own setting: "abc" gives
    // "NoShowTip-abc".
    return "NoShowTip-" + tipsName;
}

}  // namespace

QString tipsFilePath(const QString& tipsName) {
    return QString::fromStdString(platform::paths::resourcePath(toAnsi(tipsName + ".txt")).string());
}

QStringList readTips(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList tips;
    // Splitting at the line feed leaves the carriage return of a Windows line ending, which
    // trimmed() removes with the blanks; a line of blanks alone is dropped.
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = fromAnsi(raw.toStdString()).trimmed();
        // Four blanks go in front after the trimming, so all tips are indented alike.
        if (!line.isEmpty()) tips << "    " + line;
    }
    return tips;
}

TTipForm::TTipForm(QWidget* owner, const QString& pageName, const QString& noAgainCaption,
                   const QString& tipsName)
    : TBaseForm("TTipForm", owner), pageName_(pageName), tipsName_(tipsName) {
    // Qt deletes the form when it closes, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8("使用要点"));
    resize(509, 292);
    addCaptionLabel("Label3", QString::fromUtf8("Corvane英语"), {42, 9, 177, 16});
    addImageButton("btDlgClose", QString::fromUtf8("退出"), QString::fromUtf8("×"), {486, 8, 17, 17});
    auto* icon = addLabel("Image1", {}, {40, 59, 33, 33});
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    QLabel* title = addLabel("lbTitle", QString::fromUtf8("使用要点"), {88, 64, 89, 16});
    title->setStyleSheet("color: #c00000; font-weight: bold;");
    lbProcess_ = addLabel("lbProcess", {}, {171, 68, 161, 17});
    lbTip_ = addLabel("lbTip", {}, {36, 97, 340, 113});
    lbTip_->setWordWrap(true);
    lbTip_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbHttp_ = addLabel("lbHttp", QString::fromUtf8("欲看详情，请点击此处"), {128, 212, 169, 13});
    lbHttp_->setStyleSheet("color: #0000c0;");
    QFont linkFont = lbHttp_->font();
    linkFont.setBold(true);
    linkFont.setUnderline(true);
    lbHttp_->setFont(linkFont);
    lbHttp_->setCursor(Qt::PointingHandCursor);
    lbHttp_->hide();
    addImageButton("btPrev", QString::fromUtf8("上一条"), QString::fromUtf8("上一条"), {407, 46, 75, 22});
    addImageButton("btNext", QString::fromUtf8("下一条"), QString::fromUtf8("下一条"), {407, 83, 75, 22});
    addImageButton("btDetail", QString::fromUtf8("详细说明"), QString::fromUtf8("详细说明"),
                   {407, 134, 75, 22});
    addImageButton("btReturn", QString::fromUtf8("返回"), QString::fromUtf8("返回"), {407, 170, 75, 22});
    ckNoAgain_ = addCheckImage("ckNoAgain", {24, 255, 14, 14});
    QLabel* noAgain = addLabel("lbNoAgain", noAgainCaption, {44, 256, 273, 13});
    finishConstruction();
    LoadFormSkin("TipForm");

    onClick("btDlgClose", [this] { btReturnClick(); });
    onClick("btReturn", [this] { btReturnClick(); });
    onClick("btPrev", [this] { btPrevClick(); });
    onClick("btNext", [this] { btNextClick(); });
    onClick("btDetail", [this] { btDetailClick(); });
    onPress(ckNoAgain_, [this] { ckNoAgainMouseDown(); });
    onPress(noAgain, [this] { ckNoAgainMouseDown(); });
    onPress(lbHttp_, [this] { lbHttpMouseDown(); });

    tips_ = readTips(tipsFilePath(tipsName));
    // The notice is for a missing file only; a file that exists but yields no tips takes the other
    // branch, where showCurrentTip does nothing.
    if (tips_.isEmpty() && !QFile::exists(tipsFilePath(tipsName))) {
        lbProcess_->setText(QString::fromUtf8("没有找到使用说明文件"));
    } else {
        showPosition();
        showCurrentTip();
    }
    const std::string noShow =
        ReadMakerSetting(libraryState().applicationName, toAnsi(noShowKey(tipsName_)), "0");
    // atoi gives 0 for text that is no number, so such a setting leaves the check image as built.
    // The image is toggled directly, because ckNoAgainMouseDown would also write the setting back.
    if (std::atoi(noShow.c_str()) != 0) ToggleCheckImage(ckNoAgain_);
}

void TTipForm::showPosition() {
    lbProcess_->setText(QString::fromUtf8("共 %1 条,当前是第 %2 条").arg(tips_.size()).arg(current_ + 1));
}

void TTipForm::showCurrentTip() {
    if (tips_.isEmpty()) return;
    const QString& tip = tips_[current_];
    // The first '^' parts the text from its link: "abc^def" shows "abc" and keeps "def" in link_.
    // Without one link_ is emptied, so the link of the tip shown before does not linger.
    const qsizetype caret = tip.indexOf('^');
    lbTip_->setText(caret < 0 ? tip : tip.left(caret));
    link_ = caret < 0 ? QString() : tip.mid(caret + 1);
    lbHttp_->setVisible(caret >= 0);
}

void TTipForm::btPrevClick() {
    if (tips_.isEmpty()) return;  // nothing to go to
    // The last tip comes before the first: with 5 tips, position 0 becomes 5 - 1 = 4.
    current_ = (current_ == 0 ? tipCount() : current_) - 1;
    showPosition();
    showCurrentTip();
}

void TTipForm::btNextClick() {
    // Without this test the remainder below would divide by zero.
    if (tips_.isEmpty()) return;
    current_ = (current_ + 1) % tipCount();
    showPosition();
    showCurrentTip();
}

void TTipForm::ckNoAgainMouseDown() {
    const bool checked = ToggleCheckImage(ckNoAgain_);
    WriteMakerSetting(libraryState().applicationName, toAnsi(noShowKey(tipsName_)), checked ? "1" : "0");
}

void TTipForm::btDetailClick() {
    CallHtmlHelp(0, helpPage(toAnsi(pageName_)), 0, 0);
}

void TTipForm::lbHttpMouseDown() {
    // A tips file is data anyone can edit: only web addresses are opened.
    const QUrl url(link_.trimmed());
    // QUrl gives the scheme in lower case, so "HTTP" passes too; an empty link has no scheme and
    // the press does nothing.
    if (url.scheme() == "http" || url.scheme() == "https") OpenUrl(toAnsi(link_.trimmed()));
}

}  // namespace lexpad
