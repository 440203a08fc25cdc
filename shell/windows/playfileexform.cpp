/*
 * Builds and runs the player's main window: caption bar, a row of tool buttons, a web pane and a
 * status bar, placed by hand at each resize. The open button and a dropped file both store their
 * path in g_szMediaFile and then call LoadCommandlineFile, which takes the sound or the video
 * branch; either one records the request and names the file in the status bar. The constructor
 * skins the window and switches on message routing. The unload step undoes this once, whether a
 * close or the destructor gets there first.
 */
#include "windows/playfileexform.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QStyle>
#include <QUrl>

#include "bindings/hxcomm2013.h"
#include "bindings/lexpad2013.h"
#include "core/comfunctions.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/help/help.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/drops.h"
#include "platform/web/webpane.h"
#include "skin/captionbar.h"
#include "skin/cinterface.h"
#include "skin/cominterface.h"
#include "skin/groups.h"
#include "windows/menuform.h"
#include "windows/modal.h"
#include "windows/tipsforms.h"

namespace {

// The tag becomes the button's second SkinImage argument, and the caption holds UTF-8 bytes that
// msg decodes.
struct ToolButton {
    const char* tag;
    const char* caption;
    QStyle::StandardPixmap icon;
};

// The order here is the order on screen, from left to right.
constexpr ToolButton kToolButtons[] = {
    {"btOpen", "打开", QStyle::SP_DialogOpenButton},
    {"btPlay", "播放", QStyle::SP_MediaPlay},
    {"btPause", "暂停", QStyle::SP_MediaPause},
    {"btStop", "停止", QStyle::SP_MediaStop},
    {"btRepeat", "复读", QStyle::SP_BrowserReload},
    {"btRecord", "跟读录音", QStyle::SP_MediaVolume},
    {"btNotebook", "生词本", QStyle::SP_FileDialogDetailedView},
    {"btOptions", "选项", QStyle::SP_FileDialogInfoView},
    {"btHelp", "帮助", QStyle::SP_MessageBoxQuestion},
};

constexpr int kToolbarHeight = 44;
constexpr int kStatusHeight = 26;

QString msg(const char* utf8) {
    return QString::fromUtf8(utf8);
}

}  // namespace

PlayFileExForm::PlayFileExForm(QWidget* parent) : SkinnedWindow(parent) {
    setObjectName("PlayFileExForm");
    // A hidden widget gets its resize event only when it is shown, so resizeEvent can count on the
    // child pointers that buildControls sets further down.
    resize(860, 600);
    setMinimumSize(640, 420);
    // The steps below need these children: setTitle goes through caption_, and the link group is
    // handed a window whose status bar already holds its link labels.
    buildControls();
    // Load: skin the window, then take its messages and dropped files.
    comInterface::InitSkinnedForm(this, false);
    caption_->setTitle(windowTitle());
    skin_ = std::make_unique<CInterface>();
    // The name passed here differs from the window's object name, so renaming one does not carry
    // over to the other.
    skin_->InitInterface(this, "PlayLessonForm");
    links_ = std::make_unique<CLinkGroup>();
    links_->InitLabelHelpFile(vtrmain::g_szHelpFile);
    links_->AddLinkLabels(this);
    setAcceptDrops(true);
    // From here on handleMessage routes through MainWndProc; until now it used the base class
    // alone.
    wndProcInstalled_ = true;
    setProperty("Tag", QString());
}

// Covers a window destroyed without being closed; after a close, unload returns at once. The
// definition belongs in this file because unique_ptr needs CInterface and CLinkGroup to be
// complete types when it destroys them.
PlayFileExForm::~PlayFileExForm() {
    unload();
}

