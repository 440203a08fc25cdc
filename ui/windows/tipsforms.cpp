/*
 * Builds two tip windows on the skinned dialog, both stepping through a list that wraps around at
 * either end. VtrTipsForm counts from 0 and shows a picture for each tip, or a built-in text when
 * the picture does not load. ZuvTipsForm counts from 1, with 0 for nothing shown yet, and takes
 * its lines from a file. Its settings come from one shared parameter record, so SetTipsParams has
 * to run before ShowTips or the form's constructor.
 */
#include "ui/windows/tipsforms.h"

#include <QFile>
#include <QLabel>
#include <QPixmap>

#include "platform/codepage.h"
#include "platform/help/help.h"
#include "platform/paths.h"
#include "platform/utf8_text.h"
#include "ui/bindings/hxcomm2013.h"
#include "ui/core/comfunctions.h"
#include "ui/core/globals.h"
#include "ui/core/settings.h"
#include "ui/windows/modal.h"

namespace {

using platform::msg;

// Shown when a tip has no picture, so the window still says something useful.
const char* const kTipTexts[VtrTipsForm::kTipCount] = {
    "把声音或视频文件拖放到主窗口，或点“打开”按钮，即可开始学习。",
    "打开声音文件后，窗口显示它的波形，并按停顿把声音分成句子。",
    "点“复读”按钮可以反复播放当前句子，复读次数可以在选项中设置。",
    "在波形上可以拖出一段声音（A-B段）单独复读。",
    "“跟读录音”会录下您的声音，并和原声的波形放在一起比较。",
    "如果声音文件旁边有同名的歌词或字幕文件，课文会和声音一起显示。",
    "课文中的英文和中文可以遮住或隐藏，用来练习听写和背诵。",
    "双击课文中的单词可以查词典，并把生词保存到生词本。",
    "生词本中的单词可以找回它所在的句子并播放。",
    "句子可以手工拆分、合并和删除，句子划分会自动保存。",
    "喜欢的句子可以摘录下来，以后在复习程序中反复听。",
    "选项中可以设置课文的字体、颜色和背景。",
    "随时按“帮助”按钮可以打开使用说明。",
};

// Prefers the .bmp and otherwise returns the .jpg path without testing it, so a missing picture
// shows up only as a null pixmap in showTip. Numbers start at 0: the first tip looks for
// tips0.bmp, the last for tips12.bmp.
QString helpFolderPicture(int n) {
    const QString bmp = "help\\tips" + QString::number(n) + ".bmp";
    const QString path = comFunctions::FileExists(bmp) ? bmp : "help\\tips" + QString::number(n) + ".jpg";
    return QString::fromStdString(platform::paths::resourcePath(bindings::toAnsi(path)).string());
}

}  // namespace

VtrTipsForm::VtrTipsForm(QWidget* parent) : SkinnedDialog(parent, "VtrTipsForm") {
    picture1_ = new QWidget(this);
    picture1_->setObjectName("Picture1");
    picture1_->setGeometry(16, 44, 448, 220);
    picture1_->setAttribute(Qt::WA_StyledBackground, true);
    picture1_->setStyleSheet("#Picture1 { background: palette(base); border: 1px solid palette(mid); }");
    piHint_ = new QLabel(picture1_);
    piHint_->setObjectName("piHint");
    piHint_->setWordWrap(true);
    // The 13 here is plain text and has to follow kTipCount.
    auto* label1 = new QLabel(msg("共 13 条"), this);
    label1->setObjectName("Label1");
    label1->move(16, 276);
    lbNo_ = new QLabel(this);
    lbNo_->setObjectName("lbNo");
    lbNo_->setGeometry(80, 276, 120, 20);
    addButton("btPrevTip", msg("上一条"), 16, 306, 80);
    addButton("btNextTip", msg("下一条"), 100, 306, 80);
    addButton("btButtons", msg("居中"), 184, 306, 80);
    addButton("btDetailHelp", msg("详细帮助"), 268, 306, 96);
    addButton("btOk", msg("确定"), 384, 306, 80);
    auto* box = new SkinImage("ImgCheckbox", "chkLoadTipsAtStartup", SkinImage::Kind::CheckBox, this, 0);
    box->move(300, 278);
    auto* boxLabel = new QLabel(msg("启动时显示"), this);
    boxLabel->setObjectName("lbCheckbox");
    boxLabel->setProperty("Index", 0);
    boxLabel->move(322, 276);

    procedures().add({{"btOk_click", [this] { close(); }},
                      {"btPrevTip_click", [this] { btPrevTip_click(); }},
                      {"btNextTip_click", [this] { btNextTip_click(); }},
                      {"btDetailHelp_click", [this] { btDetailHelp_click(); }},
                      {"btButtons_click", [this] { btButtons_click(); }}});
    loadSkin(480, 350);
    setWindowTitle(msg("软件简介"));
    // loadSkin copied the title before it was set, so the caption needs it again.
    caption_->setTitle(windowTitle());
    checkboxes().setOnChanged([](const QString& tag, int state) {
        if (tag == "chkLoadTipsAtStartup") SaveUserSetting("ShowTips", QString::number(state));
    });
    index_ = 0;
    showTip();
    // A missing setting reads as 1, so the box starts checked until the user clears it.
    checkboxes().SelectButton("chkLoadTipsAtStartup", settingToInt(GetUserSetting("ShowTips", "1"), 1) != 0);
}

