/*
 * Runs the lesson player's window: it builds the controls around a player core, the text panes and
 * the waveform strip, and turns clicks, keys and dialog messages into calls on them. Clicks reach
 * the code by procedure name through a table, and the core reports back through the view methods
 * near the end, which update text, marks and labels. Construction order matters: core, controls,
 * procedures, recitation query, then Form_Load. Form_Unload undoes the load once, from closing or
 * from the destructor; after it, keys and hint timers are ignored and messages go to the base
 * window.
 */
#include "lesson/playlessonexform.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>

#include <algorithm>

#include "lesson/lesson_cloze.h"
#include "lesson/lesson_dialog_host.h"
#include "lesson/lesson_excerpts.h"
#include "lesson/lesson_layout.h"
#include "platform/help/help.h"
#include "platform/media/mediaplayer.h"
#include "platform/ui/dialogs.h"
#include "platform/utf8_text.h"
#include "player/panes/lesson_panes.h"
#include "player/waveform/time_ruler.h"
#include "player/waveform/wave_graph_pane.h"
#include "player/waveform/whole_file_bar.h"
#include "player/window/key_commands.h"
#include "player/window/key_preview.h"
#include "player/window/lesson_tips.h"
#include "player/window/speed_list.h"
#include "player/window/transport_procedures.h"
#include "player/window/window_load.h"
#include "ui/bindings/hxcomm2013.h"
#include "ui/core/comfunctions.h"
#include "ui/core/globals.h"
#include "ui/core/settings.h"
#include "ui/skin/captionbar.h"
#include "ui/skin/cinterface.h"
#include "ui/skin/cominterface.h"
#include "ui/skin/groups.h"
#include "ui/skin/minimum_size.h"
#include "ui/skin/procedure_table.h"

