/*
 * Runs the player's main window: it builds the controls, gives them places for the window's size,
 * and carries actions and state between the playback core, the waveform strip, the lesson panes
 * and the dictation box. The constructor makes the core, then the controls, then the table of
 * named procedures, and ends with Form_Load, which leans on all three. Skin buttons and menus
 * reach the window's methods through that table, while the core reports back through view methods
 * such as statusApplied. The medium's facts live in the shared PlayerState, where many flags use
 * -1 for on and 0 for off. Closing a medium, closing the window and unloading it meet in
 * closeMedium, which settles unsaved breaks and dictation before it puts anything away.
 */
#include "player/main/playfileexform.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <array>

#include "platform/files.h"
#include "platform/help/help.h"
#include "platform/media/mediaplayer.h"
#include "platform/media/videosurface.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/drops.h"
#include "platform/utf8_text.h"
#include "platform/web/webpane.h"
#include "player/compare/waveform_form.h"
#include "player/main/dictation_file.h"
#include "player/main/main_layout.h"
#include "player/panes/lesson_panes.h"
#include "player/panes/lesson_text.h"
#include "player/waveform/time_ruler.h"
#include "player/waveform/wave_graph_pane.h"
#include "player/waveform/whole_file_bar.h"
#include "player/window/handoff.h"
#include "player/window/key_commands.h"
#include "player/window/lesson_tips.h"
#include "player/window/speed_list.h"
#include "player/window/transport_procedures.h"
#include "player/window/window_load.h"
#include "ui/bindings/hxcomm2013.h"
#include "ui/bindings/lexpad2013.h"
#include "ui/bindings/qbsupervtr2013.h"
#include "ui/core/globals.h"
#include "ui/core/settings.h"
#include "ui/core/time_text.h"
#include "ui/core/unwritten_file.h"
#include "ui/skin/captionbar.h"
#include "ui/skin/cinterface.h"
#include "ui/skin/cominterface.h"
#include "ui/skin/groups.h"
#include "ui/skin/minimum_size.h"
#include "ui/skin/procedure_table.h"
#include "ui/windows/menuform.h"
#include "ui/windows/modal.h"
#include "ui/windows/tipsforms.h"

using namespace player;

namespace {

using platform::msg;

// The image buttons of the button row: tag, designed left in twips, tool tip and
// the icon drawn without a skin picture.
struct ToolButton {
    // Names the skin button; layoutControls finds the button again by this text, so the two uses
    // must match.
    const char* tag;
    // In design twips, 15 to a pixel: 300 puts a button 20 pixels from the left edge.
    int left;
    const char* tip;
    QStyle::StandardPixmap icon;
    bool hidden = false;  // never shown; the player states still enable it
};
// The shown buttons stand in order of their left edge, and the last, btTools at 7710 twips, ends
// at 514 + 24 = 538 pixels, just before the speed list at 542. A further button on the right would
// run into that list. The hidden entries may share a place with shown ones, as btLarger nearly
// does with btRecordMic.
constexpr ToolButton kToolButtons[] = {
    {"btOpenFile", 300, "打开文件", QStyle::SP_DialogOpenButton},
    {"btCloseFile", 690, "关闭文件", QStyle::SP_DialogCloseButton},
    {"btPlay", 1110, "播放(快捷键：F)", QStyle::SP_MediaPlay},
    {"btRepeatSentence", 1515, "复读当前句(快捷键：R\r\n)", QStyle::SP_BrowserReload},
    {"btAutoRepeat", 1920, "逐句复读播放", QStyle::SP_FileDialogListView},
    {"btPlaySentence", 2340, "播放当前句(快捷键：G)", QStyle::SP_MediaSkipForward},
    {"btABRepeatA", 2760, "设置复读起点(快捷键：A)", QStyle::SP_ArrowRight},
    {"btABRepeatB", 3180, "设置复读终点(快捷键：B)", QStyle::SP_ArrowLeft},
    {"btPause", 3585, "暂停(快捷键：D\r\n)", QStyle::SP_MediaPause},
    {"btStop", 3990, "停止(快捷键：S\r\n)", QStyle::SP_MediaStop},
    {"btFastBackward", 4410, "快倒(快捷键：左箭头键)", QStyle::SP_MediaSeekBackward},
    {"btFastForward", 4800, "快进(快捷键：右箭头键)", QStyle::SP_MediaSeekForward},
    {"btPrev", 5205, "上一句(快捷键：H)", QStyle::SP_MediaSkipBackward},
    {"btNext", 5595, "下一句(快捷键：J)", QStyle::SP_MediaSkipForward},
    {"btDigest", 6045, "摘录当前句子(快捷键：F9)", QStyle::SP_DialogSaveButton},
    {"btRecordMic", 6450, "跟读对比", QStyle::SP_MediaVolume},
    {"btManageSentence", 6900, "句子和书签管理", QStyle::SP_FileDialogDetailedView},
    {"btSeperate", 7305, "断开当前句子", QStyle::SP_ToolBarVerticalExtensionButton},
    {"btTools", 7710, "更多功能", QStyle::SP_FileDialogContentsView},
    {"btLarger", 6480, "放大波形图", QStyle::SP_ArrowUp, true},
    {"btSmaller", 6885, "缩小波形图", QStyle::SP_ArrowDown, true},
    {"btContrastWave", 11130, "声音对比", QStyle::SP_MediaVolume, true},
};

// The shortcut letters under the buttons: index, caption, designed left in twips.
struct ShortcutLetter {
    // Goes to the label's "Index" property; it does not follow the order on screen, so keep the
    // pairs of index and caption as they are when moving a letter.
    int index;
    const char* caption;
    int left;
};
constexpr ShortcutLetter kShortcutLetters[] = {
    {0, "F", 1260}, {3, "R", 1650},  {2, "G", 2460},  {4, "A", 2880},  {6, "B(Z)", 3210}, {1, "D", 3720},
    {5, "S", 4140}, {9, "<-", 4560}, {7, "->", 4920}, {10, "H", 5310}, {8, "J", 5730},
};

// The medium's file name without its folder and without the part from its last ".".
QString baseName(const QString& media) {
    return QFileInfo(media).completeBaseName();
}

// Which lesson panes show, kept between runs.
struct DisplaySetting {
    const char* key;
    panes::LayoutFlag flag;
};
// Form_Load and Form_Unload walk this same list, so an entry added here is both read and written
// without further code.
const std::array<DisplaySetting, 4>& displaySettings() {
    static const std::array<DisplaySetting, 4> settings{{
        {"ShouldShowChinese", panes::LayoutFlag::Chinese},
        {"ShouldShowComment", panes::LayoutFlag::Comment},
        {"EnglishChineseMix", panes::LayoutFlag::Mixed},
        {"ShouldShowEnglish", panes::LayoutFlag::English},
    }};
    return settings;
}

}  // namespace