QString VtrTipsForm::numberText() const {
    return lbNo_->text();
}

// Needs index_ within 0 to kTipCount - 1, because it indexes kTipTexts without a check.
void VtrTipsForm::showTip() {
    QPixmap picture(helpFolderPicture(index_));
    if (!picture.isNull()) {
        piHint_->setPixmap(picture);
        piHint_->adjustSize();
    } else {
        piHint_->setPixmap(QPixmap());
        // The text goes into HTML markup, so it is escaped first to keep characters such as <
        // literal.
        piHint_->setText("<p style='font-size:15px'>" + msg(kTipTexts[index_]).toHtmlEscaped() + "</p>");
        // Fixing the width lets adjustSize find the height of the wrapped text. With the 448 pixel
        // frame the label is 400 wide.
        piHint_->setFixedWidth(picture1_->width() - 48);
        piHint_->adjustSize();
    }
    CenterHint();
    // The number shown is 1-based: index 0 reads as tip 1.
    lbNo_->setText(msg("第 ") + QString::number(index_ + 1) + msg(" 条"));
}

// Centres the label by its current size, so it must run after adjustSize. A 400 pixel label in the
// 448 pixel frame lands at x = 24; one larger than the frame gets a negative offset and is cut on
// both sides.
void VtrTipsForm::CenterHint() {
    piHint_->move((picture1_->width() - piHint_->width()) / 2, (picture1_->height() - piHint_->height()) / 2);
}

void VtrTipsForm::btNextTip_click() {
    // From the last tip, (12 + 1) % 13 gives 0, the first one.
    index_ = (index_ + 1) % kTipCount;
    showTip();
}

void VtrTipsForm::btPrevTip_click() {
    // Zero is handled apart because -1 % 13 is -1 in C++, not 12.
    index_ = index_ == 0 ? kTipCount - 1 : index_ - 1;
    showTip();
}

void VtrTipsForm::btDetailHelp_click() {
    // The platform's help viewer is used only when the library call's result tests false.
    if (!bindings::hxcomm::vcHtmlHelp("cvnvtr3.chm")) platform::help::showHelp("cvnvtr3.chm");
}

// ---- usage tips -----------------------------------------------------------

namespace zuvtipsbas {

namespace {
// A function-local static is built on first use, so it is ready even if called during static
// initialisation, and references to it stay valid while the program runs.
TipsParams& stored() {
    static TipsParams instance;
    return instance;
}
}  // namespace

// Replaces the whole record. The open form's check box reads it again at each change, so a call
// made while the window is up redirects where the flag is saved.
void SetTipsParams(const QString& tipsFile, const QString& app, const QString& section, const QString& key,
                   const QString& helpTopic, const QString& bottomText, bool showHelpButton) {
    stored() = TipsParams{tipsFile, app, section, key, helpTopic, bottomText, showHelpButton};
}

const TipsParams& params() {
    return stored();
}

void ShowTips(bool forced) {
    const TipsParams& p = params();
    // A missing flag counts as 1, so the tips appear until the user turns them off; forced skips
    // the setting altogether.
    if (!forced && settingToInt(GetAppSetting(p.app, p.section, p.key, "1"), 1) == 0) return;
    // The form lives on the stack, which works because runModal returns only after the window has
    // closed or been hidden.
    ZuvTipsForm form;
    vtrmain::runModal(&form);
}

}  // namespace zuvtipsbas