void PlayFileExForm::buildControls() {
    caption_ = new CaptionBar(this, true);
    toolbar_ = new QWidget(this);
    toolbar_->setObjectName("toolbar");
    toolbar_->setAttribute(Qt::WA_StyledBackground, true);
    toolbar_->setStyleSheet(
        "#toolbar { background: palette(window); border-bottom: 1px solid palette(mid); }");
    int x = 10;
    for (const ToolButton& tool : kToolButtons) {
        // The button's parent is the window, not toolbar_, so its position is in window
        // coordinates and its stacking against the toolbar has to be managed.
        auto* button = new SkinImage("btFunction", tool.tag, SkinImage::Kind::Button, this);
        button->setCaption(msg(tool.caption));
        button->setIcon(style()->standardIcon(tool.icon));
        button->resize(button->sizeHint().width() + 10, 30);
        // A 30-pixel button in the 44-pixel strip leaves (44 - 30) / 2 = 7 pixels above it. A
        // first button 70 wide at x = 10 puts the next one at 10 + 70 + 6 = 86.
        button->move(x, CaptionBar::kHeight + (kToolbarHeight - 30) / 2);
        x += button->width() + 6;
    }
    startPane_ = new platform::web::WebPane(this);
    statusBar_ = new QWidget(this);
    statusBar_->setObjectName("statusBar");
    statusBar_->setAttribute(Qt::WA_StyledBackground, true);
    statusBar_->setStyleSheet(
        "#statusBar { background: palette(window); border-top: 1px solid palette(mid); }");
    auto* layout = new QHBoxLayout(statusBar_);
    layout->setContentsMargins(10, 0, 10, 0);
    status_ = new QLabel(msg("请打开一个声音或视频文件，或把文件拖放到本窗口。"), statusBar_);
    layout->addWidget(status_, 1);
    layout->addWidget(makeLinkLabel(msg("软件简介"), "sub-btTips", statusBar_));
    layout->addSpacing(12);
    layout->addWidget(makeLinkLabel(msg("使用帮助"), "help-index", statusBar_));
    // Sibling widgets stack in order of creation, so the pane and status bar made after the
    // buttons would lie over them wherever they overlap.
    for (SkinImage* image : findChildren<SkinImage*>()) image->raise();
}

void PlayFileExForm::resizeEvent(QResizeEvent* event) {
    SkinnedWindow::resizeEvent(event);
    caption_->setGeometry(1, 1, width() - 2, CaptionBar::kHeight);
    toolbar_->setGeometry(1, CaptionBar::kHeight, width() - 2, kToolbarHeight);
    const int top = CaptionBar::kHeight + kToolbarHeight;
    // The pane fills what the bars leave. In a window 600 high it ends at 600 - 26 - 1 = 573, just
    // where the status bar starts, and the status bar ends at 599, leaving one pixel of border.
    startPane_->setGeometry(1, top, width() - 2, height() - top - kStatusHeight - 1);
    statusBar_->setGeometry(1, height() - kStatusHeight - 1, width() - 2, kStatusHeight);
    // Keeps both bars beneath the buttons. The caption's last pixel row is also the toolbar's
    // first, and lowering the caption second leaves the toolbar on top there.
    toolbar_->lower();
    caption_->lower();
}

// The online flag is read at each call, so a later change of it shows only when this is called
// again.
void PlayFileExForm::showStartPage() {
    if (vtrmain::g_bWebOnline) {
        startPane_->loadUrl(
            QUrl(vtrmain::g_szWebBase + "cvnvtr_beforestart.aspx?Version=" + vtrmain::g_szVersion));
    } else {
        startPane_->loadFile(platform::paths::resourcePath("startpage.htm"));
    }
}

QString PlayFileExForm::statusText() const {
    return status_->text();
}

void PlayFileExForm::setStatus(const QString& text) {
    status_->setText(text);
}