// The order of the steps matters: the core is given references to the media player and the clock,
// so both exist before it; the controls attach to the core; Form_Load touches everything made
// before it.
PlayFileExForm::PlayFileExForm(QWidget* parent) : SkinnedWindow(parent), PlayerWidgetView(this) {
    setObjectName("PlayFileExForm");
    resize(main_layout::kDesignWidth, main_layout::kDesignHeight);
    // With the waveform 51 pixels high the status row starts at 92 + 51 - 1 + 9 - 1 + 11 + 3 =
    // 164, and 14 + 4 more make the least height 182, at a width of 800.
    comInterface::KeepMinimumSize(this, main_layout::minimumSize());
    media_ = std::make_unique<platform::media::MediaPlayer>();
    clock_ = makeQtClock();
    core_ = std::make_unique<PlayerCore>(playerState(), *media_, *clock_, static_cast<PlayerView&>(*this),
                                         policy_);
    lsSentence.setClickHandler([this] { lsSentence_Click(); });
    // The sentence list is registered under its name with a setter and a getter, so code that
    // enables controls by name can treat it like the others.
    addControl(
        "lsSentence", [this](bool enabled) { lsSentence.setEnabled(enabled); },
        [this] { return lsSentence.isEnabled(); });
    buildControls();
    registerProcedures();
    Form_Load();
}

// The hand-off hook is emptied first, so that nothing can ask for this window while it goes.
// Form_Unload then does its work if no close event did it before; unloaded_ turns a second run
// into nothing.
PlayFileExForm::~PlayFileExForm() {
    handOffs().showMainWindow = nullptr;
    Form_Unload();
}

// --- Controls ----------------------------------------------------------------

void PlayFileExForm::buildControls() {
    // Creates the controls once and mostly without a place, which layoutControls gives them later.
    // Widgets made here have a parent in this window, so Qt deletes them with it. The order counts
    // where one part is handed to the next: the strip before the status labels, the script pane
    // before the excerpts and the dictation box.
    caption_ = new CaptionBar(this, true);
    auto* help = new SkinImage("btFunction", "btWinHelp", SkinImage::Kind::Button, this);
    help->setIcon(style()->standardIcon(QStyle::SP_TitleBarContextHelpButton));
    help->resize(22, 22);
    lbTitle_ = new QLabel(this);
    lbTitle_->setObjectName("lbTitle");
    lbCurFile_ = new QLabel(this);
    lbCurFile_->setObjectName("lbCurFile");
    for (QLabel* label : {lbTitle_, lbCurFile_}) label->setStyleSheet("color: white; font-weight: bold;");
    // The buttons are not kept in members; the skin finds them by tag, and their places follow at
    // layout. Hidden ones are made all the same, so that a lookup by tag finds them.
    for (const ToolButton& tool : kToolButtons) {
        auto* button = new SkinImage("btFunction", tool.tag, SkinImage::Kind::Button, this);
        button->setIcon(style()->standardIcon(tool.icon));
        button->setToolTip(msg(tool.tip));
        button->resize(main_layout::kButtonSize, main_layout::kButtonSize);
        if (tool.hidden) button->hide();
    }
    QFont letters(QStringLiteral("Arial"));
    letters.setPixelSize(9);
    for (const ShortcutLetter& letter : kShortcutLetters) {
        auto* label = new QLabel(msg(letter.caption), this);
        label->setObjectName("lbShortcuts");
        // The letters share one object name, so this index is what tells them apart.
        label->setProperty("Index", letter.index);
        label->setFont(letters);
        label->setStyleSheet("color: #404040;");
        label->adjustSize();
        label->move(main_layout::designLeft(letter.left), main_layout::kShortcutTop);
    }
    lineShortcuts_ = new QWidget(this);
    lineShortcuts_->setObjectName("lineShotcuts");
    lineShortcuts_->setAttribute(Qt::WA_StyledBackground, true);
    lineShortcuts_->setStyleSheet("background: #8080ff;");

    player::WaveformConfig wave = player::WaveformConfig::mainWindow();
    // Asked whenever the strip needs the answer, so it sees the digest handle and the core's state
    // of that moment. It must be set before the configuration is moved into the strip below.
    wave.hintShown = [this] { return m_hDigest < 1 && core_->showsNoWaveHint(); };
    strip_ = new player::WaveformStrip(this, std::move(wave));
    strip_->attach(*core_, *this);
    // Fires once, half a second after it is started, and TimerHint_Timer then shows the usage
    // tips.
    timerHint_.setSingleShot(true);
    timerHint_.setInterval(500);
    connect(&timerHint_, &QTimer::timeout, this, &PlayFileExForm::TimerHint_Timer);
    makeStatusLabels(*strip_);
    cbSpeed_ = new QComboBox(this);
    cbSpeed_->setObjectName("cbSpeed");
    // Qt sends activated for a choice made by the user, not for a change made in code, so filling
    // the list in Form_Load does not set a speed through this path.
    connect(cbSpeed_, &QComboBox::activated, this, [this] { cbSpeed_Click(); });
    auto* dictate = new SkinImage("ImgCheckbox", "ckDictate", SkinImage::Kind::CheckBox, this);
    dictate->resize(dictate->sizeHint());
    auto* dictateCaption = new QLabel(msg("听写"), this);
    dictateCaption->setObjectName("lbCheckbox");
    dictateCaption->setProperty("Index", 0);
    lbNotebook_ = makeLinkLabel(msg("生词笔记"), "sub-lbNotebook", this);
    lbNotebook_->adjustSize();

    wbAdv_ = new platform::web::WebPane(this);
    wbAdv_->setObjectName("wbAdv");
    // Turns the reference flag of wbAdv_BeforeNavigate2 into a return value: true stops the
    // navigation, and a handler that leaves the flag alone lets it go on.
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
    heading->setGeometry(24, 10, 740, 24);
    buildLinksPanel();
    wbScript_ = new panes::LessonPanes(this);
    wbScript_->setObjectName("wbScript");
    makeLessonText();
    excerpts_ = std::make_unique<MainWindowExcerpts>(*this, *core_, *wbScript_,
                                                     [this](const QString& text) { message(text); });
    // The video surface is passed as a function because mePlayer_ is created a few lines further
    // down; the dictation box reads the member when it needs it.
    dictation_ = std::make_unique<DictationBox>(
        *this, DictationBox::Covered{wbScript_, [this] { return static_cast<QWidget*>(mePlayer_); },
                                     [this](int mode) { SetFormHeight(mode); }});
    mePlayer_ = new platform::media::VideoSurface(this);
    mePlayer_->setObjectName("mePlayer");
    mePlayer_->hide();
    // The picture is drawn once the medium opens; the surface must be there before.
    mePlayer_->attach(media_.get());

    // The window sees every key once, wherever the focus is; the panes' keys too.
    keyPreview_ =
        std::make_unique<player::KeyPreview>(*this, [this](QKeyEvent& key) { return Form_KeyDown(key); });
}

