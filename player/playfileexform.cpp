/*
 * Runs the main player window: it builds and lays out the controls, opens and closes media, and
 * turns buttons, keys, menus and dropped files into calls on the player core. An open sets the
 * file type first, because layout and panes depend on it, and then chooses between lesson, script
 * and plain playback. The core does the playing, while the methods near the end change labels,
 * buttons and panes to match it. Form_Load needs the controls to exist already, and Form_Unload
 * does its work once, whether the window is closed or destroyed.
 */
#include "player/playfileexform.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QStyle>

#include "bindings/hxcomm2013.h"
#include "bindings/lexpad2013.h"
#include "bindings/pellowdll.h"
#include "bindings/qbsupervtr2013.h"
#include "core/comfunctions.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/files.h"
#include "platform/help/help.h"
#include "platform/media/mediaplayer.h"
#include "platform/media/videosurface.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/drops.h"
#include "platform/web/webpane.h"
#include "player/compare/waveform_form.h"
#include "player/core/time_text.h"
#include "player/gendigestfileform.h"
#include "player/handoff.h"
#include "player/panes/lesson_panes.h"
#include "player/panes/lesson_text.h"
#include "player/waveform/time_ruler.h"
#include "player/waveform/wave_graph_pane.h"
#include "player/waveform/whole_file_bar.h"
#include "skin/captionbar.h"
#include "skin/cinterface.h"
#include "skin/cominterface.h"
#include "skin/groups.h"
#include "windows/menuform.h"
#include "windows/modal.h"
#include "windows/tipsforms.h"

using namespace player;