platform::ui::MessageResult PlayFileExForm::handleMessage(unsigned message, platform::ui::MessageParam wParam,
                                                          platform::ui::MessageParam lParam) {
    // While loaded the window's procedure routes the dialogs library's messages.
    if (!wndProcInstalled_) return SkinnedWindow::handleMessage(message, wParam, lParam);
    return vtrmain::MainWndProc(
        *this, message, wParam, lParam,
        [this](unsigned m, platform::ui::MessageParam w, platform::ui::MessageParam l) {
            // Names the base class explicitly: a plain virtual call would come back to this
            // override and recurse.
            return SkinnedWindow::handleMessage(m, w, l);
        });
}

void PlayFileExForm::HandleFormPos(int, int, int) {}

// Only the last suffix counts, in any letter case: "A.MP3" goes to the sound branch, "a.mp3.avi"
// to the video branch. Other suffixes, or none, count as video.
void PlayFileExForm::LoadCommandlineFile() {
    const QString extension = QFileInfo(vtrmain::g_szMediaFile).suffix().toLower();
    if (extension == "mp3" || extension == "wav")
        BrowseSndFile(vtrmain::g_szMediaFile);
    else
        BrowseVideoFile(vtrmain::g_szMediaFile);
}

void PlayFileExForm::OpenDroppedFile(const QString& path) {
    // A refused drop leaves g_szMediaFile as it was.
    if (g_nFileType != 0) {
        platform::ui::messageBox(msg("要用拖放方式打开文件，请先关闭当前正在播放的文件。"),
                                 vtrmain::g_szAppTitle, platform::ui::MessageButtons::Ok, this);
        return;
    }
    vtrmain::g_szMediaFile = path;
    LoadCommandlineFile();
}

// The list keeps the whole path, repeats included, while the status bar shows just the file name.
void PlayFileExForm::BrowseSndFile(const QString& path) {
    requestedFiles_ << path;
    setStatus(msg("声音文件：") + QFileInfo(path).fileName());
}

void PlayFileExForm::BrowseVideoFile(const QString& path) {
    requestedFiles_ << path;
    setStatus(msg("视频文件：") + QFileInfo(path).fileName());
}

int PlayFileExForm::MakeNewwordNote() {
    // Counts calls, not saved words: it rises even when no word is found and 0 is returned.
    ++newwordNotes_;
    auto saved = bindings::lexpad::bcDictDll_GetSavedWord();
    if (!saved || saved->word.isEmpty()) return 0;
    lastSavedWord_ = saved->word;
    setStatus(msg("生词已保存：") + saved->word);
    // Without an open lesson the word has no sentence: it goes to the notebook alone.
    const QString index = "notebook\\" + vtrmain::g_szNotebookName;
    return bindings::lexpad::bcNote_AddWord(index, index + ".lib", *saved, QString(), QString(), -1)
        .value_or(0);
}

int PlayFileExForm::NotebookFormUnload(int left, int top) {
    // unload calls bcNote_Close only while this flag is set.
    notebookOpen_ = false;
    SaveUserSetting("NotebookFormLeft", QString::number(left));
    SaveUserSetting("NotebookFormTop", QString::number(top));
    return 0;
}

int PlayFileExForm::ShowWordSrc(int bookSentenceNo) {
    // No lesson is open, so no sentence of it has a sound to make current.
    platform::ui::messageBox(msg("该单词所在的句子编号是 ") + QString::number(bookSentenceNo) +
                                 msg("但是该句子没有声音，不能成为当前句。"),
                             vtrmain::g_szAppTitle, platform::ui::MessageButtons::Ok, this);
    return 0;
}

// Only remembers the word: unlike MakeNewwordNote it neither counts nor adds to the notebook. With
// nothing saved, the earlier word stays.
int PlayFileExForm::SaveWordMean() {
    auto saved = bindings::lexpad::bcDictDll_GetSavedWord();
    if (saved && !saved->word.isEmpty()) lastSavedWord_ = saved->word;
    return 0;
}