// The offline links panel: help topics, tools and the web pages whose
// addresses are settings (a link without an address stays disabled).
void PlayFileExForm::buildLinksPanel() {
    auto* links = new QWidget(piWeb_);
    links->setObjectName("piLinks");
    links->setGeometry(main_layout::kLinks);
    struct Column {
        const char* heading;
        std::vector<std::pair<const char*, QString>> links;
    };
    // The tag's prefix tells the kind of link: "help-" a topic, "sub-" a procedure, "web-" an
    // address. A setting that is empty or blank leaves the bare tag "web-", which Form_Load looks
    // for to disable the link, so the trimming here and that comparison belong together.
    const Column columns[] = {
        {"帮助主题",
         {{"使用帮助", "help-"}, {"打开和播放文件", "help-files"}, {"选项设置", "help-settings"}}},
        {"学习工具",
         {{"生词笔记", "help-notebook"}, {"迷你词典", "help-minidict"}, {"软件简介", "sub-btTips"}}},
        {"网上资源",
         {{"软件主页", "web-" + GetUserSetting("WebHomePage", QString()).trimmed()},
          {"学习论坛", "web-" + GetUserSetting("WebForumPage", QString()).trimmed()}}},
    };
    // 573 pixels make columns of 191, starting at 0, 191 and 382. The rows begin at 30 and step by
    // 26, so a third link starts at 82 and ends at 104, within the panel's 140.
    const int columnWidth = main_layout::kLinks.width() / 3;
    int x = 0;
    for (const Column& column : columns) {
        auto* title = new QLabel(msg(column.heading), links);
        title->setObjectName("lbLinkHeading");
        title->setStyleSheet("font-weight: bold;");
        title->setGeometry(x, 0, columnWidth, 22);
        int y = 30;
        for (const auto& [caption, tag] : column.links) {
            QLabel* link = makeLinkLabel(msg(caption), tag, links);
            link->setGeometry(x + 12, y, columnWidth - 12, 22);
            y += 26;
        }
        x += columnWidth;
    }
}

// Collects what the layout rule needs, lets main_layout::place work out the rectangles and applies
// them, so a change of position belongs in that rule rather than here. It may run while skin_ or
// checkboxes_ is null, since they live from Form_Load to Form_Unload; their controls are then
// passed over.
void PlayFileExForm::layoutControls() {
    using namespace main_layout;
    const int w = width(), h = height();
    const bool video = state().g_nFileType == kTypeVideo;
    Input in;
    in.width = w;
    in.height = h;
    in.maximised = isMaximized();
    in.video = video;
    // A video's waveform is 20 pixels high, which lifts the status row from 164 to 133 and starts
    // the picture at 133 + 14 + 1 = 148.
    in.waveHeight = video ? kVideoWaveHeight : m_nWaveGraphHeight;
    in.advHeight = m_nAdvHeight;
    in.scriptHeight = m_nScriptHeight;
    // Read before the panes are moved below: a maximised window too low for a pane keeps the
    // height the pane has now.
    in.currentAdvHeight = wbAdv_->height();
    in.currentScriptHeight = wbScript_->height();
    const Places p = place(in);

    if (border_) border_->layout(w, h);
    caption_->setGeometry(1, 1, w - 2, CaptionBar::kHeight);
    lbTitle_->setGeometry(kTitle.x(), kTitle.y(), lbTitle_->sizeHint().width(), 16);
    // The file name starts at 163 pixels, or further right when the title needs the room. Its
    // width is held at zero or more, since a narrow window could otherwise give a negative one.
    lbCurFile_->setGeometry(std::max(kCurFileLeft, lbTitle_->geometry().right() + 8), kTitle.y(),
                            std::max(0, p.helpLeft - kCurFileLeft - 8), 16);
    auto at = [](const char* tag, int left) { return std::pair{tag, QRect(left, kCaptionButtonTop, 0, 0)}; };
    // Maximise and restore get the same place because one of them shows at a time. In a window 800
    // wide the buttons start at 702, 723, 746 and 766.
    caption_->placeButtons({at("btWinHelp", p.helpLeft), at("btWinMin", p.minLeft), at("btWinMax", p.maxLeft),
                            at("btWinNormal", p.maxLeft), at("btWinClose", p.closeLeft)});
    for (const ToolButton& tool : kToolButtons)
        if (SkinImage* button = skin_ ? skin_->GetButton(tool.tag) : nullptr)
            button->move(designLeft(tool.left), kButtonTop);
    lineShortcuts_->setGeometry(2, kShortcutLineY, w - 4, 1);
    if (SkinImage* dictate = checkboxes_ ? checkboxes_->GetButton("ckDictate") : nullptr) {
        dictate->move(kDictateBox);
        if (QLabel* caption = checkboxes_->GetLabel("ckDictate"))
            caption->setGeometry(kDictateCaption.x(), kDictateCaption.y(), 40, 16);
    }
    lbNotebook_->move(kNotebookLink);

    strip_->place(p.waveGraph.left(), p.waveGraph.top(), p.waveGraph.width(), p.waveGraph.height(),
                  kMarksHeight, kWholeHeight);
    lbReadHint_->setGeometry(p.waveGraph.width() / 2 + 8, 6, 160, 22);
    // Kept in a member so that placeStatusRow can run again when a text changes, without a whole
    // layout.
    statusTop_ = p.statusTop;
    placeStatusRow();
    cbSpeed_->setGeometry(p.speed);

    wbAdv_->setGeometry(p.adv);
    piWeb_->setGeometry(p.web);
    wbScript_->setGeometry(p.script);
    // Follows the script pane's new geometry, so it has to come after the pane is placed.
    dictation_->place(wbScript_->geometry());
    // The rule gives a rectangle for a video alone; for other media the surface keeps its last
    // geometry.
    if (p.video) mePlayer_->setGeometry(*p.video);
    // The caption strip covers the title, the file name and the caption buttons' row; sent to the
    // back, it does not hide the sibling widgets that lie over it.
    caption_->lower();
}