ZuvTipsForm::ZuvTipsForm(QWidget* parent) : SkinnedDialog(parent, "ZuvTipsForm") {
    lbTotalTips_ = new QLabel(this);
    lbTotalTips_->setObjectName("lbTotalTips");
    lbTotalTips_->setGeometry(16, 40, 448, 22);
    lblTipText_ = new QLabel(this);
    lblTipText_->setObjectName("lblTipText");
    lblTipText_->setWordWrap(true);
    lblTipText_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblTipText_->setGeometry(16, 68, 448, 150);
    lblTipText_->setAttribute(Qt::WA_StyledBackground, true);
    lblTipText_->setStyleSheet(
        "#lblTipText { background: palette(base); border: 1px solid palette(mid); padding: 8px; }");
    addButton("btPrevTip", msg("上一条"), 16, 262, 80);
    addButton("btNextTip", msg("下一条"), 104, 262, 80);
    addButton("btDetailHelp", msg("详细帮助"), 192, 262, 96);
    addButton("btOk", msg("确定"), 384, 262, 80);
    auto* box = new SkinImage("ImgCheckbox", "chkLoadTipsAtStartup", SkinImage::Kind::CheckBox, this, 0);
    box->move(16, 232);
    auto* boxLabel = new QLabel(this);
    boxLabel->setObjectName("lbCheckbox");
    boxLabel->setProperty("Index", 0);
    boxLabel->move(38, 230);

    procedures().add({{"btOk_click", [this] { close(); }},
                      {"btPrevTip_click", [this] { btPrevTip_click(); }},
                      {"btNextTip_click", [this] { btNextTip_click(); }},
                      {"btDetailHelp_click", [this] { btDetailHelp_click(); }}});
    loadSkin(480, 306);
    const zuvtipsbas::TipsParams& p = zuvtipsbas::params();
    // From here on the code uses checkboxes() and skin(), which exist only after loadSkin.
    SetTipBottomText(p.bottomText);
    tips_.clear();
    current_ = 0;
    if (!p.showHelpButton) skin().HideButton("btDetailHelp");
    checkboxes().SelectButton("chkLoadTipsAtStartup",
                              settingToInt(GetAppSetting(p.app, p.section, p.key, "1"), 1) != 0);
    // Connected after the initial state is set, so that selection cannot reach this handler and
    // write the setting back. The tag is ignored because the window has a single check box.
    checkboxes().setOnChanged([](const QString&, int state) {
        const zuvtipsbas::TipsParams& params = zuvtipsbas::params();
        SaveAppSetting(params.app, params.section, params.key, QString::number(state));
    });
    if (!LoadTips(p.tipsFile)) {
        skin().EnableButton("btNextTip", false);
        skin().EnableButton("btPrevTip", true);
    }
    // Has to follow LoadTips, which fills the list; when loading failed the count shown is 0.
    lbTotalTips_->setText(msg("请仔细看以下使用要点，(共") + QString::number(tips_.size()) +
                          msg("条)，以便尽快学会本软件"));
}

// Returns false for an empty name or a file that cannot be opened, leaving the list as it was. An
// empty file still returns true, with no tips.
bool ZuvTipsForm::LoadTips(const QString& file) {
    if (file.isEmpty()) return false;
    const auto path = platform::paths::resourcePath(bindings::toAnsi(file));
    QFile in(QString::fromStdString(path.string()));
    if (!in.open(QIODevice::ReadOnly)) return false;
    // Tips files are ANSI text; every line, empty ones included, is a tip.
    const QString text = QString::fromStdString(platform::codepage::ansiToUtf8(in.readAll().toStdString()));
    // Splitting at \n and then dropping a trailing \r accepts both line-end styles. For example
    // "a\r\n\r\nb\r\n" splits into four parts, and removing the empty last one leaves the tips
    // "a", "" and "b".
    tips_ = text.split('\n');
    for (QString& line : tips_)
        if (line.endsWith('\r')) line.chop(1);
    if (!tips_.isEmpty() && tips_.last().isEmpty())
        tips_.removeLast();  // the final line end closes the last tip
    // With current_ still 0 from the constructor, this step moves to tip 1 and displays it.
    btNextTip_click();
    return true;
}

// An empty text hides the check box, so the user cannot change the show flag from this window.
void ZuvTipsForm::SetTipBottomText(const QString& text) {
    if (!text.isEmpty()) {
        if (QLabel* label = checkboxes().GetLabel("chkLoadTipsAtStartup")) {
            label->setText(text);
            label->adjustSize();
        }
    } else {
        checkboxes().HideButton("chkLoadTipsAtStartup");
    }
}

QString ZuvTipsForm::tipText() const {
    return lblTipText_->text();
}

QString ZuvTipsForm::totalText() const {
    return lbTotalTips_->text();
}

// current_ is 1-based, hence the - 1. A position outside the list leaves the label unchanged.
// QLabel's default format detection applies, so a line that looks like rich text is rendered as
// such.
void ZuvTipsForm::DisplayCurrentTip() {
    if (!tips_.isEmpty() && current_ >= 1 && current_ <= tips_.size())
        lblTipText_->setText(tips_[current_ - 1]);
}

void ZuvTipsForm::btNextTip_click() {
    if (tips_.isEmpty()) return;
    // With three tips, 3 + 1 exceeds the size and wraps to 1.
    current_ = current_ + 1 > tips_.size() ? 1 : current_ + 1;
    DisplayCurrentTip();
}

void ZuvTipsForm::btPrevTip_click() {
    if (tips_.isEmpty()) return;
    // Both 1 and the initial 0 go to the last tip.
    current_ = current_ <= 1 ? tips_.size() : current_ - 1;
    DisplayCurrentTip();
}

void ZuvTipsForm::btDetailHelp_click() {
    // The topic comes from the shared record at the moment of the click, not from when the form
    // was built.
    const QString topic = zuvtipsbas::params().helpTopic;
    if (!bindings::hxcomm::vcHtmlHelp(topic)) platform::help::showHelp(topic);
}