void PlayFileExForm::btOpen_click() {
    const QString path =
        QFileDialog::getOpenFileName(this, msg("打开声音或视频文件"), QString(),
                                     msg("声音和视频 (*.mp3 *.wav *.rm *.ram *.rmvb *.avi *.mkv *.mpg *.mpeg "
                                         "*.mpe *.mpa *.mp4);;所有文件 (*)"));
    // An empty path means the dialog was cancelled; the earlier media path is kept.
    if (path.isEmpty()) return;
    vtrmain::g_szMediaFile = path;
    LoadCommandlineFile();
}

// Pause, stop, repeat and record call this too, so all five buttons share one prompt.
void PlayFileExForm::btPlay_click() {
    setStatus(msg("请先打开一个声音或视频文件。"));
}
void PlayFileExForm::btPause_click() {
    btPlay_click();
}
void PlayFileExForm::btStop_click() {
    btPlay_click();
}
void PlayFileExForm::btRepeat_click() {
    btPlay_click();
}
void PlayFileExForm::btRecord_click() {
    btPlay_click();
}
void PlayFileExForm::btNotebook_click() {
    setStatus(msg("生词本在查词典保存生词后打开。"));
}
void PlayFileExForm::btOptions_click() {
    setStatus(msg("打开文件后可以设置播放选项。"));
}

void PlayFileExForm::btHelp_click() {
    // Tests whether a result came back, not its value: a returned 0 still counts as handled, and
    // showHelp runs only when the optional is empty.
    if (!bindings::hxcomm::vcHtmlHelp(vtrmain::g_szHelpFile)) platform::help::showHelp(vtrmain::g_szHelpFile);
}

void PlayFileExForm::btTips_click() {
    VtrTipsForm tips(this);
    vtrmain::runModal(&tips);
}

void PlayFileExForm::btWinMin_click() {
    showMinimized();
}

void PlayFileExForm::btWinMax_click() {
    showMaximized();
    // The maximise and restore buttons replace each other; btWinNormal_click makes the opposite
    // swap.
    skin_->HideButton("btWinMax");
    skin_->ShowButton("btWinNormal");
}

void PlayFileExForm::btWinNormal_click() {
    showNormal();
    skin_->HideButton("btWinNormal");
    skin_->ShowButton("btWinMax");
}

void PlayFileExForm::btWinClose_click() {
    close();
}

void PlayFileExForm::dragEnterEvent(QDragEnterEvent* event) {
    // Qt delivers dropEvent only if the enter event was accepted, so this test decides what can be
    // dropped.
    if (platform::ui::hasDroppedFiles(event->mimeData())) event->acceptProposedAction();
}

void PlayFileExForm::dropEvent(QDropEvent* event) {
    // Only the first file of a drop is opened, with its whole path.
    const auto path = platform::ui::firstDroppedFile(event->mimeData());
    if (!path) return;
    // Accepted even if OpenDroppedFile then turns the file down because a medium is open.
    event->acceptProposedAction();
    OpenDroppedFile(*path);
}

void PlayFileExForm::closeEvent(QCloseEvent* event) {
    unload();
    event->accept();
}

void PlayFileExForm::unload() {
    if (unloaded_) return;
    // Set before the work starts, so a nested or second call does nothing.
    unloaded_ = true;
    SaveUserSetting("AutoMaximize", isMaximized() ? "1" : "0");
    vtrmain::g_szMediaFile.clear();
    // The pane is still alive when the destructor gets here, as QWidget deletes child widgets only
    // after this class's destructor body has run.
    startPane_->unbindAll();
    wndProcInstalled_ = false;
    links_.reset();
    skin_.reset();
    if (notebookOpen_) bindings::lexpad::bcNote_Close();
    // Only a handle above 0 counts as open; the -1 set after closing keeps the shared handle from
    // being closed twice.
    if (vtrmain::g_hSndCenter > 0) {
        bindings::hxcomm::vcSndCenter_Close(vtrmain::g_hSndCenter);
        vtrmain::g_hSndCenter = -1;
    }
    comInterface::ReleaseSkinnedForm(this);
    vtrmain::unloadMenuForm();
}