void PlayFileExForm::resizeEvent(QResizeEvent* event) {
    SkinnedWindow::resizeEvent(event);
    Form_Resize();
}

void PlayFileExForm::changeEvent(QEvent* event) {
    SkinnedWindow::changeEvent(event);
    // Maximising without a change of size (a window already as large) lays out too.
    if (event->type() == QEvent::WindowStateChange) Form_Resize();
}

// Sizes that arrive before Form_Load has set m_bFormLoaded are ignored, because the skin and the
// saved heights are not ready. A minimised window has no layout worth computing. The strip follows
// once it has its new place, and the last step corrects the maximise button even when the desktop,
// not the button, changed the state.
void PlayFileExForm::Form_Resize() {
    if (!m_bFormLoaded || isMinimized()) return;
    layoutControls();
    strip_->followNewSize();
    if (skin_) skin_->showMaximiseOrRestore(isMaximized());
}

// --- Procedures ---------------------------------------------------------------

void PlayFileExForm::registerProcedures() {
    // Ties procedure names to methods, so skin buttons and menu entries can call them by text; a
    // renamed entry loses its caller. The lambdas look up members such as excerpts_ when they run,
    // not now. This comes before Form_Load, so the names are known when the skin and the link
    // labels are set up there.
    ProcedureTable& table = ProcedureTable::of(this);
    addTransportProcedures(table, *core_, FastSteps::With);
    addRulerZoomProcedures(table, *strip_);
    table.add({
        // The button row and the caption.
        {"btOpenFile_click", [this] { btOpenFile_click(); }},
        {"btCloseFile_Click", [this] { btCloseFile_Click(); }},
        {"btDigest_Click", [this] { excerpts_->btDigest_Click(); }},
        {"btRecordMic_Click", [this] { btRecordMic_Click(); }},
        {"btContrastWave_Click", [this] { btContrastWave_Click(); }},
        {"btManageSentence_click", [this] { btManageSentence_click(); }},
        {"btSeperate_Click", [this] { btSeperate_Click(); }},
        {"btTools_click", [this] { btTools_click(); }},
        {"btTips_click", [this] { btTips_click(); }},
        {"btWinHelp_click", [this] { btWinHelp_click(); }},
        {"btWinMin_click", [this] { btWinMin_click(); }},
        {"btWinMax_click", [this] { btWinMax_click(); }},
        {"btWinNormal_click", [this] { btWinNormal_click(); }},
        {"btWinClose_click", [this] { btWinClose_click(); }},
        // The notebook link.
        {"lbNotebook_click", [this] { lbNotebook_Click(); }},
        // The file menu.
        {"BrowseSndFile", [this] { BrowseSndFile(QString()); }},
        {"BrowseVideoFile", [this] { BrowseVideoFile(QString()); }},
        {"BrowseLesson", [this] { BrowseLesson(); }},
        {"BrowseMp3Lrc", [this] { BrowseMp3Lrc(); }},
        {"MakeLesson", [this] { MakeLesson(); }},
        // The sentence menu.
        {"btMakeSentence_Click", [this] { btMakeSentence_Click(); }},
        {"btClearAllSentence_Click", [this] { btClearAllSentence_Click(); }},
        {"listSentences", [this] { listSentences(); }},
        {"btMergeForward_Click", [this] { btMergeForward_Click(); }},
        {"btMergeBackward_Click", [this] { btMergeBackward_Click(); }},
        {"btPutBookMark_Click", [this] { btPutBookMark_Click(); }},
        {"btManageBookMark_Click", [this] { btManageBookMark_Click(); }},
        {"btSaveSentenceInfo_Click", [this] { btSaveSentenceInfo_Click(); }},
        // The tools menu (search and print are the lesson players').
        {"btSettings_click", [this] { btSettings_click(); }},
        {"ThinkEnglish", [this] { ThinkEnglish(); }},
    });
}

// --- Load and unload ---------------------------------------------------------

QString PlayFileExForm::sentenceFilePath(const QString& media) {
    // Neither the folder nor the last extension takes part: "music/unit.1.mp3" gives
    // "vtr/unit.1.vtr", and media that share the rest of their name share this path.
    return "vtr/" + baseName(media) + ".vtr";
}

