/*
 * Builds three small message windows: a notice about finished recordings, a pager for news lines,
 * and a notice that offers a player download. The news window does most of the work. It reads a
 * file into a list of lines, treats the last ones as new, and moves a line number between the
 * first and last new line; each step redraws the labels from that number. Closing it stores the
 * number of the message on screen.
 */
#include "ui/windows/messageforms.h"

#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/utf8_text.h"
#include "ui/bindings/hxcomm2013.h"
#include "ui/core/comfunctions.h"
#include "ui/core/settings.h"

namespace {

using platform::msg;

// Clicks on a plain label call a function.
class ClickFilter : public QObject {
public:
    // The parent is the label being watched, so the filter is deleted together with it. The action
    // runs on the press, not the release, and the press is then used up.
    ClickFilter(QObject* parent, std::function<void()> action)
        : QObject(parent), action_(std::move(action)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) {
            action_();
            return true;
        }
        return false;
    }

private:
    std::function<void()> action_;
};

}  // namespace

QString mediaPlayerDownloadPage() {
    return GetUserSetting("MediaPlayerDownloadPage", QString());
}

MySimpleMsgForm::MySimpleMsgForm(QWidget* parent) : SkinnedDialog(parent, "MySimpleMsgForm") {
    auto* title = new QLabel(msg("重要提示"), this);
    title->setObjectName("lbTitle");
    title->setStyleSheet("font-weight: bold; font-size: 15px;");
    title->move(20, 44);
    auto* text =
        new QLabel(msg("录音文件已经全部做好，保存在程序文件夹的 segment 文件夹中。\n"
                       "如果要把它们刻成音乐光盘，请用刻录软件把这些 WAV 文件按顺序刻录为音频光盘。"),
                   this);
    text->setObjectName("lbMsg");
    text->setWordWrap(true);
    text->setGeometry(20, 74, 380, 80);
    addButton("btOk", msg("确定"), 320, 168, 80);
    procedures().add({{"btOk_click", [this] { close(); }}});
    loadSkin(420, 212);
    setWindowTitle(msg("请注意"));
    caption_->setTitle(windowTitle());
}

AdvForm::AdvForm(const QString& newsFile, int newCount, QWidget* parent)
    : SkinnedDialog(parent, "advForm"), newCount_(newCount) {
    lbNewMsg_ = new QLabel(this);
    lbNewMsg_->setObjectName("lbNewMsg");
    lbNewMsg_->setGeometry(16, 40, 420, 22);
    lblTipText_ = new QLabel(this);
    lblTipText_->setObjectName("lblTipText");
    lblTipText_->setWordWrap(true);
    lblTipText_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblTipText_->setGeometry(16, 66, 420, 110);
    lbToLink_ = new QLabel(msg("欲知详情，请点击下面的链接："), this);
    lbToLink_->setObjectName("lbToLink");
    lbToLink_->setGeometry(16, 180, 420, 20);
    lbLink_ = new QLabel(this);
    lbLink_->setObjectName("lbLink");
    lbLink_->setGeometry(16, 202, 420, 20);
    lbLink_->setStyleSheet("color: blue; text-decoration: underline;");
    lbLink_->setCursor(Qt::PointingHandCursor);
    lbLink_->installEventFilter(new ClickFilter(lbLink_, [this] { lbLink_click(); }));
    addButton("btPrevTip", msg("上一条"), 16, 236, 80);
    addButton("btNextTip", msg("下一条"), 104, 236, 80);
    addButton("btOk", msg("确定"), 356, 236, 80);
    procedures().add({{"btOk_click", [this] { close(); }},
                      {"btPrevTip_click", [this] { btPrevTip_click(); }},
                      {"btNextTip_click", [this] { btNextTip_click(); }}});
    loadSkin(452, 280);
    setWindowTitle(msg("最新消息"));
    caption_->setTitle(windowTitle());
    // Loading comes last because it writes into the labels made above. The result decides whether
    // closing the window records a message.
    loaded_ = LoadTips(newsFile);
}