namespace {

QString msg(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The transport buttons of the toolbar, in their order; the letters are their keys.
struct ToolButton {
    // layoutControls, enableButton and Form_KeyDown find a button by this tag, so a renamed tag
    // must be changed in those calls too.
    const char* tag;
    const char* caption;
    QStyle::StandardPixmap icon;
    bool hidden = false;  // never shown; the player states still enable it
};
constexpr ToolButton kToolButtons[] = {
    {"btOpenFile", "打开", QStyle::SP_DialogOpenButton},
    {"btCloseFile", "关闭文件", QStyle::SP_DialogCloseButton},
    {"btPlay", "播放 F", QStyle::SP_MediaPlay},
    {"btPause", "暂停 D", QStyle::SP_MediaPause},
    {"btStop", "停止 S", QStyle::SP_MediaStop},
    {"btPlaySentence", "本句 G", QStyle::SP_MediaSkipForward},
    {"btRepeatSentence", "复读 R", QStyle::SP_BrowserReload},
    {"btAutoRepeat", "自动复读", QStyle::SP_FileDialogListView},
    {"btABRepeatA", "A", QStyle::SP_ArrowRight},
    {"btABRepeatB", "B(Z)", QStyle::SP_ArrowLeft},
    {"btFastBackward", "<-", QStyle::SP_MediaSeekBackward},
    {"btFastForward", "->", QStyle::SP_MediaSeekForward},
    {"btPrev", "上一句 H", QStyle::SP_MediaSkipBackward},
    {"btNext", "下一句 J", QStyle::SP_MediaSkipForward},
    {"btRecordMic", "跟读对比", QStyle::SP_MediaVolume},
    {"btManageSentence", "断句", QStyle::SP_FileDialogDetailedView},
    {"btSeperate", "断开", QStyle::SP_ToolBarVerticalExtensionButton},
    {"btTools", "更多", QStyle::SP_FileDialogContentsView},
    {"btLarger", "放大", QStyle::SP_ArrowUp, true},
    {"btSmaller", "缩小", QStyle::SP_ArrowDown, true},
    {"btHelp", "帮助", QStyle::SP_MessageBoxQuestion},
};

constexpr int kToolbarHeight = 44;
// The window's height with a pane under the status row, and the margin under it without one.
constexpr int kNormalHeight = 620;
constexpr int kCompactMargin = 4;
// The sound strip: the waveform (20 pixels for a video), the marks bar and the whole-file bar.
constexpr int kStripLeft = 16;
constexpr int kWaveHeight = 150;
constexpr int kVideoWaveHeight = 20;
constexpr int kMarksHeight = 9;
constexpr int kWholeHeight = 11;
// Paths under the program folder, with the separator of this system.

// The medium's file name without its folder and without the part from its last ".".
QString baseName(const QString& media) {
    return QFileInfo(media).completeBaseName();
}

}  // namespace

PlayFileExForm::PlayFileExForm(QWidget* parent) : SkinnedWindow(parent) {
    setObjectName("PlayFileExForm");
    resize(900, kNormalHeight);
    setMinimumSize(720, 240);  // the compact height shows the status row only
    // The core takes the medium and the clock by reference, and buildControls hands both the core
    // and the medium to widgets. These objects therefore come first, and Form_Load, which uses
    // them all, comes last.
    media_ = std::make_unique<platform::media::MediaPlayer>();
    clock_ = makeQtClock();
    core_ = std::make_unique<PlayerCore>(playerState(), *media_, *clock_, static_cast<PlayerView&>(*this),
                                         policy_);
    lsSentence.setClickHandler([this] { lsSentence_Click(); });
    buildControls();
    Form_Load();
}

PlayFileExForm::~PlayFileExForm() {
    // Cleared before the unload, so that this hook no longer leads to a window that is going away.
    handOffs().showMainWindow = nullptr;
    // Returns at once when closeEvent has already unloaded the form.
    Form_Unload();
}

// --- Controls ----------------------------------------------------------------

void PlayFileExForm::buildControls() {
    caption_ = new CaptionBar(this, true);
    lbTitle_ = new QLabel(this);
    lbTitle_->setObjectName("lbTitle");
    lbCurFile_ = new QLabel(this);
    lbCurFile_->setObjectName("lbCurFile");
    toolbar_ = new QWidget(this);
    toolbar_->setObjectName("toolbar");
    toolbar_->setAttribute(Qt::WA_StyledBackground, true);
    toolbar_->setStyleSheet(
        "#toolbar { background: palette(window); border-bottom: 1px solid palette(mid); }");
    for (const ToolButton& tool : kToolButtons) {
        auto* button = new SkinImage("btFunction", tool.tag, SkinImage::Kind::Button, this);
        button->setCaption(msg(tool.caption));
        button->setIcon(style()->standardIcon(tool.icon));
        button->resize(button->sizeHint().width() + 6, 30);
        if (tool.hidden) button->hide();
    }

    player::WaveformConfig wave = player::WaveformConfig::mainWindow();
    // The hint needs two things: no open digest, whose handle would be 1 or more, and the core's
    // own agreement.
    wave.hintShown = [this] { return m_hDigest < 1 && core_->showsNoWaveHint(); };
    strip_ = new player::WaveformStrip(this, std::move(wave));
    strip_->attach(*core_, *this);
    timerHint_.setSingleShot(true);
    timerHint_.setInterval(500);
    connect(&timerHint_, &QTimer::timeout, this, &PlayFileExForm::TimerHint_Timer);
    // A child of the wave graph, so its position in layoutControls is measured from the graph and
    // not from the window.
    lbReadHint_ = new QLabel(msg("请跟读......"), strip_->waveGraph());
    lbReadHint_->setObjectName("lbReadHint");
    lbReadHint_->setStyleSheet("color: red; font-weight: bold; background: transparent;");
    lbReadHint_->hide();

    lbTotal_ = new QLabel(this);
    lbTotal_->setObjectName("lbTotal");
    for (int i = 0; i < 3; ++i) {
        lbInfo_[i] = new QLabel(this);
        lbInfo_[i]->setObjectName(QString("lbInfo%1").arg(i));
    }
    lbCurSentenceNo_ = new QLabel(this);
    lbCurSentenceNo_->setObjectName("lbCurSentenceNo");
    lbRepeatStatus_ = new QLabel(this);
    lbRepeatStatus_->setObjectName("lbRepeatStatus");
    cbSpeed_ = new QComboBox(this);
    cbSpeed_->setObjectName("cbSpeed");
    connect(cbSpeed_, &QComboBox::activated, this, [this] { cbSpeed_Click(); });
    auto* dictate = new SkinImage("ImgCheckbox", "ckDictate", SkinImage::Kind::CheckBox, this);
    dictate->resize(dictate->sizeHint());
    auto* dictateCaption = new QLabel(msg("听写"), this);
    dictateCaption->setObjectName("lbCheckbox");
    dictateCaption->setProperty("Index", 0);

    wbAdv_ = new platform::web::WebPane(this);
    wbAdv_->setObjectName("wbAdv");
    // wbAdv_BeforeNavigate2 answers through its reference argument; the lambda turns that into a
    // return value.
    wbAdv_->onBeforeNavigate([this](const QUrl& url) {
        bool cancel = false;
        wbAdv_BeforeNavigate2(url, cancel);
        return cancel;
    });
    piWeb_ = new QWidget(this);
    piWeb_->setObjectName("piWeb");
    piWeb_->setAttribute(Qt::WA_StyledBackground, true);
    piWeb_->setStyleSheet("#piWeb { background: #f4f7fb; border: 1px solid #d5dde8; }");
    auto* heading =
        new QLabel(msg("欢迎使用英语复读机：打开一个声音或视频文件，或者把文件拖放到本窗口。"), piWeb_);
    heading->setWordWrap(true);
    heading->setGeometry(24, 16, 600, 40);
    // The links stand 26 pixels apart, so the first is at 64, the second at 90 and the sixth at
    // 194.
    int y = 64;
    for (const auto& [text, tag] :
         {std::pair{"使用帮助", "help-"}, std::pair{"打开和播放文件", "help-files"},
          std::pair{"选项设置", "help-settings"}, std::pair{"生词笔记", "help-notebook"},
          std::pair{"迷你词典", "help-minidict"}, std::pair{"软件简介", "sub-btTips"}}) {
        auto* link = makeLinkLabel(msg(text), tag, piWeb_);
        link->move(40, y);
        y += 26;
    }
    wbScript_ = new panes::LessonPanes(this);
    wbScript_->setObjectName("wbScript");
    makeLessonText();
    makeDictationBox();
    mePlayer_ = new platform::media::VideoSurface(this);
    mePlayer_->setObjectName("mePlayer");
    mePlayer_->hide();
    // The picture is drawn once the medium opens; the surface must be there before.
    mePlayer_->attach(media_.get());

    // Done last, so that the search reaches the controls made above, nested ones included.
    // eventFilter then sees the keys typed into them. A widget created after this loop is not
    // watched unless the filter is installed on it separately.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

// Works down the window with a running top: caption and title, toolbar rows, sound strip, status
// row, and the remaining space for the panes. Besides a resize, a change of file type or of a
// status text calls for it again. The null tests let it run while skin_ and checkboxes_ do not
// exist.
void PlayFileExForm::layoutControls() {
    const int w = width();
    caption_->setGeometry(1, 1, w - 2, CaptionBar::kHeight);
    lbTitle_->setGeometry(10, CaptionBar::kHeight + 2, lbTitle_->sizeHint().width(), 20);
    lbCurFile_->setGeometry(lbTitle_->x() + lbTitle_->width() + 4, CaptionBar::kHeight + 2,
                            w - lbTitle_->width() - 30, 20);
    // The transport buttons in rows as wide as the window.
    const int toolTop = CaptionBar::kHeight + 24;
    int x = 8, row = 0;
    for (const ToolButton& tool : kToolButtons) {
        SkinImage* button = skin_ ? skin_->GetButton(tool.tag) : nullptr;
        if (!button || tool.hidden) continue;
        // A button wraps when its right edge would pass w - 8. At a width of 720 the limit is 712,
        // so a button 60 wide at x 660 would end at 720 and goes to the next row. The x > 8 test
        // keeps a button wider than the window from leaving an empty row before it.
        if (x + button->width() > w - 8 && x > 8) {
            x = 8;
            ++row;
        }
        // The 30 pixel button is centred in its 44 pixel row, 7 pixels from the top; in the second
        // row it stands at toolTop + 51.
        button->move(x, toolTop + row * kToolbarHeight + (kToolbarHeight - 30) / 2);
        button->raise();
        x += button->width() + 4;
    }
    const int toolbarHeight = (row + 1) * kToolbarHeight;
    toolbar_->setGeometry(1, toolTop, w - 2, toolbarHeight);
    // The ruler's labels stand above the waveform; the bars overlap by a pixel.
    int top = toolTop + toolbarHeight + 4 + strip_->ruler()->labelHeight() + 4;
    // A video keeps a 20 pixel waveform instead of 150, which leaves the height to the picture
    // below.
    const bool video = state().g_nFileType == kTypeVideo;
    const int waveHeight = video ? kVideoWaveHeight : kWaveHeight;
    strip_->place(kStripLeft, top, w - 2 * kStripLeft, waveHeight, kMarksHeight, kWholeHeight);
    lbReadHint_->setGeometry(strip_->waveGraph()->width() / 2 + 8, 6, 160, 22);
    // bottom() is the last pixel row inside a rectangle, one less than y plus height. Adding 1
    // gives the first free row, and 4 more make the gap.
    top = strip_->wholeFileBar()->geometry().bottom() + 1 + 4;
    int lx = 10;
    for (QWidget* label : std::initializer_list<QWidget*>{lbTotal_, lbInfo_[0], lbCurSentenceNo_, lbInfo_[2],
                                                          lbInfo_[1], lbRepeatStatus_}) {
        // A label gets the width of its text, but not less than 260 for the repeat status and 120
        // for the others. The first label, if 150 wide at x 10, puts the second at 170.
        const int width = std::max(label->sizeHint().width(), label == lbRepeatStatus_ ? 260 : 120);
        label->setGeometry(lx, top, width, 20);
        lx += width + 10;
    }
    cbSpeed_->setGeometry(w - 120, top - 2, 108, 24);
    if (SkinImage* dictate = checkboxes_ ? checkboxes_->GetButton("ckDictate") : nullptr) {
        dictate->move(w - 190, top);
        if (QLabel* caption = checkboxes_->GetLabel("ckDictate")) caption->setGeometry(w - 168, top, 50, 20);
    }
    top += 28;
    // The panes share this one rectangle, and their visibility decides which is seen. With 8
    // pixels left free at each side, a window 900 wide gives them 884.
    const QRect rest(8, top, w - 16, height() - top - 8);
    wbAdv_->setGeometry(rest);
    piWeb_->setGeometry(rest);
    wbScript_->setGeometry(rest);
    placeDictationBox();
    if (video) mePlayer_->setGeometry(rest);
    // The buttons are siblings of the toolbar and not its children, so the toolbar must lie below
    // them or its background would cover them. The caption bar then goes below the toolbar.
    toolbar_->lower();
    caption_->lower();
}

void PlayFileExForm::resizeEvent(QResizeEvent* event) {
    SkinnedWindow::resizeEvent(event);
    layoutControls();
    // The core adjusts to the new width only once Form_Load has finished and while a file is open.
    if (m_bFormLoaded && state().g_nPlayerStatus != kStatusNoFile) core_->CountWindowWidth();
    // Maximise and restore share one place: exactly one of them shows.
    if (skin_ && m_bFormLoaded && !isMinimized()) {
        skin_->HideButton(isMaximized() ? "btWinMax" : "btWinNormal");
        skin_->ShowButton(isMaximized() ? "btWinNormal" : "btWinMax");
    }
}

// --- Load and unload ---------------------------------------------------------

QString PlayFileExForm::sentenceFilePath(const QString& media) {
    // The folder and the last extension are dropped, so /a/one.mp3 and /b/one.wav both lead to
    // vtr/one.vtr. OpenMediaFile therefore has to check the stored breaks against the length of
    // the medium.
    return "vtr/" + baseName(media) + ".vtr";
}

// Two flags bracket the work, with -1 for set and 0 for clear. m_bFormLoaded stays 0 to keep
// resizeEvent from using the core and the skin too early, and m_bLoading stays -1 so that
// cbSpeed_Click stores nothing. Both turn over at the end, so a step added here must not count on
// either of those handlers.
void PlayFileExForm::Form_Load() {
    PlayerState& s = state();
    // The version is stored as a whole number of hundredths: 1250 is shown as 12.5.
    lbTitle_->setText("CorvaneBrellin" + QString::number(vtrmain::g_szVersion.toInt() / 100.0));
    m_hDigest = 0;
    setAcceptDrops(true);
    wbScript_->hide();
    m_bDictationChanged = 0;
    s.g_nFileType = kTypeNone;
    s.g_bSkipBlank = 0;
    core_->m_nNoWaveHintTicks = 0;
    core_->m_bInCompareDialog = 0;
    m_bSettingListIndex = 0;
    lbCurFile_->clear();
    mePlayer_->hide();
    core_->m_bLoading = -1;
    core_->m_bInBlank = 0;
    core_->m_bPlayOneSentence = 0;
    s.g_nFileLength = 0;
    s.g_nSentenceCount = 0;
    // A missing setting gives 2, and a stored number below 1 is raised to 1, so the zoom ratio and
    // the ruler step stay positive.
    const int ratio = std::max(1, settingToInt(GetUserSetting("WindowRatio", "2"), 2));
    core_->waveWindow().m_nZoomRatio = ratio;
    core_->waveWindow().m_nRulerStep = ratio;
    // Online the web pane is the start page, offline the panel of local links; the two tests are
    // opposites, so one of them is chosen and the other hidden.
    wbAdv_->setVisible(vtrmain::g_bWebOnline != 0);
    piWeb_->setVisible(vtrmain::g_bWebOnline == 0);
    m_bFormLoaded = 0;

    comInterface::InitSkinnedForm(this, false);
    caption_->setTitle(windowTitle());
    skin_ = std::make_unique<CInterface>();
    skin_->InitInterface(this, "PlayLessonForm");
    links_ = std::make_unique<CLinkGroup>();
    links_->InitLabelHelpFile(vtrmain::g_szHelpFile);
    links_->AddLinkLabels(this);
    checkboxes_ = std::make_unique<CCheckboxGroup>();
    checkboxes_->InitInterface("PlayLessonForm");
    checkboxes_->AddCheckboxes(this);
    checkboxes_->setOnChanged([this](const QString& tag, int) {
        if (tag == "ckDictate") ckDictate_click();
    });

    s.g_nStopMode = 1;
    for (const char* speed : {"原速播放", "慢速播放", "快速播放", "更快播放", "极速播放"})
        cbSpeed_->addItem(msg(speed));
    const int speed = settingToInt(GetUserSetting("Speed", "0"), 0);
    // A stored speed outside the list plays at the normal speed.
    cbSpeed_->setCurrentIndex(speed >= 0 && speed <= 4 ? speed : 0);
    // Setting the index from code does not emit activated, so cbSpeed_Click does not run and the
    // core has to be told the speed here.
    core_->SetSpeed(cbSpeed_->currentIndex());
    layoutControls();
    core_->m_nFastStep = 1000;
    core_->m_bInAutoRepeatGap = 0;
    wndProcInstalled_ = true;
    lesson_->GetTamrikUserName();
    lesson_->FillNotebookList();
    m_bDictating = 0;
    s.g_bAutoFormOpen = s.g_bBookMarkFormOpen = s.g_bCompareSession = 0;
    s.g_bSingleKeyRepeat = 0;
    setProperty("Tag", QString());
    s.g_bSpeedToggled = 0;
    s.g_nToggleSpeed = 1;
    core_->m_bRepeatByButton = 0;
    bindings::qbsupervtr::vcSetVisualWaveDataMan(1);
    s.g_bMicPlaying = 0;
    s.g_nAutoRepeatCount = 0;
    core_->m_bPaused = 0;
    core_->SetStatus(kStatusNoFile);
    SetRecentFileMenu();
    m_bFormLoaded = -1;
    // Comes after m_bFormLoaded is set, so that the resize event of a maximised window can swap
    // the maximise and restore buttons.
    if (settingToInt(GetUserSetting("AutoMaximize", "0"), 0) != 0) showMaximized();
    core_->m_bLoading = 0;
}

// Stops and closes the medium while the skin, the checkboxes and the links still exist, because
// btCloseFile_Click changes the status and lays out the controls. It may also ask the user whether
// to save new breaks, so the window must still be usable at that point. The groups, the notebook,
// the sound center and the menu form are released after that.
void PlayFileExForm::Form_Unload() {
    // closeEvent and the destructor both lead here. The flag is set before any other work, so a
    // nested call returns too, and an open that was still waiting can see that the window has
    // gone.
    if (unloaded_) return;
    unloaded_ = true;
    // A readiness wait lower on the stack ends as soon as the unload returns to it.
    core_->abandonMediaWait();
    if (state().g_nPlayerStatus != kStatusIdle) core_->btStop_Click();
    btCloseFile_Click();
    // Emptied only after the close, which still takes the name of the sentence file from this
    // path.
    state().g_szMediaFile.clear();
    wbAdv_->unbindAll();
    wndProcInstalled_ = false;
    checkboxes_.reset();
    links_.reset();
    skin_.reset();
    // Form_Load reads this at the next start and maximises the window again if it was maximised.
    SaveUserSetting("AutoMaximize", isMaximized() ? "1" : "0");
    if (notebookOpen_) bindings::lexpad::bcNote_Close();
    state().g_anSentenceStart.clear();
    // clear alone keeps the memory of the vector; this asks for it to be given back.
    state().g_anSentenceStart.shrink_to_fit();
    if (vtrmain::g_hSndCenter > 0) {
        bindings::hxcomm::vcSndCenter_Close(vtrmain::g_hSndCenter);
        // An open handle is above 0, so -1 keeps the center from being closed a second time.
        vtrmain::g_hSndCenter = -1;
    }
    comInterface::ReleaseSkinnedForm(this);
    vtrmain::unloadMenuForm();
}

void PlayFileExForm::closeEvent(QCloseEvent* event) {
    Form_Unload();
    event->accept();
}

void PlayFileExForm::HandleFormPos(int, int, int) {}

void PlayFileExForm::showStartPage() {
    if (vtrmain::g_bWebOnline)
        wbAdv_->loadUrl(
            QUrl(vtrmain::g_szWebBase + "cvnvtr_beforestart.aspx?Version=" + vtrmain::g_szVersion));
}

// --- Opening a medium --------------------------------------------------------

bool PlayFileExForm::IsSndFile(const QString& path) {
    // Lower case makes SONG.MP3 count as sound. The callers treat whatever is not mp3 or wav, a
    // path without an extension included, as video.
    const QString tail = GetFileTail(path).toLower();
    return tail == "mp3" || tail == "wav";
}

QString PlayFileExForm::GetFileTail(const QString& path) {
    const int dot = path.lastIndexOf('.');
    return dot < 0 ? QString() : path.mid(dot + 1);
}

// An empty path has no sound extension, so it goes to BrowseVideoFile, which then asks the user
// for a file.
void PlayFileExForm::LoadCommandlineFile() {
    if (IsSndFile(state().g_szMediaFile))
        BrowseSndFile(state().g_szMediaFile);
    else
        BrowseVideoFile(state().g_szMediaFile);
}

void PlayFileExForm::OpenDroppedFile(const QString& path) {
    // OpenMediaFile sets the idle status only after the core has opened the file, so the status
    // alone would not reveal an open in progress; the wait is tested as well.
    if (state().g_nPlayerStatus != kStatusNoFile || core_->isWaitingForMedia()) {
        platform::ui::messageBox(msg("要用拖放方式打开文件，请先关闭当前正在播放的文件。"),
                                 vtrmain::g_szAppTitle, platform::ui::MessageButtons::Ok, this);
        return;
    }
    if (IsSndFile(path))
        BrowseSndFile(path);
    else
        BrowseVideoFile(path);
}

// Returns the chosen path, or an empty one when the user cancels. An answer set in
// g_openDialogAnswer is used instead of showing the dialog. The patterns come separated by
// semicolons while the dialog wants blanks, so "*.mp3;*.wav" becomes "*.mp3 *.wav", followed by a
// second filter for all files.
QString PlayFileExForm::askForFile(const QString& preset) {
    if (g_openDialogAnswer) return *g_openDialogAnswer;
    QString folder = GetUserSetting("LastDir", QString());
    if (folder.isEmpty()) folder = vtrmain::g_szAppPath;
    QStringList patterns = preset.split(';', Qt::SkipEmptyParts);
    return QFileDialog::getOpenFileName(this, QString(), comFunctions::NativePathText(folder),
                                        patterns.join(' ') + ";;" + msg("所有文件 (*)"));
}

void PlayFileExForm::BrowseSndFile(const QString& given) {
    // An open arriving while another medium is still being opened is refused.
    if (core_->isWaitingForMedia()) return beep();
    // An empty argument means that the user has to choose; a given path skips the dialog and
    // leaves LastDir as it is.
    QString path = given;
    if (path.isEmpty()) {
        path = askForFile("*.mp3;*.wav");
        if (path.isEmpty()) return;
        // Keeps the folder with its closing slash: /a/b.mp3 stores /a/. askForFile starts there
        // the next time.
        SaveUserSetting("LastDir", path.left(path.lastIndexOf('/') + 1));
    }
    const QString tail = GetFileTail(path).toLower();
    // Set before the open, because OpenMediaFile uses the type for the layout and the video pane.
    // The filter for all files lets the user pick other extensions, and those become
    // kTypeOtherSound.
    state().g_nFileType = tail == "mp3" ? kTypeMp3 : tail == "wav" ? kTypeWav : kTypeOtherSound;
    SetRecentFile(path, state().g_nFileType);
    PrePlaySndFile(path);
}

void PlayFileExForm::BrowseVideoFile(const QString& given) {
    if (core_->isWaitingForMedia()) return beep();
    QString path = given;
    if (path.isEmpty()) {
        // Every video extension the program plays, one pattern each.
        path = askForFile("*.mpeg;*.mpg;*.mpe;*.rm;*.ram;*.rmvb;*.mkv;*.avi;*.mpga;*.mob;*.mp4");
        if (path.isEmpty()) return;
        SaveUserSetting("LastDir", path.left(path.lastIndexOf('/') + 1));
    }
    state().g_nFileType = kTypeVideo;
    PlayVideoFile(path);
}

// Chooses the way of playing by the files that stand beside the sound. A lyric or subtitle file
// comes first, then a script with the extension .txt, then the sound alone. An import that fails
// does not end the open: the choice falls through, so one.mp3 with a bad one.lrc and a good
// one.txt is still played with its script.
void PlayFileExForm::PrePlaySndFile(const QString& path) {
    const QString base = comFunctions::StripExtension(path);
    auto exists = [](const QString& file) { return QFileInfo::exists(file); };
    const bool hasLesson =
        exists(base + ".lrc") || exists(base + ".srt") || exists(base + ".smi") || exists(base + ".smil");
    if (hasLesson && importLesson(path, base)) {
        state().g_nLessonSource = kSourceImported;
        ToPlayLesson(path, kTempLesson, 0);
    } else if (exists(base + ".txt")) {
        state().g_nLessonSource = kSourceScript;
        wbScript_->show();
        ToFreePlayMedia(path, base + ".txt");
    } else {
        state().g_nLessonSource = kSourceNone;
        wbScript_->hide();
        ToFreePlayMedia(path, QString());
    }
}

// Opens a medium that has no imported lesson, with a script if one is given. The script is an
// extra: when it cannot be turned into a book, the medium stays open without text. A video starts
// to play at once, while a sound is left idle for the user to start.
void PlayFileExForm::ToFreePlayMedia(const QString& mediaPath, const QString& script) {
    PlayerState& s = state();
    s.g_szMediaFile = mediaPath;
    s.g_szScriptFile = script;
    if (!OpenMediaFile(mediaPath, script)) {
        // The open also fails when the window was unloaded during the wait. There must be no
        // message then, since its owner is closing.
        if (unloaded_) return;
        platform::ui::messageBox(
            msg("Windows Media Player不支持该文件格式，本软件无法播放。您可以下载并安装一些解码器，"
                "就有可能支持该文件格式了。"),
            vtrmain::g_szAppTitle, platform::ui::MessageButtons::Ok, this);
        // The decoder page is a setting, empty by default: nothing is opened then.
        const QString page = GetUserSetting("DecoderWebPage", QString());
        if (!page.isEmpty()) bindings::hxcomm::vcHttpPage(page);
        return;
    }
    if (s.g_nFileType == kTypeVideo) {
        core_->btPlay_Click();
        lbCurSentenceNo_->hide();
    } else {
        lbCurSentenceNo_->show();
    }
    strip_->repaint(PlayerPane::Marks);
    enableButton("btCloseFile", true);
    if (script.isEmpty()) return;
    const QString book = "alltmpfile/tmpscript.dat";
    // A call that gives no result counts as -1, the same as a reported failure.
    if (bindings::pellow::bcPellowBook_AddCommonTxtFile(book, script, "alltmpfile/tmptxt.txt").value_or(-1) ==
        -1)
        return;
    OpenLessonEx(book, -2, -1, 0, 0);
    strip_->repaint(PlayerPane::Marks);
}

// Returns 1 with the medium open and idle, or 0 when the core could not open it or the window was
// unloaded meanwhile. After the core, the digest comes first, then the sentence breaks, then the
// list, the layout and the labels that show them. The idle status is set only when the sentences
// are in place, because its handling looks at the file type and at whether the breaks have
// changed.
int PlayFileExForm::OpenMediaFile(const QString& mediaPath, const QString& script) {
    PlayerState& s = state();
    core_->SetABRepeatStatus(0);
    s.g_szMediaFile = mediaPath;
    s.g_szScriptFile = script;
    {
        // The braces limit the busy cursor to the open and the reading of the length; it ends on
        // the early return as well.
        platform::ui::BusyCursor busy;
        if (!core_->SetFileName(mediaPath) || unloaded_) return 0;
        s.g_nFileLength = core_->GetFileLength();
    }
    // The digest is prepared with the full length, so this must come before the subtraction. The
    // steps after it work with 400 less: 60000 becomes 59600, and that number limits the breaks
    // and is shown as the total.
    PrepareDigestFile();
    s.g_nFileLength -= 400;
    lbCurFile_->setText(mediaPath);
    s.g_nSentenceDirty = 0;
    s.g_nSentenceCount = 0;
    s.g_nCurSentenceNo = 0;

    const QString sentenceFile = sentenceFilePath(mediaPath);
    // No result, 0 and a negative count are treated alike: the whole medium becomes one sentence.
    const int n = bindings::qbsupervtr::vcGetNumBySentenceFile(sentenceFile).value_or(-1);
    if (n > 0) {
        // The read below gets bare pointers and no size, so the starts must have room for n
        // entries before it is called. With n at 50 the array is made for 250.
        s.redimSentenceStarts(n + 200);
        s.g_nSentenceCount = n;
        bindings::qbsupervtr::vcReadSentenceFile(sentenceFile, s.g_aBookmarks.data(),
                                                 s.g_anSentenceStart.data());
    } else {
        s.resetToOneSentence();
    }
    // Stored breaks that reach past this medium belong to another one.
    if (s.g_anSentenceStart[static_cast<std::size_t>(s.g_nSentenceCount) - 1] >= s.g_nFileLength) {
        // The two nonzero marks differ when the file is closed: 2 makes btCloseFile_Click write
        // the starts without a question, while -1 makes it ask the user first. A last break at
        // 60000 in a medium of 59600 leads here.
        s.g_nSentenceDirty = 2;
        s.resetToOneSentence();
    }
    FillSentenceList();
    core_->DuplicateSentenceInfo();
    // The height of the waveform depends on the file type, so the controls are placed again before
    // the core fits the window to the medium.
    layoutControls();
    core_->FitWindowToMedium();
    lbTotal_->setText(msg("总长 ") + vtrmain::FormatTimeMmSsD(s.g_nFileLength));
    // Selects the first sentence in the list without a jump, since SetLsSentence shuts out the
    // click handler.
    SetLsSentence(0);
    core_->SetStatus(kStatusIdle);
    strip_->repaint(PlayerPane::Ruler);
    strip_->repaint(PlayerPane::WholeFile);
    strip_->repaint(PlayerPane::Marks);
    strip_->repaint(PlayerPane::WaveGraph);
    showVideo(s.g_nFileType == kTypeVideo);
    showCurrentSentenceNumber();
    loadDictation();
    return 1;
}

// Opens the digest of the current medium and, if that gives a handle above 0, lets the strip draw
// the waveform from it. Otherwise the hint about the missing waveform starts, unless the digest is
// marked as ready.
void PlayFileExForm::PrepareDigestFile() {
    PlayerState& s = state();
    m_hDigest = prepareDigestFile(s, this, s.g_nFileLength);
    if (m_hDigest > 0)
        strip_->setDigestDrawer(
            [this](int canvas, int height, int width, int startMs, int bytesPerTwoPixels, int msPerByte) {
                // m_hDigest is read at each drawing and not copied into the lambda. For that
                // reason btCloseFile_Click removes the drawer before it closes the handle.
                bindings::hxcomm::vcDigestFile_Draw(m_hDigest, canvas, height, width, startMs,
                                                    bytesPerTwoPixels, msPerByte);
            });
    else if (!s.g_bDigestReady)
        core_->startNoWaveHint();
}

void PlayFileExForm::showVideo(bool show) {
    if (show) {
        wbScript_->hide();
        // Gives the surface its rectangle before it appears. layoutControls moves it only while
        // the file type is video, so the type must be set by now.
        layoutControls();
        mePlayer_->show();
        mePlayer_->raise();
    } else {
        mePlayer_->hide();
    }
}

// Two words in an address act as commands of the start page: the navigation is cancelled and a
// sample from the local disk is opened instead. Other addresses leave cancel as it was. If the
// subtitle of a sample cannot be imported, the sample is played without text.
void PlayFileExForm::wbAdv_BeforeNavigate2(const QUrl& url, bool& cancel) {
    const QString address = url.toString();
    const QString program = vtrmain::g_szAppPath;
    if (address.contains("videosrtsample")) {
        cancel = true;
        // Set here because these samples do not pass through the Browse methods, which otherwise
        // set the type.
        state().g_nFileType = kTypeVideo;
        const QString video = program + "/gone with the wind.avi";
        if (importSubtitle(video, program + "/gonewiththewind.srt"))
            ToPlayVideoSrt(0, video, kTempLesson, 0);
        else
            ToFreePlayMedia(video, QString());
    } else if (address.contains("mp3lrcsample")) {
        cancel = true;
        state().g_nFileType = kTypeMp3;
        // The sample lesson is installed with the program's resources.
        const QString sound =
            QString::fromStdString(platform::paths::resourcePath("sample_cvn.mp3").string());
        const QString lyric =
            QString::fromStdString(platform::paths::resourcePath("sample_cvn.lrc").string());
        if (!importSubtitle(sound, lyric)) return ToFreePlayMedia(sound, QString());
        state().g_nLessonSource = kSourceImported;
        ToPlayLesson(sound, kTempLesson, 0);
    }
}

// --- Recent files ------------------------------------------------------------

void PlayFileExForm::SetRecentFileMenu() {
    // Loaded before the menu is looked for, so recent_ is filled even when there is no menu form.
    recent_.load();
    MenuForm* menus = vtrmain::g_menuForm;
    if (!menus) return;
    for (int i = 0; i < RecentFiles::kSlots; ++i) {
        menus->muRecent[i]->setText(recent_.m_asRecentFile[i]);
        menus->muRecent[i]->setVisible(recent_.itemVisible(i));
    }
    menus->muRecentAll->menuAction()->setVisible(recent_.anyFile());
}

void PlayFileExForm::SetRecentFile(const QString& latestFile, int fileType) {
    if (recent_.add(latestFile, fileType)) SetRecentFileMenu();
}

void PlayFileExForm::OpenRecentFile(const QString& fileName, int menuIndex) {
    // The index picks the stored file type, so it is checked before it is used on the array of
    // types.
    if (menuIndex < 0 || menuIndex >= RecentFiles::kSlots) return;
    if (state().g_nPlayerStatus != kStatusNoFile || core_->isWaitingForMedia()) return beep();
    // Read before SetRecentFile, which may move the entries and leave another file's type at this
    // index.
    state().g_nFileType = recent_.m_anRecentFileType[static_cast<std::size_t>(menuIndex)];
    SetRecentFile(fileName, state().g_nFileType);
    if (state().g_nFileType == kTypeVideo)
        PlayVideoFile(fileName);
    else
        PrePlaySndFile(fileName);
}

void PlayFileExForm::btOpenFile_click() {
    MenuForm* menus = vtrmain::g_menuForm;
    if (!menus) return;
    // popup returns before the user has picked anything, so the menu form must know its calling
    // window beforehand.
    menus->SetCallingForm(this);
    menus->setUserLessonItemsVisible(handOffs().hasUserLessons());
    menus->muFile->popup(QCursor::pos());
}

// --- Sentence list -----------------------------------------------------------

void PlayFileExForm::FillSentenceList() {
    lsSentence.fill(state());
}

void PlayFileExForm::SetLsSentence(int n) {
    // lsSentence_Click returns while this flag is set. Without it, a selection made by the program
    // could act like a click and move the playing position.
    m_bSettingListIndex = -1;
    lsSentence.select(n);
    m_bSettingListIndex = 0;
}

void PlayFileExForm::lsSentence_Click() {
    if (m_bSettingListIndex) return;
    JumpToSentence(lsSentence.currentIndex());
}

// Moves the segment, the tape head and the playing position to the start of sentence n, counted
// from 0. A number outside the list is ignored, which covers the -1 of a list without a selection.
// If sentence 2 starts at 8000, then g_nSegStartPos, the tape head and the position are all 8000.
void PlayFileExForm::JumpToSentence(int n) {
    PlayerState& s = state();
    if (n < 0 || n >= s.g_nSentenceCount) return;
    s.g_nCurSentenceNo = n;
    s.g_nSegStartPos = s.g_anSentenceStart[static_cast<std::size_t>(n)];
    s.g_nSegLen = s.storedSentenceLength(n);
    showCurrentSentenceNumber();
    core_->MoveTapeHead(s.g_nSegStartPos);
    core_->SetCurrentPos(s.g_nSegStartPos);
    strip_->repaint(PlayerPane::Marks);
}

void PlayFileExForm::showCurrentSentenceNumber() {
    // Sentences are counted from 0 inside and from 1 on the label: number 0 of 12 is shown as
    // 1/12.
    lbCurSentenceNo_->setText(msg("当前句子：") + QString::number(state().g_nCurSentenceNo + 1) + "/" +
                              QString::number(state().g_nSentenceCount));
}

// --- Closing -----------------------------------------------------------------

void PlayFileExForm::btCloseFile_Click() {
    PlayerState& s = state();
    s.g_bSpeedToggled = 0;
    core_->btStop_Click();
    core_->SetStatus(kStatusNoFile);
    if (m_hDigest > 0) {
        // The drawer uses the handle, so it has to go before the handle is closed.
        strip_->setDigestDrawer({});
        bindings::hxcomm::vcDigestFile_Close(m_hDigest);
        m_hDigest = 0;
    }
    core_->ToCloseFileForPlayer();
    media_->close();
    lbCurFile_->clear();
    // Must come before g_nFileType is cleared below, or the picture of a closed video would stay
    // on the window.
    if (s.g_nFileType == kTypeVideo) showVideo(false);
    if (s.g_nSentenceDirty == -1) {
        const int answer =
            platform::ui::messageBox(msg("新断点或书签没有被保存，保存吗？"), vtrmain::g_szAppTitle,
                                     platform::ui::MessageButtons::YesNo, this);
        // Only yes writes the file. The mark is cleared after either answer, so after a no the new
        // breaks are dropped and the question does not come back.
        if (answer == platform::ui::kAnswerYes)
            bindings::qbsupervtr::vcWriteSentenceFile(sentenceFilePath(s.g_szMediaFile),
                                                      s.g_anSentenceStart.data(), s.g_nSentenceCount,
                                                      s.g_aBookmarks.data());
        s.g_nSentenceDirty = 0;
    } else if (s.g_nSentenceDirty == 2) {
        bindings::qbsupervtr::vcWriteExtraFileData(s.g_szMediaFile, s.g_anSentenceStart.data(),
                                                   s.g_nSentenceCount);
        s.g_nSentenceDirty = 0;
    }
    saveDictation();
    strip_->repaint(PlayerPane::Marks);
    s.g_nFileLength = 0;
    strip_->repaint(PlayerPane::WholeFile);
    s.g_nFileType = kTypeNone;
    // With the type back at none, a strip that was 20 pixels high for a video returns to 150.
    layoutControls();
}

// --- Buttons of the window ---------------------------------------------------

void PlayFileExForm::cbSpeed_Click() {
    if (core_->m_bLoading) return;
    core_->SetSpeed(cbSpeed_->currentIndex());
    SaveUserSetting("Speed", QString::number(cbSpeed_->currentIndex()));
}

void PlayFileExForm::btHelp_click() {
    // The platform's own help is shown only when the first call reports failure.
    if (!bindings::hxcomm::vcHtmlHelp(vtrmain::g_szHelpFile)) platform::help::showHelp(vtrmain::g_szHelpFile);
}

void PlayFileExForm::btTips_click() {
    VtrTipsForm tips(this);
    vtrmain::runModal(&tips);
}

void PlayFileExForm::TimerHint_Timer() {
    timerHint_.stop();
    // A missing setting counts as 1, so the tips appear until 0 is stored. The tips window is
    // given the same section and key that are tested here.
    if (settingToInt(GetAppSetting(vtrmain::g_szAppName, "User", "PlayLesson", "1"), 1) == 0) return;
    zuvtipsbas::SetTipsParams("tip_PlayLesson.txt", vtrmain::g_szAppName, "User", "PlayLesson",
                              vtrmain::g_szHelpFile + "::htmlsrc/tovasco_usage.htm",
                              msg("进入全面学习界面时显示"), true);
    zuvtipsbas::ShowTips(true);
}

void PlayFileExForm::btWinMin_click() {
    showMinimized();
}

void PlayFileExForm::btWinMax_click() {
    showMaximized();
    skin_->HideButton("btWinMax");
    skin_->ShowButton("btWinNormal");
}

void PlayFileExForm::btWinNormal_click() {
    showNormal();
    skin_->HideButton("btWinNormal");
    skin_->ShowButton("btWinMax");
    // With no file open, the window returns to the full height of the start page. While a file is
    // open its height is left alone.
    if (state().g_nPlayerStatus == kStatusNoFile && !isMaximized()) SetFormHeight(1);
}

// Changes the height and keeps the width; a maximised window is left as it is, and so is one given
// an unknown mode. In mode 0 a total label whose bottom() is 299 gives a height of 299 + 1 + 4 =
// 304. The minimum size set in the constructor still applies, so the result cannot go below 240.
void PlayFileExForm::SetFormHeight(int mode) {
    if (isMaximized()) return;
    switch (mode) {
        case 0:  // the status row only
            resize(width(), lbTotal_->geometry().bottom() + 1 + kCompactMargin);
            break;
        case 1:  // the start page or the links panel
        case 2:  // the script pane
            resize(width(), kNormalHeight);
            break;
        default:
            break;
    }
}

// --- Record and compare ---------------------------------------------------------

void PlayFileExForm::btContrastWave_Click() {
    // The longest segment the compare window takes.
    constexpr int kLongestComparedMs = 15000;
    PlayerState& s = state();
    // A segment of exactly 15000 is still accepted, 15001 is not. This test comes before the one
    // on the status, so the message can appear in other states too.
    if (s.g_nRepeatEndPos - s.g_nRepeatStartPos > kLongestComparedMs) {
        btPause_Click();
        platform::ui::messageBox(msg("复读部分的长度太长，无法跟读对比"), vtrmain::g_szAppTitle,
                                 platform::ui::MessageButtons::Ok, this);
        btPause_Click();
        return;
    }
    // Comparing starts only from a running repeat, and that is the state restored afterwards.
    if (s.g_nPlayerStatus != kStatusRepeating) return;
    // Playback is stopped and the session flags are set before the dialog opens, so code that runs
    // during the modal loop already finds the comparing state.
    core_->StopPlay();
    s.g_bCompareSession = -1;
    core_->SetStatus(kStatusComparing);
    core_->m_bInCompareDialog = -1;
    core_->timerPosition->setEnabled(false);
    {
        // The braces destroy the compare form before the repeating status comes back, so the form
        // does not outlive the session whose digest handle and core it was given.
        WaveForm form(*core_, this);
        form.SetDigestFileHandle(m_hDigest);
        hide();
        form.showModal();
    }
    core_->SetStatus(kStatusRepeating);
    core_->m_bInCompareDialog = 0;
    s.g_bCompareSession = 0;
    show();
    // The segment starts again from its beginning, with whatever limits the repeat positions hold
    // after the dialog.
    core_->PlaySegment(s.g_nRepeatStartPos, s.g_nRepeatEndPos);
}

void PlayFileExForm::btWinClose_click() {
    // close sends a closeEvent, so this button unloads the form in the same way as the window
    // system does.
    close();
}

// --- Keys --------------------------------------------------------------------

void PlayFileExForm::Form_KeyDown(int& keyCode, Qt::KeyboardModifiers shift) {
    const bool alt = shift & Qt::AltModifier;
    // A letter is a command only with Alt held while the dictation box takes the typing.
    auto command = [&](const char* tag) { return (alt || !m_bDictating) && isButtonEnabled(tag); };
    // Calls a procedure of the core through a member pointer, but only while the button with this
    // tag is enabled. The keys thus obey the same states as the buttons, and a key for a disabled
    // button does nothing.
    auto run = [&](const char* tag, void (PlayerCore::*procedure)()) {
        if (command(tag)) (core_.get()->*procedure)();
    };
    if (lessonKey(keyCode, alt)) {
        keyCode = 0;
        return;
    }
    switch (keyCode) {
        case Qt::Key_A:
            return run("btABRepeatA", &PlayerCore::btABRepeatA_click);
        case Qt::Key_B:
        case Qt::Key_Z:
            return run("btABRepeatB", &PlayerCore::btABRepeatB_Click);
        case Qt::Key_D:
        case Qt::Key_Pause:
            return run("btPause", &PlayerCore::btPause_Click);
        case Qt::Key_F:
            return run("btPlay", &PlayerCore::btPlay_Click);
        case Qt::Key_S:
            return run("btStop", &PlayerCore::btStop_Click);
        case Qt::Key_R:
            return run("btRepeatSentence", &PlayerCore::btRepeatSentence_Click);
        case Qt::Key_Home:
            // Home has no button of its own, so it reaches the core without the tests for Alt and
            // for an enabled button.
            return core_->ToSentenceHead();
        case Qt::Key_L:
        case Qt::Key_Right:
            return run("btFastForward", &PlayerCore::btFastForward_click);
        case Qt::Key_K:
        case Qt::Key_Left:
            return run("btFastBackward", &PlayerCore::btFastBackward_click);
        case Qt::Key_H:
            return run("btPrev", &PlayerCore::btPrev_Click);
        case Qt::Key_J:
            return run("btNext", &PlayerCore::btNext_Click);
        case Qt::Key_G:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return run("btPlaySentence", &PlayerCore::btPlaySentence_click);
        case Qt::Key_Space:
            // Space starts a preview only from the idle state, and while dictating only together
            // with Alt, so that the dictation box can still take blanks. The code is cleared only
            // when the preview was started; otherwise Space goes on to the control.
            if (state().g_nPlayerStatus == kStatusIdle && (!m_bDictating || alt)) {
                core_->Preview(state().g_nCurPos);
                keyCode = 0;
            }
            return;
        default:
            return;
    }
}

void PlayFileExForm::keyPressEvent(QKeyEvent* event) {
    int key = event->key();
    Form_KeyDown(key, event->modifiers());
    if (key == 0)
        event->accept();
    else
        SkinnedWindow::keyPressEvent(event);
}

bool PlayFileExForm::eventFilter(QObject* watched, QEvent* event) {
    // The window sees every key before its controls do.
    if (event->type() == QEvent::KeyPress && !unloaded_) {
        auto* key = static_cast<QKeyEvent*>(event);
        int code = key->key();
        Form_KeyDown(code, key->modifiers());
        // True keeps the key from the watched control; a Space that has started the preview is
        // then not typed or taken as a press of a focused button.
        if (code == 0) return true;
    }
    return SkinnedWindow::eventFilter(watched, event);
}

// --- Dropped files and the dialogs library's messages --------------------------

platform::ui::MessageResult PlayFileExForm::handleMessage(unsigned message, platform::ui::MessageParam wParam,
                                                          platform::ui::MessageParam lParam) {
    // Before Form_Load sets the flag and after Form_Unload clears it, messages go straight to the
    // base class. In between, MainWndProc gets them first and has the lambda below as its way to
    // that base handling.
    if (!wndProcInstalled_) return SkinnedWindow::handleMessage(message, wParam, lParam);
    return vtrmain::MainWndProc(
        *this, message, wParam, lParam,
        [this](unsigned m, platform::ui::MessageParam w, platform::ui::MessageParam l) {
            return SkinnedWindow::handleMessage(m, w, l);
        });
}

void PlayFileExForm::dragEnterEvent(QDragEnterEvent* event) {
    // The drop is accepted only if the drag carries files; other data is left unaccepted.
    if (platform::ui::hasDroppedFiles(event->mimeData())) event->acceptProposedAction();
}

void PlayFileExForm::dropEvent(QDropEvent* event) {
    // Only the first file of a drop is opened. If a medium is already open, OpenDroppedFile
    // answers with a message instead.
    const auto path = platform::ui::firstDroppedFile(event->mimeData());
    if (!path) return;
    event->acceptProposedAction();
    OpenDroppedFile(*path);
}

// An open book, with a handle above 0, leaves the work to the lesson. Otherwise the word last
// saved by the dictionary is used. The result is 0 when there is no such word, when it is empty,
// or when the notebook call gives no result.
int PlayFileExForm::MakeNewwordNote() {
    if (lesson_->m_hBook > 0) return lesson_->MakeNewwordNote();
    auto saved = bindings::lexpad::bcDictDll_GetSavedWord();
    if (!saved || saved->word.isEmpty()) return 0;
    lastSavedWord_ = saved->word;
    // Without a lesson the word has no sentence: it goes to the notebook alone.
    const QString index = "notebook/" + vtrmain::g_szNotebookName;
    return bindings::lexpad::bcNote_AddWord(index, index + ".lib", *saved, QString(), QString(), -1)
        .value_or(0);
}

int PlayFileExForm::NotebookFormUnload(int left, int top) {
    // Form_Unload closes the notebook only while this flag is set, so clearing it prevents a
    // second close.
    notebookOpen_ = false;
    SaveUserSetting("NotebookFormLeft", QString::number(left));
    SaveUserSetting("NotebookFormTop", QString::number(top));
    return 0;
}

int PlayFileExForm::ShowWordSrc(int bookSentenceNo) {
    return lesson_->ShowWordSrc(bookSentenceNo);
}

int PlayFileExForm::SaveWordMean() {
    // Without an open book the saved word is only remembered in lastSavedWord_, nothing goes to a
    // notebook, and the result is 0.
    if (lesson_->m_hBook > 0) return lesson_->SaveWordMean();
    auto saved = bindings::lexpad::bcDictDll_GetSavedWord();
    if (saved && !saved->word.isEmpty()) lastSavedWord_ = saved->word;
    return 0;
}

// --- What the core shows -------------------------------------------------------

void PlayFileExForm::enableButton(const QString& tag, bool enabled) {
    // The sentence list is not a skin button and so needs its own branch. For the other tags the
    // call does nothing once skin_ has been released.
    if (tag == "lsSentence")
        lsSentence.setEnabled(enabled);
    else if (skin_)
        skin_->EnableButton(tag, enabled);
}

bool PlayFileExForm::isButtonEnabled(const QString& tag) const {
    if (tag == "lsSentence") return lsSentence.isEnabled();
    // Without a skin, or with a tag that it does not know, the answer is false, and Form_KeyDown
    // then ignores the key.
    SkinImage* button = skin_ ? skin_->GetButton(tag) : nullptr;
    return button && button->isEnabled();
}

// The indexes of lbInfo_ do not follow the places on the row: layoutControls puts the status,
// index 2, to the left of the recording time, index 1.
QLabel* PlayFileExForm::labelFor(PlayerLabel which) const {
    switch (which) {
        case PlayerLabel::Position:
            return lbInfo_[0];
        case PlayerLabel::RecordTime:
            return lbInfo_[1];
        case PlayerLabel::Status:
            return lbInfo_[2];
        case PlayerLabel::RepeatStatus:
            return lbRepeatStatus_;
        case PlayerLabel::CurSentenceNo:
            return lbCurSentenceNo_;
        case PlayerLabel::Total:
            return lbTotal_;
    }
    // Reached only by a value outside the cases above; setLabel and label both test for the null.
    return nullptr;
}

void PlayFileExForm::setLabel(PlayerLabel which, const QString& text) {
    if (QLabel* l = labelFor(which)) l->setText(text);
    // The widths in the status row follow the texts, so a longer status would be cut off without a
    // new layout. A change to one of the other labels leaves the row as it is until the next
    // layout.
    if (which == PlayerLabel::RepeatStatus || which == PlayerLabel::Status) layoutControls();
}

QString PlayFileExForm::label(PlayerLabel which) const {
    const QLabel* l = labelFor(which);
    return l ? l->text() : QString();
}

void PlayFileExForm::showItem(PlayerItem item, bool visible) {
    // The strip is asked first and answers true for an item of its own; what remains are labels of
    // this window.
    if (strip_->showItem(item, visible)) return;
    switch (item) {
        case PlayerItem::RepeatStatusLabel:
            lbRepeatStatus_->setVisible(visible);
            break;
        case PlayerItem::ReadHint:
            lbReadHint_->setVisible(visible);
            break;
        case PlayerItem::TotalLabel:
            lbTotal_->setVisible(visible);
            break;
        case PlayerItem::CurSentenceNoLabel:
            // For a video the number stays hidden even when it is asked for, in line with
            // ToFreePlayMedia, which hides it after the open.
            lbCurSentenceNo_->setVisible(visible && state().g_nFileType != kTypeVideo);
            break;
        default:
            break;
    }
}

void PlayFileExForm::enableWaveWindow(bool enabled, bool waveOnly) {
    strip_->enableWaveWindow(enabled, waveOnly);
}

void PlayFileExForm::repaint(PlayerPane pane) {
    strip_->repaint(pane);
}

void PlayFileExForm::tapeHeadMoved(int positionMs) {
    strip_->tapeHeadMoved(positionMs);
}

void PlayFileExForm::segmentLinesMoved() {
    strip_->segmentLinesMoved();
}

// Fits the panes, the speed list, the checkbox and the save menu to a status that has just been
// set. A status without a case here leaves them unchanged.
void PlayFileExForm::statusApplied(int status) {
    PlayerState& s = state();
    MenuForm* menus = vtrmain::g_menuForm;
    switch (status) {
        case kStatusNoFile:
            wbAdv_->setVisible(vtrmain::g_bWebOnline != 0);
            piWeb_->setVisible(vtrmain::g_bWebOnline == 0);
            wbScript_->hide();
            if (checkboxes_) {
                // Unticked before it is hidden, so that the next file starts with dictation off,
                // as m_bDictating does below.
                checkboxes_->SelectButton("ckDictate", false);
                checkboxes_->HideButton("ckDictate");
            }
            m_bDictating = 0;
            lsSentence.clear();
            setWindowTitle(vtrmain::g_szProgramTitle);
            caption_->setTitle(windowTitle());
            cbSpeed_->hide();
            break;
        case kStatusIdle:
            wbAdv_->hide();
            piWeb_->hide();
            if (checkboxes_) checkboxes_->ShowButton("ckDictate");
            // The speed list is offered for sounds only.
            cbSpeed_->setVisible(s.g_nFileType != kTypeVideo);
            // Both marks, -1 for changes that need a question and 2 for a reset list, allow
            // saving; playing turns the item off again.
            if (menus) menus->muSaveSentence->setEnabled(s.g_nSentenceDirty != 0);
            break;
        case kStatusPlaying:
            if (menus) menus->muSaveSentence->setEnabled(false);
            break;
        default:
            break;
    }
}

void PlayFileExForm::currentSentenceChanged(int) {
    showCurrentSentenceNumber();
    strip_->repaint(PlayerPane::Marks);
}

void PlayFileExForm::beep() {
    ++beeps_;
    QApplication::beep();
}

void PlayFileExForm::message(const QString& text) {
    platform::ui::messageBox(text, vtrmain::g_szAppTitle, platform::ui::MessageButtons::Ok, this);
}