// Brings the window from built controls to the state without a medium. m_bLoading stays -1 through
// most of it, and m_bFormLoaded stays 0 until the end, so that size changes on the way cause no
// layout. The skin comes before the border, which takes it, and the status is set once the skin
// and the check boxes exist.
void PlayFileExForm::Form_Load() {
    PlayerState& s = state();
    // The stored number counts hundredths: 250 would show as 2.5 and 200 as 2. A text that is no
    // number shows as 0.
    lbTitle_->setText("CorvaneBrellin" + QString::number(vtrmain::g_szVersion.toInt() / 100.0));
    m_hDigest = 0;
    setAcceptDrops(true);
    wbScript_->hide();
    m_nWaveGraphHeight = main_layout::kWaveGraph.height();
    m_nAdvHeight = main_layout::kAdv.height();
    m_nScriptHeight = main_layout::kScript.height();
    dictation_->m_bDictationChanged = 0;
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
    // A missing setting gives 2, and a zero or negative one is raised to 1, so the waveform's zoom
    // ratio is never below 1.
    const int ratio = std::max(1, settingToInt(GetUserSetting("WindowRatio", "2"), 2));
    core_->waveWindow().m_nZoomRatio = ratio;
    core_->waveWindow().m_nRulerStep = ratio;
    // The web pane and the offline links panel take turns: one of the two is visible, by
    // g_bWebOnline. statusApplied repeats the same choice whenever the medium is gone.
    wbAdv_->setVisible(vtrmain::g_bWebOnline != 0);
    piWeb_->setVisible(vtrmain::g_bWebOnline == 0);
    m_bFormLoaded = 0;

    comInterface::InitSkinnedForm(this, false);
    // The title shows in lbTitle; the caption strip under it stays without text.
    skin_ = std::make_unique<CInterface>();
    skin_->InitInterface(this, "PlayLessonForm");
    PutShortcutInRightPos();
    border_ = std::make_unique<player::BorderFrame>(this, player::BorderDesign::mainWindow(), *skin_);
    links_ = std::make_unique<CLinkGroup>();
    links_->InitLabelHelpFile(vtrmain::g_szHelpFile);
    // Needs the labels that buildLinksPanel and buildControls have made; the loop below then takes
    // back the web links without an address.
    links_->AddLinkLabels(this);
    // A web link whose address setting is empty has nowhere to go.
    for (QLabel* link : piWeb_->findChildren<QLabel*>("lbLink")) {
        if (tagOf(link) != "web-") continue;
        QPalette palette = link->palette();
        palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
        link->setPalette(palette);
        link->setEnabled(false);
    }
    checkboxes_ = std::make_unique<CCheckboxGroup>();
    checkboxes_->InitInterface("PlayLessonForm");
    checkboxes_->AddCheckboxes(this);
    checkboxes_->setOnChanged([this](const QString& tag, int) {
        if (tag == "ckDictate") ckDictate_click();
    });

    s.g_nStopMode = 1;
    fillSpeedList(*cbSpeed_, *core_);
    // Called directly because Form_Resize still refuses to work at this point.
    layoutControls();
    core_->m_nFastStep = 1000;
    core_->m_bInAutoRepeatGap = 0;
    // From here handleMessage passes messages to MainWndProc; Form_Unload takes this back.
    wndProcInstalled_ = true;
    lesson_->GetTamrikUserName();
    lesson_->FillNotebookList();
    dictation_->m_bDictating = 0;
    // The keys start at the window, not at the speed list (Home there would reset the speed).
    setFocusPolicy(Qt::ClickFocus);
    setFocus();
    setProperty("Tag", QString());
    player::resetPlayerStateAtWindowLoad(s, *core_);
    // A missing setting counts as shown. Any number but zero becomes -1, so the "-1" that
    // Form_Unload may write reads back as on.
    for (const DisplaySetting& shown : displaySettings())
        lesson_->setLayoutFlag(shown.flag, settingToInt(GetUserSetting(shown.key, "1"), 1) != 0 ? -1 : 0);
    core_->SetStatus(kStatusNoFile);
    SetRecentFileMenu();
    SetFormHeight(1);
    m_bFormLoaded = -1;
    // Follows m_bFormLoaded, so the resize it causes is laid out. It also follows SetFormHeight,
    // which leaves a maximised window alone.
    if (settingToInt(GetUserSetting("AutoMaximize", "0"), 0) != 0) showMaximized();
    core_->m_bLoading = 0;
}

// Puts everything away once, whether the close event or the destructor comes first. The medium is
// closed while the skin, the check boxes and the media path still exist, since closeMedium uses
// them, and the message about unsaved settings comes after the last setting is written.
void PlayFileExForm::Form_Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    // A readiness wait lower on the stack ends as soon as the unload returns to it.
    core_->abandonMediaWait();
    SaveUserSetting("SaveDictate", dictation_->keeps() ? "1" : "0");
    for (const DisplaySetting& shown : displaySettings())
        SaveUserSetting(shown.key, QString::number(lesson_->layoutFlag(shown.flag)));
    if (state().g_nPlayerStatus != kStatusIdle) core_->btStop_Click();
    // The result can be ignored: in this mode closeMedium tells a failure and still returns true.
    closeMedium(FailedSave::UnloadGoesOn);
    // Cleared after the close, which needs the path for the dictation file and for the breaks.
    state().g_szMediaFile.clear();
    wbAdv_->unbindAll();
    wndProcInstalled_ = false;
    // From here layoutControls, Form_Resize and statusApplied find null and leave these controls
    // alone.
    checkboxes_.reset();
    links_.reset();
    skin_.reset();
    SaveUserSetting("AutoMaximize", isMaximized() ? "1" : "0");
    // NotebookFormUnload clears the flag when the notebook closes by itself, so it is not closed a
    // second time here.
    if (notebookOpen_) bindings::lexpad::bcNote_Close();
    state().g_anSentenceStart.clear();
    state().g_anSentenceStart.shrink_to_fit();
    if (vtrmain::g_hSndCenter > 0) {
        bindings::hxcomm::vcSndCenter_Close(vtrmain::g_hSndCenter);
        // The handle is marked as gone, and the test above then fails for any later use.
        vtrmain::g_hSndCenter = -1;
    }
    // The last setting is written: settings the file could not take are told now, once.
    if (const QString unsaved = unsavedSettingsMessageOnce(); !unsaved.isEmpty()) message(unsaved);
    comInterface::ReleaseSkinnedForm(this);
    vtrmain::unloadMenuForm();
}