bool AdvForm::LoadTips(const QString& newsFile) {
    if (newsFile.isEmpty()) return false;
    QFile in(QString::fromStdString(comFunctions::NativePath(newsFile).string()));
    if (!in.open(QIODevice::ReadOnly)) return false;
    const QString text = QString::fromStdString(platform::codepage::ansiToUtf8(in.readAll().toStdString()));
    lines_.clear();
    for (const QString& line : text.split('\n'))
        if (!line.trimmed().isEmpty()) lines_ << QString(line).remove('\r');
    // With no new messages the lines stay loaded, but the false result keeps closeEvent from
    // recording one.
    if (newCount_ <= 0) return false;
    // A count above the number of lines is cut down to it. For a file without text this gives 0,
    // so first_ becomes 1 and last_ and current_ 0, and the step below shows nothing.
    newCount_ = std::min<int>(newCount_, lines_.size());
    first_ = lines_.size() - newCount_ + 1;
    last_ = lines_.size();
    // Starts one before the first new line so that the Next call lands on it. Five lines with two
    // new ones give first_ = 4 and last_ = 5, and current_ goes from 3 to 4.
    current_ = first_ - 1;
    lbNewMsg_->setText(msg("最新消息，共") + QString::number(newCount_) + msg("条"));
    btNextTip_click();
    return true;
}

void AdvForm::btNextTip_click() {
    if (current_ < last_) ++current_;
    DisplayCurrentTip();
}

void AdvForm::btPrevTip_click() {
    if (current_ > first_) --current_;
    DisplayCurrentTip();
}

void AdvForm::DisplayCurrentTip() {
    // current_ counts from 1 while lines_ counts from 0, hence the - 1 where the line is fetched.
    if (lines_.isEmpty() || current_ < 1 || current_ > lines_.size()) return;
    lbNewMsg_->setText(msg("最新消息，共") + QString::number(newCount_) + msg("条, 当前为第") +
                       QString::number(current_ - first_ + 1) + msg("条"));
    const QString line = lines_[current_ - 1];
    // The first caret parts the message from its link, and a later caret stays in the link.
    // Without a caret the link label is emptied, and lbLink_click ignores an empty link.
    const int caret = line.indexOf('^');
    if (caret >= 0) {
        lblTipText_->setText(line.left(caret));
        lbLink_->setText(line.mid(caret + 1));
        lbToLink_->show();
    } else {
        lblTipText_->setText(line);
        lbLink_->clear();
        lbToLink_->hide();
    }
}

QString AdvForm::messageText() const {
    return lblTipText_->text();
}
QString AdvForm::linkText() const {
    return lbLink_->text();
}
bool AdvForm::linkShown() const {
    // isHidden() reads the label's own flag. isVisible() would be false for as long as the window
    // itself isn't shown.
    return !lbToLink_->isHidden();
}
QString AdvForm::countText() const {
    return lbNewMsg_->text();
}

void AdvForm::lbLink_click() {
    const QString link = lbLink_->text().trimmed();
    if (!link.isEmpty()) comFunctions::OpenWithExplorer(link);
}

void AdvForm::closeEvent(QCloseEvent* event) {
    if (loaded_ && current_ >= 1 && current_ <= lines_.size()) {
        // The message number is the text before the first '.'.
        bool ok = false;
        // A line starting with "4." gives 4. If the text before the dot isn't a number, ok is
        // false and nothing is recorded. The message on screen counts, even if the reader has
        // already paged to a later one.
        const int number = lines_[current_ - 1].section('.', 0, 0).trimmed().toInt(&ok);
        if (ok) bindings::hxcomm::vcSetMaxViewedMsg(number);
    }
    SkinnedDialog::closeEvent(event);
}

MPlayerVersionForm::MPlayerVersionForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(msg("可能需要下载Media Player 9"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(msg("可能需要下载Media Player 9"), this);
    title->setStyleSheet("font-weight: bold;");
    layout->addWidget(title);
    auto* text = new QLabel(
        msg("    本软件要求您的 Windows 装有 Media Player 9 或更高版本，否则软件不能运行。"), this);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* link = new QLabel(msg("请点击此处下载 Media Player 9"), this);
    link->setObjectName("lbIeLink");
    const QString page = mediaPlayerDownloadPage();
    // Without a configured page the link is disabled, and the click handler checks again, using
    // its own copy of the address.
    comFunctions::EnableLinkLabel(link, !page.isEmpty());
    link->installEventFilter(new ClickFilter(link, [page] {
        if (!page.isEmpty()) comFunctions::OpenWithExplorer(page);
    }));
    layout->addWidget(link);
    auto* ok = new QPushButton(msg("确  定"), this);
    ok->setObjectName("btOk");
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignRight);
    resize(420, 180);
    comFunctions::CenterForm(this);
}