namespace lesson {

using namespace player;

namespace {

using platform::msg;

// The image buttons: tag, caption of the drawn look (none for the toolbar's icons),
// icon, shown from the start.
struct ButtonSpec {
    // The tag is the key for everything about the button: its tooltip, its designed place and the
    // start of its procedure name, as in btPlay.
    const char* tag;
    const char* caption;
    // SP_CustomBase stands for "no icon"; buildControls sets none for it.
    QStyle::StandardPixmap icon;
    bool shown;
};
constexpr ButtonSpec kButtons[] = {
    {"btPlay", "", QStyle::SP_MediaPlay, true},
    {"btAutoRepeat", "", QStyle::SP_FileDialogListView, true},
    {"btNext", "", QStyle::SP_MediaSkipForward, true},
    {"btPrev", "", QStyle::SP_MediaSkipBackward, true},
    {"btABRepeatB", "B", QStyle::SP_CustomBase, true},
    {"btABRepeatA", "A", QStyle::SP_CustomBase, true},
    {"btRepeatSentence", "", QStyle::SP_BrowserReload, true},
    {"btStop", "", QStyle::SP_MediaStop, true},
    {"btPause", "", QStyle::SP_MediaPause, true},
    {"btPrint", "打印", QStyle::SP_CustomBase, false},
    {"btDigest", "", QStyle::SP_DialogSaveButton, true},
    {"btMarkSentence", "", QStyle::SP_DialogApplyButton, true},
    {"btSmaller", "缩小", QStyle::SP_CustomBase, false},
    {"btSpell", "听写练习", QStyle::SP_CustomBase, true},
    {"btStopThinking", "停止背诵", QStyle::SP_CustomBase, true},
    {"btNotebook", "笔记本", QStyle::SP_CustomBase, false},
    {"btWordSummary", "单词联动", QStyle::SP_CustomBase, true},
    {"btThink", "全文背诵", QStyle::SP_CustomBase, true},
    {"btSpeak", "跟读练习", QStyle::SP_CustomBase, true},
    {"btBrowse", "浏览", QStyle::SP_CustomBase, true},
    {"btLarger", "放大", QStyle::SP_CustomBase, false},
    {"btSetting", "显示设置", QStyle::SP_CustomBase, true},
    {"btPlaySentence", "", QStyle::SP_MediaSeekForward, true},
    {"btWinHelp", "", QStyle::SP_TitleBarContextHelpButton, true},
    {"btSearch", "查找", QStyle::SP_CustomBase, false},
    {"btMp3", "MP3", QStyle::SP_CustomBase, false},
    {"btCloze", "完形填空", QStyle::SP_CustomBase, false},
    {"btTools", "", QStyle::SP_FileDialogContentsView, true},
};

// The order is part of the meaning: the position becomes the Index of box and caption, and
// buildControls hides number 2, ckMarkedOnly. Moving a row means changing that test too.
constexpr const char* kCheckboxes[][2] = {{"ckShowChinese", "显示中文"},
                                          {"ckShowComment", "显示注释"},
                                          {"ckMarkedOnly", "只显示标记句"},
                                          {"ckShowEnglish", "显示英文"}};
constexpr const char* kLayoutRadios[][2] = {{"rbMix", "中英混排"}, {"rbSeperate", "中英分排"}};

// Lets the text panes reach the core and the window handle without knowing the window class. It
// holds a plain reference, so it must not outlive the window that owns it.
class WindowLessonHost final : public panes::LessonHost {
public:
    explicit WindowLessonHost(PlayLessonExForm& window) : window_(window) {}
    PlayerCore& core() override { return window_.core(); }
    int windowHandle() const override { return static_cast<int>(window_.handle()); }

private:
    PlayLessonExForm& window_;
};

}  // namespace

PlayLessonExForm::PlayLessonExForm(QWidget* parent)
    : PlayLessonExForm(std::make_unique<LessonPolicy>(), parent) {}

// The constructor that does the work; the other one passes it a plain LessonPolicy. A derived
// player can hand in its own policy and media outputs.
PlayLessonExForm::PlayLessonExForm(std::unique_ptr<LessonPolicy> policy, QWidget* parent,
                                   const platform::media::MediaOutputs& outputs)
    : SkinnedWindow(parent), PlayerWidgetView(this), policy_(std::move(policy)) {
    setObjectName("PlayLessonExForm");
    resize(kDesignWidth, kDesignHeight);
    // The window takes its design size or the screen; a window manager, a tiling desktop
    // or a screen change may give it others, never a smaller one (the toolbar and the
    // left column would be cut).
    comInterface::KeepMinimumSize(this, QSize(kDesignWidth, kDesignHeight));
    media_ = std::make_unique<platform::media::MediaPlayer>(outputs);
    clock_ = makeQtClock();
    // The core is given the media player, the clock and the policy as objects owned by this
    // window, so all three must exist before this line.
    core_ = std::make_unique<PlayerCore>(playerState(), *media_, *clock_, static_cast<PlayerView&>(*this),
                                         *policy_);
    lessonHost_ = std::make_unique<WindowLessonHost>(*this);
    buildControls();
    // Comes after buildControls because the zoom procedures are given the strip itself, which must
    // exist by then.
    registerProcedures();
    // Asked afresh whenever a status rule needs it, so the answer follows the lesson's flag. The
    // test of lesson_ covers the time when there is no lesson text.
    policy_->setRecitationQuery([this] { return lesson_ && lesson_->state().m_bReciting != 0; });
    Form_Load();
}

// Unloads here if the window is destroyed without having been closed; after a close the call
// returns at once. The query captures this window and reads lesson_, so it is dropped before the
// members are destroyed.
PlayLessonExForm::~PlayLessonExForm() {
    Form_Unload();
    policy_->setRecitationQuery({});
}

// --- Controls ------------------------------------------------------------------------

void PlayLessonExForm::buildControls() {
    caption_ = new CaptionBar(this, true);
    lbTitle_ = new QLabel(this);
    lbTitle_->setObjectName("lbTitle");
    lbTitle_->setStyleSheet("color: white; font-weight: bold; background: transparent;");
    lbCurFile_ = new QLabel(this);
    lbCurFile_->setObjectName("lbCurFile");
    lbCurFile_->setStyleSheet("color: white; background: transparent;");
    lbHotkey_ = new QLabel(msg("<u>快捷键</u>"), this);
    lbHotkey_->setObjectName("lbHotkey");
    lbHotkey_->setStyleSheet("color: blue;");
    lbHotkey_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbHotkey_->setCursor(Qt::PointingHandCursor);
    lbHotkey_->installEventFilter(this);
    for (const ButtonSpec& spec : kButtons) {
        auto* button = new SkinImage("btFunction", spec.tag, SkinImage::Kind::Button, this);
        if (*spec.caption) button->setCaption(msg(spec.caption));
        if (spec.icon != QStyle::SP_CustomBase) button->setIcon(style()->standardIcon(spec.icon));
        button->setToolTip(toolTipOf(spec.tag));
        const QRect place = fixedPlace(spec.tag);
        // A tag without a designed place yields an invalid rectangle, and its button keeps its
        // default geometry instead of being moved.
        if (place.isValid()) button->setGeometry(place);
        if (!spec.shown) button->hide();
    }
    for (int i = 0; i < 4; ++i) {
        auto* box = new SkinImage("ImgCheckbox", kCheckboxes[i][0], SkinImage::Kind::CheckBox, this, i);
        auto* caption = new QLabel(msg(kCheckboxes[i][1]), this);
        caption->setObjectName("lbCheckbox");
        caption->setProperty("Index", i);
        const QRect place = fixedPlace(kCheckboxes[i][0]);
        box->setGeometry(place);
        // QRect::right() is the last pixel inside the box, so adding 4 leaves three free pixels: a
        // box at x 10 and 13 wide ends at 22, and its caption starts at 26. The caption reaches 2
        // pixels above and below the box, which keeps the two centred on each other.
        caption->setGeometry(place.right() + 4, place.top() - 2, 80, place.height() + 4);
        // The marked-only box is hidden but still created, because the cloze exercise asks for its
        // state by tag.
        if (i == 2) {
            box->hide();
            caption->hide();
        }
    }
    for (int i = 0; i < 2; ++i) {
        auto* radio = new SkinImage("ImgOpLayout", kLayoutRadios[i][0], SkinImage::Kind::Radio, this, i);
        // Both radios share this object name on purpose: Form_Load passes it to the radio group to
        // collect them. What tells them apart is the tag and the index.
        radio->setObjectName("ImgOpLayout");
        auto* caption = new QLabel(msg(kLayoutRadios[i][1]), this);
        caption->setObjectName("lbOpLayout");
        caption->setProperty("Index", i);
        const QRect place = fixedPlace(kLayoutRadios[i][0]);
        radio->setGeometry(place);
        caption->setGeometry(place.right() + 4, place.top() - 3, 80, place.height() + 6);
    }
    for (const char* name : {"separator1", "separator2"}) {
        auto* line = new QLabel(this);
        line->setObjectName(name);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        line->setGeometry(fixedPlace(name));
    }

    strip_ = new WaveformStrip(this, waveformConfig());
    strip_->attach(*core_, *this);
    // Must run before the lines below, which already use the status labels lbInfo_,
    // lbCurSentenceNo_ and lbRepeatStatus_.
    makeStatusLabels(*strip_, RepeatStatusPlace::Waveform);
    lbInfo_[0]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbCurSentenceNo_->setText(msg("当前句子："));
    lbRepeatStatus_->hide();
    cbSpeed_ = new QComboBox(this);
    cbSpeed_->setObjectName("cbSpeed");
    addControl("cbSpeed", cbSpeed_);
    cbSpeed_->setGeometry(fixedPlace("cbSpeed"));
    connect(cbSpeed_, &QComboBox::currentIndexChanged, this, [this] { cbSpeed_Click(); });

    wbScript_ = new panes::LessonPanes(this);
    wbScript_->setObjectName("wbScript");
    wbScript_->setBehaviour({policy_->panesBlockSelection(), false});
    // The lesson text takes references to the host and the panes, so both are made first. The two
    // callbacks bring its line of information and its words to pronounce back to the window.
    lesson_ = std::make_unique<LessonPageText>(*lessonHost_, *wbScript_);
    lesson_->onLessonInfo = [this](const QString& info) { SetLessonInfo(info); };
    lesson_->onPronounce = [this](const QString& word) { pronounce(word); };
    auto lessonText = [this]() -> LessonPageText& { return *lesson_; };
    // The marked-only question is a function because checkboxes_ does not exist yet: loadSkin
    // creates it later. It must not be called before that or after Form_Unload, which destroys the
    // group.
    cloze_ = std::make_unique<LessonCloze>(*this, *core_, lessonText,
                                           [this] { return checkboxes_->IsSelected("ckMarkedOnly"); });
    excerpts_ = std::make_unique<LessonExcerpts>(*this, *core_, lessonText,
                                                 [this](const QString& text) { message(text); });
    dialogs_ = std::make_unique<LessonDialogHost>(*this, [this](const QString& text) { message(text); });
    // A second player for single words, so that sounding a word does not take over the player that
    // holds the lesson's sound.
    wordSound_ = std::make_unique<platform::media::MediaPlayer>();

    timerHint_.setSingleShot(true);
    timerHint_.setInterval(500);
    connect(&timerHint_, &QTimer::timeout, this, &PlayLessonExForm::TimerHint_Timer);
    // Reaches nested children too, but just those that exist now; a widget added later needs its
    // own filter. The hotkey label already has this filter, and Qt keeps one entry per filter
    // object, so its click is still handled once.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
    // The window sees every key once, wherever the focus is; the panes' keys too.
    keyPreview_ = std::make_unique<KeyPreview>(*this, [this](QKeyEvent& key) { return Form_KeyDown(key); });
}

// Places everything for the present window size and can be repeated at will. It runs during
// loading too, so it may rely on what buildControls made but not on the skin.
void PlayLessonExForm::layoutControls() {
    const SizedLayout l = sizedLayout(width(), height());
    caption_->setGeometry(1, 1, width() - 2, CaptionBar::kHeight);
    // The caption bar goes beneath its siblings, and the two labels lying over it are raised
    // below; otherwise it could cover them.
    caption_->lower();
    // There is no border until loadSkin has run, and a layout can be asked for earlier.
    if (border_) border_->layout(width(), height());
    const QRect title = fixedPlace("lbTitle");
    lbTitle_->setGeometry(title.left(), 6, lbTitle_->sizeHint().width(), 20);
    lbTitle_->raise();
    // The file name starts just after the title and gets what the title leaves of half the window:
    // at width 1000 with a title of 180 it is 320 wide. The maximum with 0 prevents a negative
    // width under a long title.
    lbCurFile_->setGeometry(lbTitle_->geometry().right() + 4, 6, std::max(0, width() / 2 - lbTitle_->width()),
                            20);
    lbCurFile_->raise();
    // The window buttons keep their designed sizes and distances from the right edge.
    auto at = [](const char* tag, int left) {
        // Shifts the designed rectangle sideways so that its left edge lands on the wanted one:
        // designed at 900 and wanted at 1180, it moves by 280 and keeps its top and size.
        return std::pair{tag, fixedPlace(tag).translated(left - fixedPlace(tag).left(), 0)};
    };
    // Maximise and restore are given the same left edge, since they take turns in one spot;
    // Form_Resize tells the skin which of them to show.
    caption_->placeButtons({at("btWinHelp", l.winHelp), at("btWinMin", l.winMin),
                            at("btWinMax", l.winMaxOrNormal), at("btWinNormal", l.winMaxOrNormal),
                            at("btWinClose", l.winClose)});
    lbHotkey_->setGeometry(l.hotkey);
    strip_->place(l.waveGraph.left(), l.waveGraph.top(), l.waveGraph.width(), l.waveGraph.height(),
                  l.marks.height(), l.wholeFile.height());
    // Uses the wave graph's width, so it has to follow the strip's placing above.
    lbReadHint_->setGeometry(strip_->waveGraph()->width() / 2 + 8, 4, 160, 22);
    wbScript_->setGeometry(l.script);
    lbInfo_[0]->setGeometry(l.info0);
    lbInfo_[1]->setGeometry(l.info1);
    placeStatusLine();
    placeRepeatStatusInWave();
}

// Separate from the full layout because the labels are flowed one after another: when one text
// grows, the labels behind it must move even though the window keeps its size.
void PlayLessonExForm::placeStatusLine() {
    const SizedLayout l = sizedLayout(width(), height());
    flowStatusLabels({{lbCurSentenceNo_, l.curSentenceNo}, {lbTotal_, l.total}, {lbInfo_[2], l.info2}}, 8);
}

void PlayLessonExForm::labelSet(PlayerLabel which) {
    if (which == PlayerLabel::RepeatStatus)
        placeRepeatStatusInWave();
    else
        placeStatusLine();
}

// The controls get their new geometry first; the strip then adapts to the size it was just given.
void PlayLessonExForm::resizeform() {
    layoutControls();
    strip_->followNewSize();
}

void PlayLessonExForm::resizeEvent(QResizeEvent* event) {
    SkinnedWindow::resizeEvent(event);
    Form_Resize();
}

void PlayLessonExForm::changeEvent(QEvent* event) {
    SkinnedWindow::changeEvent(event);
    // Maximising without a change of size (a window already as large) lays out too.
    if (event->type() == QEvent::WindowStateChange) Form_Resize();
}

void PlayLessonExForm::Form_Resize() {
    // While loading, or when minimised, just the geometry is set: the strip is not told to follow
    // and the skin's maximise button is left alone.
    if (!m_bFormReady || isMinimized()) {
        layoutControls();
        return;
    }
    resizeform();
    // The skin is gone after Form_Unload, yet a resize or state change may still arrive.
    if (skin_) skin_->showMaximiseOrRestore(isMaximized());
}

// --- Load and unload ---------------------------------------------------------------------

void PlayLessonExForm::loadSkin(const QString& folder) {
    skin_ = std::make_unique<CInterface>();
    skin_->InitInterface(this, folder);
    // The border draws on the skin, so the skin must be created and initialised first.
    border_ = std::make_unique<player::BorderFrame>(this, borderDesign(), *skin_);
    checkboxes_ = std::make_unique<CCheckboxGroup>();
    checkboxes_->InitInterface(folder);
    checkboxes_->AddCheckboxes(this);
    checkboxes_->setOnChanged([this](const QString& tag, int) { ImgCheckbox_MouseDown(tag); });
    checkboxes_->setAnyButton(true);
}

// Brings state, skin and settings to their starting values. m_bLoading is set for the whole run
// and m_bFormReady stays 0 until the controls are complete, so resizes on the way do a bare
// layout. Flags use -1 for true, so test them against 0 and not against 1.
void PlayLessonExForm::Form_Load() {
    PlayerState& s = state();
    vtrmain::g_nFillBlankStyle = 0;
    // The version is stored as a whole number of hundredths: "250" is shown as 2.5 and "305" as
    // 3.05.
    lbTitle_->setText("CorvaneBrellin" + QString::number(vtrmain::g_szVersion.toInt() / 100.0));
    core_->m_bLoading = -1;
    core_->m_bInBlank = 0;
    core_->m_bPlayOneSentence = 0;
    s.g_nFileLength = 0;
    s.g_nLessonSentenceNum = 0;
    // A missing setting gives 2, and a stored 0 or negative number is raised to 1, so the zoom
    // ratio is at least 1. The ruler step starts from the same value.
    const int ratio = std::max(1, settingToInt(GetUserSetting("WindowRatio", "2"), 2));
    core_->waveWindow().m_nZoomRatio = ratio;
    core_->waveWindow().m_nRulerStep = ratio;
    m_bFormReady = 0;
    comInterface::InitSkinnedForm(this, false);
    loadSkin("PlayLessonForm");
    layoutRadios_ = std::make_unique<CRadioGroup>();
    layoutRadios_->InitInterface("PlayLessonForm");
    layoutRadios_->AddRadioButtons(this, "ImgOpLayout");
    layoutRadios_->setOnSelected([this](const QString& tag) { ImgOpLayout_MouseDown(tag); });
    layoutRadios_->setAnyButton(true);
    skin_->OverlapButton("btThink", "btStopThinking");
    skin_->RecountPos("btStopThinking");
    // Starts disabled; during recitation the status rules and statusApplied enable it.
    enableButton("btStopThinking", false);
    // The learner's stop mode comes back when the window unloads.
    savedStopMode_ = s.g_nStopMode;
    // Holds for as long as this window is loaded. The value must be saved on the line before, or
    // Form_Unload would restore this 1 instead of the learner's mode.
    s.g_nStopMode = 1;
    vtrmain::g_bShowMarked = -1;
    fillSpeedList(*cbSpeed_, *core_);
    layoutControls();
    m_nSkipStep = 1000;
    core_->m_bInAutoRepeatGap = 0;
    // From here handleMessage sends the dialogs' messages to the lesson's own handler; until now
    // they went to the base window.
    wndProcInstalled_ = true;
    // The keys start at the window, not at the speed list (Page Down and Home there
    // would change and store the speed before the learner touched anything).
    setFocusPolicy(Qt::ClickFocus);
    setFocus();
    comInterface::SetAppCaption(this);
    caption_->setTitle(QString());
    lesson_->GetTamrikUserName();
    lesson_->FillNotebookList();
    player::resetPlayerStateAtWindowLoad(s, *core_);
    core_->SetStatus(kStatusNoFile);
    LessonPageText& l = *lesson_;
    // The stored flags must be read before the boxes and radios below, which are set to match
    // them.
    readDisplaySettings();
    if (l.state().m_bShowChinese) checkboxes_->SelectButton("ckShowChinese", true);
    if (l.state().m_bShowEnglish) checkboxes_->SelectButton("ckShowEnglish", true);
    if (l.state().m_bShowComment) checkboxes_->SelectButton("ckShowComment", true);
    l.stopAutoShow();
    layoutRadios_->SelectButton(l.state().m_bEnglishChineseMix ? "rbMix" : "rbSeperate");
    // Set before maximising, so that the resize this causes gets the full treatment, with strip
    // and maximise button.
    m_bFormReady = -1;
    if (settingToInt(GetUserSetting("AutoMaximize", "0"), 0) != 0) showMaximized();
    core_->m_bLoading = 0;
}

// Takes the window down in an order that matters: input off, settings saved, playing stopped, file
// closed, skin released, shared state restored, and the main window shown before this one hides.
void PlayLessonExForm::Form_Unload() {
    if (unloaded_) return;
    // Set before any work, because the steps below can lead back here, for instance through
    // another close while a question is open; the second call then returns at once.
    unloaded_ = true;
    keyPreview_->setEnabled(false);
    core_->abandonMediaWait();
    PlayerState& s = state();
    LessonPageText& l = *lesson_;
    // Saved before recitation stops and the file closes, so the settings hold the display as the
    // learner left it, whatever those steps do to the flags.
    saveDisplaySettings();
    if (l.state().m_bReciting) btStopThinking_Click();
    if (s.g_nPlayerStatus != kStatusIdle) core_->btStop_Click();
    // A copy taken before the file is closed, since the folder to remember is worked out from it
    // afterwards.
    const QString media = s.g_szMediaFile;
    btCloseFileClick();
    SaveUserSetting("LastDir", comFunctions::GetFolderPart(media));
    SaveUserSetting("WindowRatio", QString::number(core_->waveWindow().m_nZoomRatio));
    wndProcInstalled_ = false;
    layoutRadios_.reset();
    checkboxes_.reset();
    skin_.reset();
    SaveUserSetting("AutoMaximize", isMaximized() ? "1" : "0");
    s.g_nStopMode = savedStopMode_;
    // Comes before the media path is cleared, and after the learner's stop mode has been put back.
    if (offersToKeepLesson()) keepAsUserLesson();
    s.g_szMediaFile.clear();
    comInterface::ReleaseSkinnedForm(this);
    // The main window is on screen before this one goes, so no frame shows only the desktop.
    if (handOffs().showMainWindow) handOffs().showMainWindow();
    hide();
}

// A flag that is missing from the settings counts as on, so a first start shows Chinese, comments
// and English in the mixed layout.
void PlayLessonExForm::readDisplaySettings() {
    LessonPageText& l = *lesson_;
    l.setLayoutFlag(panes::LayoutFlag::Chinese, settingToInt(GetUserSetting("ShouldShowChinese", "1"), 1));
    l.setLayoutFlag(panes::LayoutFlag::Comment, settingToInt(GetUserSetting("ShouldShowComment", "1"), 1));
    l.setLayoutFlag(panes::LayoutFlag::English, settingToInt(GetUserSetting("ShouldShowEnglish", "1"), 1));
    l.setLayoutFlag(panes::LayoutFlag::Mixed, settingToInt(GetUserSetting("EnglishChineseMix", "1"), 1));
}

void PlayLessonExForm::saveDisplaySettings() {
    const LessonPageText& l = *lesson_;
    // For a lesson that is not a formal one these three flags are not written, so the choices
    // stored earlier survive it. The English flag is stored either way.
    if (!m_bNotFormalLesson) {
        SaveUserSetting("ShouldShowChinese", QString::number(l.state().m_bShowChinese));
        SaveUserSetting("ShouldShowComment", QString::number(l.state().m_bShowComment));
        SaveUserSetting("EnglishChineseMix", QString::number(l.state().m_bEnglishChineseMix));
    }
    SaveUserSetting("ShouldShowEnglish", QString::number(l.state().m_bShowEnglish));
}

bool PlayLessonExForm::offersToKeepLesson() const {
    // A lesson that never loaded (its sound did not open) has nothing to keep.
    return core_->state().g_nLessonSource == kSourceImported && lessonLoaded_;
}

void PlayLessonExForm::closeEvent(QCloseEvent* event) {
    // The unload may ask a question, but its answer cannot stop the closing: the event is accepted
    // afterwards in any case.
    Form_Unload();
    event->accept();
}

// --- Procedures --------------------------------------------------------------------------

void PlayLessonExForm::registerProcedures() {
    // Ties procedure names to code; a renamed button or key needs its entry here renamed too. The
    // entries look up excerpts_, cloze_ and dialogs_ when they run, not when they are registered.
    // Settings has two names that open the same dialog.
    ProcedureTable& table = procedures();
    addTransportProcedures(table, *core_, FastSteps::Without);
    addRulerZoomProcedures(table, *strip_);
    table.add({
        {"btMarkSentence_Click", [this] { btMarkSentence_Click(); }},
        {"btDigest_Click", [this] { excerpts_->btDigest_Click(); }},
        {"btSpell_Click", [this] { btSpell_Click(); }},
        {"btSpeak_Click", [this] { btSpeak_Click(); }},
        {"btBrowse_Click", [this] { btBrowse_Click(); }},
        {"btWordSummary_Click", [this] { dialogs_->btWordSummary_Click(); }},
        {"btThink_Click", [this] { dialogs_->btThink_Click(); }},
        {"btStopThinking_Click", [this] { btStopThinking_Click(); }},
        {"btCloze_click", [this] { cloze_->btCloze_click(); }},
        {"btPrint_Click", [this] { dialogs_->btPrint_Click(); }},
        {"btSearch_click", [this] { dialogs_->btSearch_click(); }},
        {"btTools_click", [this] { btTools_click(); }},
        {"btSetting_Click", [this] { dialogs_->btSetting_Click(); }},
        {"btSettings_click", [this] { dialogs_->btSetting_Click(); }},
        {"btWinHelp_click", [this] { btWinHelp_click(); }},
        {"btWinMin_click", [this] { btWinMin_click(); }},
        {"btWinMax_click", [this] { btWinMax_click(); }},
        {"btWinNormal_click", [this] { btWinNormal_click(); }},
        {"btWinClose_click", [this] { btWinClose_click(); }},
        {"EditCurSentenceComment", [this] { EditCurSentenceComment(); }},
        // Never shown, so never clicked: the notebook opens from the main window, and
        // the MP3 button has no procedure.
        {"btNotebook_Click", [] {}},
        {"btMp3_click", [] {}},
    });
}

// --- Window buttons and help ---------------------------------------------------------------

void PlayLessonExForm::btWinClose_click() {
    // Goes through closeEvent, so the button and the window manager's close take the same unload
    // path.
    close();
}

void PlayLessonExForm::btWinMax_click() {
    showMaximized();
}

void PlayLessonExForm::btWinNormal_click() {
    showNormal();
}

void PlayLessonExForm::btWinMin_click() {
    showMinimized();
}

void PlayLessonExForm::btWinHelp_click() {
    showLessonPlayerTips("htmlsrc/cvnvtr_carefulllearning.htm", false);
}

void PlayLessonExForm::lbHotkey_Click() {
    const QString topic = vtrmain::g_szHelpFile + "::htmlsrc/cvnvtr_buttonandkey.htm";
    // The bound help library is tried first; if it gives no result or returns 0, the platform's
    // own help opens the same topic.
    if (!bindings::hxcomm::vcHtmlHelp(topic).value_or(0)) platform::help::showHelp(topic);
}

void PlayLessonExForm::TimerHint_Timer() {
    timerHint_.stop();
    showLessonPlayerTips("htmlsrc/cvnvtr_intro.htm", true);
}

void PlayLessonExForm::startTimerHint() {
    // A window that has already unloaded, such as one whose sound did not open, must not bring up
    // the introduction half a second later.
    if (!unloaded_) timerHint_.start();
}

// Returns whether the player is on screen, so the caller can tell a lesson that opened from one
// that failed.
bool PlayLessonExForm::showPlayer() {
    // A sound that did not open unloaded the window: the main window stays.
    if (unloaded_) {
        if (handOffs().showMainWindow) handOffs().showMainWindow();
        return false;
    }
    show();
    raise();
    activateWindow();
    return true;
}

void PlayLessonExForm::cbSpeed_Click() {
    speedChosen(*cbSpeed_, *core_);
}

void PlayLessonExForm::btMarkSentence_Click() {
    lesson_->btMarkSentence_Click();
}

void PlayLessonExForm::SetLessonInfo(const QString& info) {
    lbCurSentenceNo_->setText(info);
    // The new text may be wider or narrower, so the labels after it are moved at once.
    placeStatusLine();
}

void PlayLessonExForm::showWholeBarSentence(int n) {
    // Sentence numbers count from 0 and the display from 1: sentence 4 of 30 reads 5/30, and -1
    // for no sentence reads 0/30.
    SetLessonInfo(msg("当前句子：%1/%2").arg(n + 1).arg(state().g_nLessonSentenceNum));
}

QString PlayLessonExForm::lessonInfoText() const {
    return lbCurSentenceNo_->text();
}

QString PlayLessonExForm::curFileText() const {
    return lbCurFile_->text();
}

// --- Keys ------------------------------------------------------------------------------------

bool PlayLessonExForm::Form_KeyDown(const QKeyEvent& key) {
    // False leaves the key unhandled, since an unloaded window has no lesson for it to act on.
    if (unloaded_) return false;
    return handleWindowKey(key, {keyWindow(), keyProcedures(), *core_, *lesson_, m_nSkipStep});
}

// The keys call the same methods as the buttons, so a change to one of these commands covers both.
player::WindowKeyProcedures PlayLessonExForm::keyProcedures() {
    player::WindowKeyProcedures procedures;
    procedures.markSentence = [this] { btMarkSentence_Click(); };
    procedures.speak = [this] { btSpeak_Click(); };
    procedures.spell = [this] { btSpell_Click(); };
    procedures.digest = [this] { excerpts_->btDigest_Click(); };
    return procedures;
}

bool PlayLessonExForm::eventFilter(QObject* watched, QEvent* event) {
    if (unloaded_) return SkinnedWindow::eventFilter(watched, event);
    if (watched == lbHotkey_ && event->type() == QEvent::MouseButtonPress) {
        lbHotkey_Click();
        // True swallows the press: the label's part is done once help has been opened.
        return true;
    }
    return SkinnedWindow::eventFilter(watched, event);
}

// --- The dialogs library's messages -----------------------------------------------------------

platform::ui::MessageResult PlayLessonExForm::handleMessage(unsigned message,
                                                            platform::ui::MessageParam wParam,
                                                            platform::ui::MessageParam lParam) {
    if (!wndProcInstalled_) return SkinnedWindow::handleMessage(message, wParam, lParam);
    return vtrmain::LessonWndProc(
        *this, message, wParam, lParam,
        [this](unsigned m, platform::ui::MessageParam w, platform::ui::MessageParam l) {
            // The qualified name calls the base version directly. A plain handleMessage would come
            // back to this override and recurse without end.
            return SkinnedWindow::handleMessage(m, w, l);
        });
}

int PlayLessonExForm::MakeNewwordNote() {
    return lesson_->MakeNewwordNote();
}

// Called when the notebook closes: the open flag is cleared and the notebook's position is stored
// for its next opening.
int PlayLessonExForm::NotebookFormUnload(int left, int top) {
    m_bNotebookOpen = 0;
    vtrmain::saveNotebookPlace(left, top);
    return 0;
}

int PlayLessonExForm::ShowWordSrc(int bookSentenceNo) {
    return lesson_->ShowWordSrc(bookSentenceNo);
}

int PlayLessonExForm::SaveWordMean() {
    return lesson_->SaveWordMean();
}

// --- What the core shows -----------------------------------------------------------------------

void PlayLessonExForm::statusApplied(int status) {
    // Covers a return to idle while recitation is still going on, so the learner has a way to stop
    // it.
    if (status == kStatusIdle && lesson_->state().m_bReciting) enableButton("btStopThinking", true);
}

void PlayLessonExForm::currentSentenceChanged(int sentence) {
    lesson_->SetCurSentenceTxt(sentence);
    // The marks show the current sentence as well, so they are redrawn after the text has switched
    // to the new one.
    strip_->repaint(PlayerPane::Marks);
}

// Turns a pressed position into a current sentence. With no entries just the number is stored; in
// a gap between sentences the player goes to the blank state; on a sentence that one becomes
// current and the blank state ends.
void PlayLessonExForm::sentenceAtPress(int pos, PressOrigin origin) {
    PlayerCore& c = *core_;
    const int n = c.GetSentenceNoFromCertainPos(pos);
    if (state().g_nLessonSentenceNum <= 0) {
        state().g_nCurSentenceNo = n;
        return;
    }
    if (n < 0) {
        // Just the whole-file bar clears the current sentence in a gap. A press from elsewhere
        // keeps it and merely records that the position is in a blank.
        if (origin == PressOrigin::WholeFileBar) {
            c.SetCurSentenceTxt(-1);
            // In a gap the line names the sentence the bar found: none ("0/N").
            showWholeBarSentence(n);
        }
        c.GoToBlankSentence(-1);
        return;
    }
    // The sentence is set before the blank state is left, the same order as in the gap case above.
    c.SetCurSentenceTxt(n);
    c.GoToBlankSentence(0);
}

}  // namespace lesson