void PlayFileExForm::closeEvent(QCloseEvent* event) {
    // The learner's window stays open when the breaks they asked to save could not be
    // written, or the dictation could not and they chose to keep it; when the desktop
    // session ends, the failure is told and the unload goes on.
    if (!unloaded_ && (state().g_nSentenceDirty == -1 || dictation_->wantsKeeping()) &&
        !qApp->isSavingSession() && !closeMedium(FailedSave::KeepsMediumOpen)) {
        event->ignore();
        return;
    }
    // When No was chosen above, g_nSentenceDirty is already 0, so the closeMedium inside the
    // unload does not ask again. When there was nothing to settle, the medium is closed there for
    // the first time.
    Form_Unload();
    event->accept();
}

void PlayFileExForm::HandleFormPos(int, int, int) {}

// Does nothing offline, where the links panel stands in the page's place.
void PlayFileExForm::showStartPage() {
    if (vtrmain::g_bWebOnline)
        wbAdv_->loadUrl(
            QUrl(vtrmain::g_szWebBase + "cvnvtr_beforestart.aspx?Version=" + vtrmain::g_szVersion));
}

// --- Sentence list -----------------------------------------------------------

void PlayFileExForm::FillSentenceList() {
    lsSentence.fill(state());
}

// Selects an entry without acting on it: while the flag is -1, lsSentence_Click returns at once,
// so a selection that raises a click does not move the playing position.
void PlayFileExForm::SetLsSentence(int n) {
    m_bSettingListIndex = -1;
    lsSentence.select(n);
    m_bSettingListIndex = 0;
}

void PlayFileExForm::lsSentence_Click() {
    if (m_bSettingListIndex) return;
    // An empty selection gives an index out of range, which JumpToSentence turns away.
    JumpToSentence(lsSentence.currentIndex());
}

// Takes a number counted from zero and ignores one outside the list. The sentence becomes the
// current segment, start and length, before the tape head and the position move to its start, and
// the marks are repainted last, when the state is complete.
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

// Adds one for the learner: sentence 0 of 12 reads 1/12. The row is placed again because a longer
// number can push the labels after it.
void PlayFileExForm::showCurrentSentenceNumber() {
    lbCurSentenceNo_->setText(msg("当前句子：") + QString::number(state().g_nCurSentenceNo + 1) + "/" +
                              QString::number(state().g_nSentenceCount));
    placeStatusRow();
}

void PlayFileExForm::placeStatusRow() {
    // Each label of the status row runs to the next one, and further, moving those after
    // it, when its text needs more (a sentence number of four digits); the repeat status
    // as far as its text, and the record time follows it when both show.
    using main_layout::kStatusLeft;
    const int top = statusTop_, height = main_layout::kStatusHeight + 2;
    QLabel* row[] = {lbTotal_, lbInfo_[0], lbCurSentenceNo_, lbInfo_[2], lbRepeatStatus_};
    std::vector<std::pair<QLabel*, QRect>> designed;
    for (std::size_t i = 0; i < std::size(row); ++i) {
        // A label ends 4 pixels before the next one starts: the first runs from 16 to 104, 88
        // wide. The last has no neighbour, so it starts with width 0 and gets its room from its
        // text.
        const int right = i + 1 < std::size(row) ? kStatusLeft[i + 1] - 4 : kStatusLeft[i];
        designed.push_back({row[i], QRect(kStatusLeft[i], top, right - kStatusLeft[i], height)});
    }
    // Shares the left edge of the repeat status, 464, and is moved behind that label's text below.
    designed.push_back({lbInfo_[1], QRect(kStatusLeft.back(), top, 0, height)});
    flowStatusLabels(designed, 8);
    // Has to follow flowStatusLabels, which settles how far the repeat status reaches. The larger
    // value keeps the label from moving back to the left.
    lbInfo_[1]->move(std::max(lbInfo_[1]->x(), lbRepeatStatus_->geometry().right() + 12), top);
}

// --- Closing -----------------------------------------------------------------

void PlayFileExForm::btCloseFile_Click() {
    // The answer is not needed: after a refusal the medium simply stays open, though stopped.
    closeMedium(FailedSave::KeepsMediumOpen);
}

// Returns false if the medium stays open, which can happen with KeepsMediumOpen alone; until then
// playback has stopped but nothing is released. With UnloadGoesOn the learner is still asked about
// changed breaks, but a failed save no longer holds the close. g_nSentenceDirty is -1 for changes
// to ask about, 2 for breaks written below without a question, and 0 for none.
bool PlayFileExForm::closeMedium(FailedSave onFailedSave) {
    PlayerState& s = state();
    s.g_bSpeedToggled = 0;
    core_->btStop_Click();
    // Changed breaks are settled before anything of the medium is put away: when
    // the learner's Yes could not be written, the medium stays open with its breaks,
    // so that room can be made and the save tried again (or the breaks let go with No).
    if (s.g_nSentenceDirty == -1 && !settleChangedBreaks() && onFailedSave == FailedSave::KeepsMediumOpen)
        return false;
    // The second and last step that can refuse. A No to saving the breaks has already dropped
    // those changes by now.
    if (!keepDictation(onFailedSave)) return false;
    core_->SetStatus(kStatusNoFile);
    if (m_hDigest > 0) {
        // The strip lets go of its drawer before the digest file is closed, so no repaint draws
        // from a closed handle. Setting the handle to 0 keeps a second call from closing it again.
        strip_->setDigestDrawer({});
        bindings::hxcomm::vcDigestFile_Close(m_hDigest);
        m_hDigest = 0;
    }
    core_->ToCloseFileForPlayer();
    media_->close();
    lbCurFile_->clear();
    // Reads the file type, so it must come before the type is reset further down.
    if (s.g_nFileType == kTypeVideo) showVideo(false);
    // These breaks go out without a question, after the player has closed the medium. The path is
    // still set here; Form_Unload clears it later.
    if (s.g_nSentenceDirty == 2) {
        bindings::qbsupervtr::vcWriteExtraFileData(s.g_szMediaFile, s.g_anSentenceStart.data(),
                                                   s.g_nSentenceCount);
        s.g_nSentenceDirty = 0;
    }
    dictation_->empty();
    strip_->repaint(PlayerPane::Marks);
    // Set before the repaint below, so that the whole-file bar is drawn for a length of zero.
    s.g_nFileLength = 0;
    strip_->repaint(PlayerPane::WholeFile);
    s.g_nFileType = kTypeNone;
    // With the type now none, the waveform goes back from a video's 20 pixels to its designed
    // height.
    layoutControls();
    return true;
}

// Tells whether closing may go on, not whether the text was written. During an unload the failure
// is told and the answer is true; otherwise the learner decides, and Yes means close although the
// text is not saved.
bool PlayFileExForm::keepDictation(FailedSave onFailedSave) {
    const QString media = state().g_szMediaFile;
    if (dictation_->keep(media)) return true;
    const QString why = unwrittenFileMessage(msg("听写稿子"), dictationFileFor(media));
    if (onFailedSave == FailedSave::UnloadGoesOn) {
        message(why);
        return true;
    }
    // No keeps the medium open with the text, so that room can be made or the text copied.
    return platform::ui::messageBox(why + "\n\n" + msg("仍然关闭吗？"), vtrmain::g_szAppTitle,
                                    platform::ui::MessageButtons::YesNo, this) == platform::ui::kAnswerYes;
}

// True means nothing stands in the way of closing: the breaks were saved, or the learner let them
// go. Any answer but Yes counts as letting go, and setting the state to 0 stops a second question.
bool PlayFileExForm::settleChangedBreaks() {
    const int answer =
        platform::ui::messageBox(msg("新断点或书签没有被保存，保存吗？"), vtrmain::g_szAppTitle,
                                 platform::ui::MessageButtons::YesNo, this);
    if (answer != platform::ui::kAnswerYes) {
        state().g_nSentenceDirty = 0;
        return true;
    }
    // A failed save was said by saveSentenceBreaks; the breaks stay unsaved.
    return saveSentenceBreaks();
}

// --- Buttons of the window ---------------------------------------------------

void PlayFileExForm::cbSpeed_Click() {
    speedChosen(*cbSpeed_, *core_);
}

void PlayFileExForm::btTips_click() {
    VtrTipsForm tips(this);
    vtrmain::runModal(&tips);
}

void PlayFileExForm::TimerHint_Timer() {
    timerHint_.stop();
    showLessonPlayerTips("htmlsrc/tovasco_usage.htm", true);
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
    // SetFormHeight does nothing while the window is maximised, so the start page's height is
    // caught up on here. With a medium open the restored height stays.
    if (state().g_nPlayerStatus == kStatusNoFile && !isMaximized()) SetFormHeight(1);
}

// With 15 twips to a pixel and the status row at 164, mode 0 gives 164 + 14 + 4 = 182, mode 1
// gives 506 online and 334 offline, and mode 2 gives 578. The label's own position stands for the
// row's top, so the row must be placed first. Another mode changes nothing, and the width is kept
// throughout.
void PlayFileExForm::SetFormHeight(int mode) {
    if (isMaximized()) return;
    if (const auto h = main_layout::formHeight(mode, vtrmain::g_bWebOnline != 0, lbTotal_->y()))
        resize(width(), *h);
}

// --- Record and compare ---------------------------------------------------------

void PlayFileExForm::btContrastWave_Click() {
    // The longest segment the compare window takes.
    constexpr int kLongestComparedMs = 15000;
    PlayerState& s = state();
    // A span of exactly 15000 still passes. btPause_Click stands on both sides of the message and
    // is relied on as a toggle: the first call holds the sound while the message shows, the second
    // lets it go on.
    if (s.g_nRepeatEndPos - s.g_nRepeatStartPos > kLongestComparedMs) {
        core_->btPause_Click();
        platform::ui::messageBox(msg("复读部分的长度太长，无法跟读对比"), vtrmain::g_szAppTitle,
                                 platform::ui::MessageButtons::Ok, this);
        core_->btPause_Click();
        return;
    }
    // Comparing needs a repeated span, and the end of this method goes back to the repeating
    // status, so no other status may enter.
    if (s.g_nPlayerStatus != kStatusRepeating) return;
    core_->StopPlay();
    // The session flag, the status and the dialog flag are set before the form exists, so the core
    // already counts as comparing when the form starts to use it. The position timer rests while
    // the main window is hidden.
    s.g_bCompareSession = -1;
    core_->SetStatus(kStatusComparing);
    core_->m_bInCompareDialog = -1;
    core_->timerPosition->setEnabled(false);
    {
        // The inner block destroys the form before the core returns to repeating, so the two do
        // not drive the core at once. The digest handle is lent; this window still closes it in
        // closeMedium.
        WaveForm form(*core_, this);
        form.SetDigestFileHandle(m_hDigest);
        hide();
        form.showModal();
    }
    core_->SetStatus(kStatusRepeating);
    core_->m_bInCompareDialog = 0;
    s.g_bCompareSession = 0;
    show();
    // StopPlay ended the sound, so the same span is started afresh from its beginning.
    core_->PlaySegment(s.g_nRepeatStartPos, s.g_nRepeatEndPos);
}

void PlayFileExForm::btWinClose_click() {
    close();
}

// --- Keys --------------------------------------------------------------------

bool PlayFileExForm::Form_KeyDown(const QKeyEvent& key) {
    // Keys can still arrive after the unload; false leaves them to their usual handling.
    if (unloaded_) return false;
    // Of the windows' own key procedures the main window has the digest's, as its button.
    player::WindowKeyProcedures procedures;
    procedures.digest = [this] { excerpts_->btDigest_Click(); };
    return player::handleWindowKey(key, {player::KeyWindow::Main, std::move(procedures), *core_, *lesson_,
                                         core_->m_nFastStep, dictation_->m_bDictating != 0});
}

// --- Dropped files and the dialogs library's messages --------------------------

platform::ui::MessageResult PlayFileExForm::handleMessage(unsigned message, platform::ui::MessageParam wParam,
                                                          platform::ui::MessageParam lParam) {
    // Before the load and after the unload messages go straight to the base window. In between
    // MainWndProc sees them first and gets the base handling as a function, for messages it wants
    // to pass on.
    if (!wndProcInstalled_) return SkinnedWindow::handleMessage(message, wParam, lParam);
    return vtrmain::MainWndProc(
        *this, message, wParam, lParam,
        [this](unsigned m, platform::ui::MessageParam w, platform::ui::MessageParam l) {
            return SkinnedWindow::handleMessage(m, w, l);
        });
}

void PlayFileExForm::dragEnterEvent(QDragEnterEvent* event) {
    if (platform::ui::hasDroppedFiles(event->mimeData())) event->acceptProposedAction();
}

void PlayFileExForm::dropEvent(QDropEvent* event) {
    // Of several dropped files the first is taken; a drop that yields no path is left unaccepted.
    const auto path = platform::ui::firstDroppedFile(event->mimeData());
    if (!path) return;
    event->acceptProposedAction();
    OpenDroppedFile(*path);
}

// An open lesson handles the word itself, since it can add the sentence. Without one the word
// comes from the dictionary library, and a missing or empty word adds nothing. The library file is
// the index path with ".lib" added, so a notebook "words" gives "notebook/words" and
// "notebook/words.lib".
int PlayFileExForm::MakeNewwordNote() {
    if (lesson_->state().m_hBook > 0) return lesson_->MakeNewwordNote();
    auto saved = bindings::lexpad::bcDictDll_GetSavedWord();
    if (!saved || saved->word.isEmpty()) return 0;
    lastSavedWord_ = saved->word;
    // Without a lesson the word has no sentence: it goes to the notebook alone.
    const QString index = "notebook/" + vtrmain::g_szNotebookName;
    bindings::lexpad::bcNote_AddWord(index, index + ".lib", *saved, QString(), QString(), -1);
    return 0;
}

int PlayFileExForm::NotebookFormUnload(int left, int top) {
    // Keeps Form_Unload from closing a notebook that has closed already.
    notebookOpen_ = false;
    vtrmain::saveNotebookPlace(left, top);
    return 0;
}

int PlayFileExForm::ShowWordSrc(int bookSentenceNo) {
    return lesson_->ShowWordSrc(bookSentenceNo);
}

// Without a lesson the word is remembered in lastSavedWord_ and nothing is written here.
int PlayFileExForm::SaveWordMean() {
    if (lesson_->state().m_hBook > 0) return lesson_->SaveWordMean();
    auto saved = bindings::lexpad::bcDictDll_GetSavedWord();
    if (saved && !saved->word.isEmpty()) lastSavedWord_ = saved->word;
    return 0;
}

// --- What the core shows -------------------------------------------------------

void PlayFileExForm::labelSet(PlayerLabel which) {
    // A new text may need more room, so the row is placed again; a change of the position label is
    // left out and moves nothing.
    if (which != PlayerLabel::Position) placeStatusRow();
}

bool PlayFileExForm::mayShow(PlayerItem item) const {
    // The one item held back is the sentence number, and that for a video alone.
    return item != PlayerItem::CurSentenceNoLabel || core_->state().g_nFileType != kTypeVideo;
}

// Brings the panes, the dictation box, the speed list and the save menu in line with the core's
// status; a status without a case changes nothing here. The menu form and the check boxes are
// tested because the status can change while they do not exist, as during an unload.
void PlayFileExForm::statusApplied(int status) {
    PlayerState& s = state();
    MenuForm* menus = vtrmain::g_menuForm;
    switch (status) {
        case kStatusNoFile:
            wbAdv_->setVisible(vtrmain::g_bWebOnline != 0);
            piWeb_->setVisible(vtrmain::g_bWebOnline == 0);
            wbScript_->hide();
            SetFormHeight(1);
            if (checkboxes_) {
                // The box is cleared as well as hidden, and m_bDictating is reset below, so the
                // next medium starts with dictation off.
                checkboxes_->SelectButton("ckDictate", false);
                checkboxes_->HideButton("ckDictate");
            }
            dictation_->m_bDictating = 0;
            lsSentence.clear();
            setWindowTitle(vtrmain::g_szProgramTitle);
            cbSpeed_->hide();
            break;
        case kStatusIdle:
            wbAdv_->hide();
            piWeb_->hide();
            if (checkboxes_) checkboxes_->ShowButton("ckDictate");
            cbSpeed_->setVisible(s.g_nFileType != kTypeVideo);
            // Any state but 0 allows saving, so both -1 and 2 do. The entry is off during play and
            // comes back here.
            if (menus) menus->muSaveSentence->setEnabled(s.g_nSentenceDirty != 0);
            break;
        case kStatusPlaying:
            if (menus) menus->muSaveSentence->setEnabled(false);
            break;
        default:
            break;
    }
}

void PlayFileExForm::showTotalLength() {
    lbTotal_->setText(msg("总长 ") + vtrmain::FormatTimeMmSsD(state().g_nFileLength));
}

void PlayFileExForm::mediumShortened() {
    PlayerState& s = state();
    showTotalLength();
    // Breaks past the end belong to sound that is not there.
    int kept = 1;
    // Counting starts at 1, so the first sentence stays whatever the length, and the loop relies
    // on starts in rising order. With starts 0, 4000, 9000 and 12000 and a length of 9000 it stops
    // at 2, since a break exactly at the end has no sound after it.
    while (kept < s.g_nSentenceCount && s.g_anSentenceStart[static_cast<std::size_t>(kept)] < s.g_nFileLength)
        ++kept;
    if (kept == s.g_nSentenceCount) return;
    // The count alone is cut; later starts stay in the array but no longer belong to the list. The
    // list box and the core's copy are refreshed after it, because both follow this count.
    s.g_nSentenceCount = kept;
    FillSentenceList();
    core_->DuplicateSentenceInfo();
}

void PlayFileExForm::currentSentenceChanged(int) {
    // Takes the number from the player state rather than from the argument, so the state must
    // already hold the new sentence.
    showCurrentSentenceNumber();
    strip_->repaint(PlayerPane::Marks);
}
