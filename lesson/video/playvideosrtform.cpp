/*
 * Turns the lesson player into a window for a video with subtitles: it keeps that player's core
 * and strip, replaces its page text, adds a picture, a splitter and a cover, and hides the
 * controls it does not offer. The layout is computed in twips from the window and the strip and
 * kept in layout_, which splitter drags and the cover reuse. Opening a book makes one entry per
 * record and notes the stored times; a subtitle offset shifts the times in memory, and closing the
 * lesson writes them back. The controls must exist before settings are loaded and places computed.
 */
#include "lesson/video/playvideosrtform.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QTimer>

#include "lesson/lesson_dialog_host.h"
#include "lesson/lesson_excerpts.h"
#include "lesson/video/script_book.h"
#include "lesson/video/subtitle_offset.h"
#include "lesson/video/video_page_text.h"
#include "lesson/video/video_policy.h"
#include "platform/help/help.h"
#include "platform/media/mediaplayer.h"
#include "platform/media/videosurface.h"
#include "platform/ui/dialogs.h"
#include "platform/utf8_text.h"
#include "platform/web/webpane.h"
#include "player/panes/lesson_panes.h"
#include "player/waveform/whole_file_bar.h"
#include "player/window/excerpts.h"
#include "player/window/transport_procedures.h"
#include "ui/bindings/hxcomm2013.h"
#include "ui/bindings/pellowdll.h"
#include "ui/core/comfunctions.h"
#include "ui/core/globals.h"
#include "ui/core/settings.h"
#include "ui/core/twips.h"
#include "ui/handoff/sentence_product.h"
#include "ui/skin/cinterface.h"
#include "ui/skin/groups.h"
#include "ui/skin/minimum_size.h"
#include "ui/skin/procedure_table.h"

namespace lesson::video {

using namespace player;

namespace {

using platform::msg;

// The window as designed, 12015 × 9135 twips.
constexpr int kDesignWidth = 801, kDesignHeight = 609;

// The toolbar left to right (design twips), at top 555, 360 × 360 each.
struct ToolPlace {
    const char* tag;
    int left;
};
constexpr ToolPlace kToolbar[] = {
    {"btPlay", 300},          {"btRepeatSentence", 705}, {"btAutoRepeat", 1110}, {"btPlaySentence", 1530},
    {"btABRepeatA", 1950},    {"btABRepeatB", 2370},     {"btPause", 2820},      {"btStop", 3240},
    {"btFastBackward", 3660}, {"btFastForward", 4050},   {"btPrev", 4470},       {"btNext", 4890},
    {"btMarkSentence", 5340}, {"btDigest", 5760},        {"btTools", 6210},
};
constexpr int kToolbarTop = 555, kToolSize = 360;

// The key letters under the toolbar (design twips, top 990).
constexpr ToolPlace kShortcuts[] = {{"F", 450},     {"R", 840},  {"G", 1650}, {"A", 2070},
                                    {"B(Z)", 2400}, {"D", 2970}, {"S", 3360}, {"K", 3810},
                                    {"L", 4200},    {"H", 4590}, {"J", 5010}};

// The controls the lesson player shows in its left column: here they lie in a
// hidden holder, reachable by keys and the tools menu only.
constexpr const char* kUnshown[] = {"btSpell",   "btSpeak",    "btThink",   "btStopThinking", "btWordSummary",
                                    "btSetting", "btNotebook", "btBrowse",  "btCloze",        "btSearch",
                                    "btPrint",   "btLarger",   "btSmaller", "btMp3"};

int px(double twips) {
    return cvn::twipsToPixels(twips);
}

// What the environment chooses for the other outputs is kept; the video output alone is replaced,
// whatever was set for it.
platform::media::MediaOutputs videoOutputs() {
    platform::media::MediaOutputs outputs = platform::media::MediaOutputs::fromEnvironment();
    outputs.video = "libmpv";  // the picture is drawn into the window's video surface
    return outputs;
}

}  // namespace

// While the base is being constructed, virtual calls reach the base's own versions, so what
// differs for the video is set up here: the page text first, then the controls and procedures, and
// the settings last, since they act on those controls.
PlayVideoSrtForm::PlayVideoSrtForm(QWidget* parent)
    : PlayLessonExForm(std::make_unique<VideoPolicy>(), parent, videoOutputs()) {
    setObjectName("PlayVideoSrtForm");
    // Never smaller than designed, whoever sizes it: the top row ends with its check boxes and link.
    comInterface::KeepMinimumSize(this, QSize(kDesignWidth, kDesignHeight));
    resize(kDesignWidth, kDesignHeight);
    // The subtitle pane's events and looks are the video's.
    lesson_.reset();
    // The old object is gone before the new one takes the script pane. The two callbacks are
    // members of the object, so they have to be set on the new one.
    lesson_ = std::make_unique<VideoPageText>(*lessonHost_, *wbScript_);
    lesson_->onLessonInfo = [this](const QString& info) { SetLessonInfo(info); };
    lesson_->onPronounce = [this](const QString& word) { pronounce(word); };
    // The excerpts call this window's hand-off, which sends the texts without a sound clip.
    excerpts().setSentenceProductHandOff([this] { DigestToPellow(); });
    buildVideoControls();
    registerVideoProcedures();
    // The no-waveform hint shows for the first seconds, with or without a digest.
    strip_->config().hintText = WaveformConfig::videoPlayer().hintText;
    strip_->config().hintAt = WaveformConfig::videoPlayer().hintAt;
    strip_->config().hintShown = [this] { return core_->showsNoWaveHint(); };
    Form_LoadVideo();
}

PlayVideoSrtForm::~PlayVideoSrtForm() {
    // Destroyed without a close first, the window is closing all the same.
    closing_ = true;
    // Called here and not left to the base: in the base's destructor, virtual calls no longer
    // reach this class and its members are gone.
    Form_Unload();
}

// --- Controls ----------------------------------------------------------------------------

void PlayVideoSrtForm::buildVideoControls() {
    // The surface shows what media_ plays. Like the widgets made below it has a Qt parent, which
    // deletes it with the window.
    mePlayer_ = new platform::media::VideoSurface(this);
    mePlayer_->setObjectName("mePlayer");
    mePlayer_->attach(media_.get());
    ImgSpliter_ = new QWidget(this);
    ImgSpliter_->setObjectName("ImgSpliter");
    ImgSpliter_->installEventFilter(this);
    piCover_ = new QWidget(this);
    piCover_->setObjectName("piCover");
    // A plain child widget paints no background by itself; without this the subtitles would show
    // through the cover.
    piCover_->setAutoFillBackground(true);
    piCover_->setPalette(QApplication::palette());
    piCover_->hide();

    // The lesson player's left column goes into the hidden holder.
    piNoUse_ = new QWidget(this);
    piNoUse_->setObjectName("piNoUse");
    piNoUse_->hide();
    // findChildren gives a list made beforehand, so moving images to another parent does not
    // disturb the loop. In the hidden holder they cannot be seen but are still descendants of the
    // window, so later lookups with findChildren still reach them.
    for (SkinImage* image : findChildren<SkinImage*>()) {
        const QString tag = image->tag();
        const bool unshown =
            std::any_of(std::begin(kUnshown), std::end(kUnshown), [&](const char* t) { return tag == t; }) ||
            tag == "ckShowComment" || tag == "ckMarkedOnly" || image->objectName() == "ImgOpLayout";
        if (unshown) image->setParent(piNoUse_);
    }
    for (QLabel* label : findChildren<QLabel*>()) {
        const QString name = label->objectName();
        const int index = label->property("Index").toInt();
        if (name == "lbOpLayout" || (name == "lbCheckbox" && (index == 1 || index == 2)) ||
            name == "lbHotkey" || name.startsWith("separator"))
            label->setParent(piNoUse_);
    }
    if (QWidget* speed = findChild<QWidget*>("cbSpeed")) speed->setParent(piNoUse_);
    auto* settings = new SkinImage("btFunction", "btSettings", SkinImage::Kind::Button, piNoUse_);
    settings->setCaption(msg("显示设置"));

    auto addButton = [this](const char* tag, QStyle::StandardPixmap icon, const char* tip) {
        auto* button = new SkinImage("btFunction", tag, SkinImage::Kind::Button, this);
        button->setIcon(style()->standardIcon(icon));
        button->setToolTip(msg(tip));
    };
    addButton("btFastBackward", QStyle::SP_MediaSeekBackward, "快倒(快捷键：左箭头键)");
    addButton("btFastForward", QStyle::SP_MediaSeekForward, "快进(快捷键：右箭头键)");
    for (SkinImage* image : findChildren<SkinImage*>())
        if (image->tag() == "btPrev") image->setToolTip(msg("回到句子开头。连按两次则到上一句"));

    // The subtitle position: the check box on the top row, the radio pair in the holder.
    auto* scriptRight = new SkinImage("ImgCheckbox", "ckScriptRight", SkinImage::Kind::CheckBox, this, 4);
    // The number 4 is shared by the box and its caption: layoutControls pairs the two by it, so
    // they have to be changed together.
    scriptRight->setObjectName("ImgCheckbox");
    auto* scriptRightCaption = new QLabel(msg("字幕右置"), this);
    scriptRightCaption->setObjectName("lbCheckbox");
    scriptRightCaption->setProperty("Index", 4);
    // The radio pair stays hidden with its holder, yet showScriptPosition keeps it in step with
    // the check box, as both show one choice.
    const char* radios[][2] = {{"rbScriptBottom", "字幕置底"}, {"rbScriptRight", "字幕置右边"}};
    for (int i = 0; i < 2; ++i) {
        auto* radio = new SkinImage("ImgOpVideoLayout", radios[i][0], SkinImage::Kind::Radio, piNoUse_, i);
        radio->setObjectName("ImgOpVideoLayout");
        auto* caption = new QLabel(msg(radios[i][1]), piNoUse_);
        caption->setObjectName("lbOpVideoLayout");
        caption->setProperty("Index", i);
    }

    lbAdjust_ = new QLabel(msg("<u>字幕误差调整</u>"), this);
    lbAdjust_->setObjectName("lbAdjust");
    lbAdjust_->setStyleSheet("color: blue;");
    lbAdjust_->setCursor(Qt::PointingHandCursor);
    lbAdjust_->installEventFilter(this);
    QFont small = font();
    small.setPointSizeF(6.75);
    for (const ToolPlace& key : kShortcuts) {
        auto* label = new QLabel(QString::fromLatin1(key.tag), this);
        label->setObjectName("lbShortcuts");
        label->setFont(small);
        label->setGeometry(px(key.left), px(990), px(400), px(180));
    }
    // Comes last so that the controls made above are included; a widget made later gets no filter
    // from here. Those that have the filter already are not handled twice, as Qt keeps one entry
    // for the same filter object.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

void PlayVideoSrtForm::Form_LoadVideo() {
    m_bSplitterDrag = 0;
    core_->m_bRepeatingSentence = 0;
    m_bScriptBottom = settingToInt(GetAppSetting(vtrmain::g_szAppName, "User", "ScriptBottom", "1"), 1);
    m_bPlayingUserLesson = 0;
    core_->m_nSubtitleOffset = 0;
    // The skin groups take the video's controls too.
    loadSkin("PlayVideoSrtForm");
    videoRadios_ = std::make_unique<CRadioGroup>();
    videoRadios_->InitInterface("PlayVideoSrtForm");
    videoRadios_->AddRadioButtons(this, "ImgOpVideoLayout");
    videoRadios_->setOnSelected([this](const QString& tag) { ImgOpVideoLayout_MouseDown(tag); });
    showScriptPosition();
    enableButton("btStopThinking", false);

    // The base read the lesson player's keys while it was built; the video's are its own.
    readDisplaySettings();
    LessonPageText& l = *lesson_;
    l.stopAutoShow();
    core_->SetStatus(kStatusNoFile);
    // The no-waveform hint counts the first six seconds from here.
    core_->startNoWaveHint();
    // Comes last, as the placing uses the skin and the script position set above.
    layoutControls();
}

// One flag drives three controls. With the script at the bottom the splitter is dragged up and
// down; with it on the right it is dragged sideways and the check box is on.
void PlayVideoSrtForm::showScriptPosition() {
    const bool bottom = m_bScriptBottom != 0;
    videoRadios_->SelectButton(bottom ? "rbScriptBottom" : "rbScriptRight");
    checkboxes_->SelectButton("ckScriptRight", !bottom);
    ImgSpliter_->setCursor(bottom ? Qt::SizeVerCursor : Qt::SizeHorCursor);
}

void PlayVideoSrtForm::layoutControls() {
    // The base places its controls first and the lines below move those that differ. The other way
    // round, the base's places would win.
    PlayLessonExForm::layoutControls();
    if (!mePlayer_) return;  // the lesson player's controls are placed while the base is built
    for (const ToolPlace& tool : kToolbar)
        if (SkinImage* button = skin_ ? skin_->GetButton(tool.tag) : nullptr)
            button->setGeometry(px(tool.left), px(kToolbarTop), px(kToolSize), px(kToolSize));
    // A caption ends before the next box, which a press at its middle must reach.
    constexpr int kBoxCaptionWidth = 60;
    // The first box is at 6900 / 15 = 460, its caption runs from 480 to 540, and the next box
    // begins at 542, so a caption width of 60 leaves just two pixels.
    const std::pair<const char*, int> boxes[] = {
        {"ckShowEnglish", 6900}, {"ckShowChinese", 8130}, {"ckScriptRight", 9390}};
    int boxesEnd = 0;  // where the last caption's text ends
    for (const auto& [tag, left] : boxes) {
        for (SkinImage* image : findChildren<SkinImage*>()) {
            if (image->tag() != tag) continue;
            image->setGeometry(px(left), px(630), 16, 16);
            for (QLabel* caption : findChildren<QLabel*>("lbCheckbox"))
                if (caption->property("Index").toInt() == image->index()) {
                    caption->setGeometry(px(left) + 20, px(630) - 2, kBoxCaptionWidth, 20);
                    boxesEnd = std::max(
                        boxesEnd, caption->x() + caption->fontMetrics().horizontalAdvance(caption->text()));
                }
        }
    }
    placeAdjustLink(boxesEnd);

    const StripPlaces strip = placeStrip(static_cast<float>(width() * 15), 15);
    strip_->place(px(strip.waveLeft), px(strip.waveTop), std::max(0, px(strip.waveWidth)),
                  px(strip.waveHeight), px(strip.marksHeight), px(strip.wholeHeight));
    lbInfo_[1]->setGeometry(px(strip.waveLeft), px(strip.hiddenInfoTop), 120,
                            lbInfo_[0]->sizeHint().height());
    lbInfo_[1]->hide();
    placeStatusLine();
    placeRepeatStatusInWave();
    // Comes after the strip and the status line, because it reads the bar's place and the label's
    // height back from the widgets.
    ArrangeScriptWindow(m_bScriptBottom);
}

void PlayVideoSrtForm::placeAdjustLink(int boxesEnd) {
    // At its designed left while the window is wide enough; nearer the edge in a narrower
    // one, and under the check boxes where their row has no room left for it.
    const QSize link = lbAdjust_->sizeHint();
    constexpr int kEdge = 8, kGap = 8;
    // In the design's 801 pixels with a link 80 wide, left is min(702, 801 - 8 - 80) = 702. The
    // link stays on the row if the last caption ends by 694; otherwise it goes 20 pixels lower,
    // against the right edge.
    const int top = px(630) - 2, left = std::min(px(10530), width() - kEdge - link.width());
    if (left >= boxesEnd + kGap)
        lbAdjust_->setGeometry(left, top, link.width(), 20);
    else
        lbAdjust_->setGeometry(width() - kEdge - link.width(), top + 20, link.width(), link.height());
}

void PlayVideoSrtForm::placeStatusLine() {
    // Under the strip, each label after the text of the one before it.
    const StripPlaces strip = placeStrip(static_cast<float>(width() * 15), 15);
    const QRect first(px(strip.waveLeft), px(strip.statusTop), 0, lbInfo_[0]->sizeHint().height());
    // The four start from the same rectangle of width 0 and are spread from there with px(120), 8
    // pixels, as the gap. lbInfo_[1] is left out because it is hidden.
    flowStatusLabels({{lbCurSentenceNo_, first}, {lbInfo_[0], first}, {lbTotal_, first}, {lbInfo_[2], first}},
                     px(120));
}

void PlayVideoSrtForm::ArrangeScriptWindow(int bottom) {
    ScriptLayoutInput in;
    in.windowWidth = static_cast<float>(width() * 15);
    in.windowHeight = static_cast<float>(height() * 15);
    // The bar's place is taken from the widget in pixels and turned back into twips, the unit the
    // layout works in.
    in.wholeTop = static_cast<float>(strip_->wholeFileBar()->y() * 15);
    in.wholeHeight = static_cast<float>(strip_->wholeFileBar()->height() * 15);
    in.positionLabelHeight = static_cast<float>(lbInfo_[0]->height() * 15);
    // Kept because splitter drags change this result in place and the cover is laid over its pane.
    layout_ = arrangeScriptWindow(in, bottom != 0);
    applyScriptLayout();
}

namespace {

void place(QWidget* widget, const TwipRect& r) {
    const PixelRect p = toPixels(r, 15);
    widget->setGeometry(p.left, p.top, p.width, p.height);
}

}  // namespace

void PlayVideoSrtForm::applyScriptLayout() {
    const QSize paneBefore = wbScript_->size();
    place(mePlayer_, layout_.player);
    place(ImgSpliter_, layout_.splitter);
    place(wbScript_, layout_.pane);
    place(piCover_, layout_.cover);
    piCover_->raise();
    if (wbScript_->size() == paneBefore) return;
    // The page learns its new size a moment later: the current subtitle is then brought into view.
    QTimer::singleShot(100, this, [this] {
        // Read when the timer fires, not when it is set: by then another sentence may be current,
        // or none, or the window may be unloaded. With the window as the timer's context, a
        // destroyed window gets no call.
        const int n = state().g_nCurSentenceNo;
        if (platform::web::WebPane* pane = wbScript_->englishPane(); pane && n >= 0 && !isUnloaded())
            pane->setElements({{QString("ste%1").arg(n), "scrollToShow", "fit"}});
    });
}

void PlayVideoSrtForm::registerVideoProcedures() {
    ProcedureTable& table = procedures();
    addTransportProcedures(table, *core_, FastSteps::With);
    table.add({
        {"btPlay_Click", [this] { btPlay_Click(); }},
        {"btSettings_click", [this] { btSettings_click(); }},
        {"btWinHelp_click", [this] { btWinHelp_click(); }},
        // F2.
        {"toggleCover", [this] { toggleCover(); }},
    });
}

player::WindowKeyProcedures PlayVideoSrtForm::keyProcedures() {
    player::WindowKeyProcedures procedures = PlayLessonExForm::keyProcedures();
    procedures.toggleCover = [this] { toggleCover(); };
    return procedures;
}

void PlayVideoSrtForm::toggleCover() {
    // Laid over the pane where it is now, since a drag or a resize may have moved it, and raised
    // again below so that it lies on top.
    place(piCover_, layout_.pane);
    piCover_->setVisible(!piCover_->isVisible());
    piCover_->raise();
}

// --- Events ------------------------------------------------------------------------------

bool PlayVideoSrtForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ImgSpliter_) {
        if (event->type() == QEvent::MouseButtonPress) {
            // A flag is enough to follow the drag: Qt sends the moves to the pressed widget until
            // the release, even when the pointer has left it.
            m_bSplitterDrag = -1;
            return true;
        }
        if (event->type() == QEvent::MouseMove && m_bSplitterDrag) {
            const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
            const bool bottom = m_bScriptBottom != 0;
            // The pointer's place is relative to the splitter, along the one axis that counts, and
            // is turned into twips: 10 pixels down give 150. The widgets are moved just when
            // dragSplitter returns true.
            if (dragSplitter(layout_, bottom, static_cast<float>((bottom ? p.y() : p.x()) * 15)))
                applyScriptLayout();
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            m_bSplitterDrag = 0;
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonRelease) {
        // A release over another widget ends the drag as well, and the event still goes on to its
        // usual handling.
        m_bSplitterDrag = 0;
    }
    if (watched == lbAdjust_ && event->type() == QEvent::MouseButtonPress) {
        lbAdjust_Click();
        return true;
    }
    return PlayLessonExForm::eventFilter(watched, event);
}

void PlayVideoSrtForm::sentenceAtPress(int pos, PressOrigin origin) {
    if (origin != PressOrigin::WholeFileBar) return PlayLessonExForm::sentenceAtPress(pos, origin);
    // A press on the whole-file bar lands on the start of the subtitle found there.
    PlayerCore& c = *core_;
    if (state().g_nLessonSentenceNum > 0) {
        const int n = c.GetSentenceNoFromCertainPos(pos);
        // In a gap there is no subtitle to choose, so the core is told that it is in a blank.
        // Otherwise the subtitle becomes current before the blank state is ended, and the bar
        // shows the current number as read back from the state.
        if (n < 0) {
            c.GoToBlankSentence(-1);
        } else {
            c.SetCurSentenceEx(n);
            c.GoToBlankSentence(0);
            showWholeBarSentence(state().g_nCurSentenceNo);
        }
    }
    strip_->repaint(PlayerPane::Marks);
}

// --- The hand-over -------------------------------------------------------------------------

void PlayVideoSrtForm::SetPlayingUserLesson() {
    // From here on offersToKeepLesson answers false, whatever the base would say.
    m_bPlayingUserLesson = -1;
}

void PlayVideoSrtForm::NotFormalLesson(int) {
    // The comment pane goes; unlike the lesson player no control changes.
    lesson_->setLayoutFlag(panes::LayoutFlag::Comment, 0);
    // saveDisplaySettings looks at this flag: for such a lesson the Chinese choice is not saved,
    // so the learner's earlier setting stays.
    m_bNotFormalLesson = -1;
}

int PlayVideoSrtForm::OpenSndFile(const QString& video) {
    const int result = PlayLessonExForm::OpenSndFile(video);
    // A video that does not open can leave the window unloaded; the picture is then not shown, but
    // the result is still handed back.
    if (!isUnloaded()) mePlayer_->show();
    return result;
}

void PlayVideoSrtForm::OpenLessonEx(const QString& book, int lessonNo, int regenerate, int fillBlankStyle,
                                    int onlyMarked) {
    PlayLessonExForm::OpenLessonEx(book, lessonNo, regenerate, fillBlankStyle, onlyMarked);
    if (isUnloaded()) return;
    core_->startNoWaveHint();
}

void PlayVideoSrtForm::entriesLoaded() {
    // Entry n is record n: as many entries as the book has records; the stored
    // times of the entries the page maker gave none are kept for the write-back.
    LessonPageText& l = *lesson_;
    // A book whose number of records cannot be had counts as 0, which leaves the lesson without
    // entries.
    const int records = bindings::pellow::bcGetPellowBookSentenceNum(l.state().m_szBookFile).value_or(0);
    auto& breaks = core_->breaks();
    auto [starts, ends] =
        entriesFromPages(records, breaks.m_anSentenceStart, breaks.m_anSentenceEnd, l.state().m_nEntryCount);
    const auto stored = storedTimesIn(l.state().m_hBook);
    // The last entry's end may have been set to the video's end; the page maker
    // gave it no time when the book holds none.
    auto loadedEnds = ends;
    // The empty list is tested first, as records - 1 would then be -1. A stored end of -1 means no
    // time, so the copy gets -1 again and the end filled in from the video is not noted as a
    // loaded one, while ends itself keeps it for playing.
    if (!loadedEnds.empty() && stored(records - 1).second == -1) loadedEnds.back() = -1;
    // Must come before assign, which takes both lists over by move.
    writeBack_.capture(starts, loadedEnds, stored);
    breaks.assign(std::move(starts), std::move(ends));
    l.setEntryCount(records);
    state().g_nLessonSentenceNum = records;
}

bool PlayVideoSrtForm::showPlayer() {
    return PlayLessonExForm::showPlayer();
}

void PlayVideoSrtForm::Rewind() {
    if (isUnloaded()) return;
    core_->SetCurrentPos(1000);
    core_->MoveTapeHead(1000);
}

// --- Closing ----------------------------------------------------------------------------------

void PlayVideoSrtForm::ClosePellowBookLesson() {
    PlayLessonExForm::ClosePellowBookLesson();  // the slot is closed before the book is replaced
    // Without an offset there is no shift to store, and without captured records there is nothing
    // to compare with; the book file is then left as it is.
    if (core_->m_nSubtitleOffset == 0 || writeBack_.recordCount() == 0) return;
    const LessonPageText& l = *lesson_;
    const auto& breaks = core_->breaks();
    if (writeScriptTimes(l.state().m_szBookFile, writeBack_, breaks.m_anSentenceStart,
                         breaks.m_anSentenceEnd))
        return;
    // A later close tries again; the last one tells the learner.
    if (closing_)
        message(msg("字幕时间没有能够写回课文：") + comFunctions::GetFileNamePart(l.state().m_szBookFile));
}

void PlayVideoSrtForm::closeEvent(QCloseEvent* event) {
    // Set before the base closes the window, so that a failure to write the times back during it
    // is told.
    closing_ = true;
    PlayLessonExForm::closeEvent(event);
}

void PlayVideoSrtForm::saveDisplaySettings() {
    const LessonPageText& l = *lesson_;
    if (!m_bNotFormalLesson) SaveUserSetting("VideoShouldShowChinese", l.state().m_bShowChinese ? "1" : "0");
    SaveUserSetting("VideoShouldShowEnglish", l.state().m_bShowEnglish ? "1" : "0");
}

void PlayVideoSrtForm::readDisplaySettings() {
    LessonPageText& l = *lesson_;
    // Mixed layout without comments is fixed for the video. The two languages are settings under
    // names of their own, so the lesson player's choices are not touched.
    l.setLayoutFlag(panes::LayoutFlag::Mixed, -1);
    l.setLayoutFlag(panes::LayoutFlag::Comment, 0);
    l.setLayoutFlag(panes::LayoutFlag::Chinese,
                    settingToInt(GetUserSetting("VideoShouldShowChinese", "1"), 1));
    l.setLayoutFlag(panes::LayoutFlag::English,
                    settingToInt(GetUserSetting("VideoShouldShowEnglish", "1"), 1));
    // The boxes follow the state and not the setting, so they show what setLayoutFlag made of it.
    checkboxes_->SelectButton("ckShowChinese", l.state().m_bShowChinese != 0);
    checkboxes_->SelectButton("ckShowEnglish", l.state().m_bShowEnglish != 0);
}

bool PlayVideoSrtForm::offersToKeepLesson() const {
    return m_bPlayingUserLesson == 0 && PlayLessonExForm::offersToKeepLesson();
}

// --- Display choices ------------------------------------------------------------------------

void PlayVideoSrtForm::ImgCheckbox_MouseDown(const QString& tag) {
    // The group has toggled the box already.
    if (tag == "ckScriptRight")
        return ImgOpVideoLayout_MouseDown(checkboxes_->IsSelected(tag) ? "rbScriptRight" : "rbScriptBottom");
    PlayLessonExForm::ImgCheckbox_MouseDown(tag);
}

void PlayVideoSrtForm::ImgOpVideoLayout_MouseDown(const QString& tag) {
    if (tag == "rbScriptBottom")
        m_bScriptBottom = 1;
    else if (tag == "rbScriptRight")
        m_bScriptBottom = 0;
    else
        return;
    // An unknown tag has returned above, so neither the layout nor the setting changes for it.
    // Ticking the box arrives here as rbScriptRight, sets the flag to 0 and stores "0", which
    // Form_LoadVideo reads at the next start.
    showScriptPosition();
    ArrangeScriptWindow(m_bScriptBottom);
    SaveAppSetting(vtrmain::g_szAppName, "User", "ScriptBottom", QString::number(m_bScriptBottom));
}

// --- Subtitle offset, settings and help ----------------------------------------------------

void PlayVideoSrtForm::lbAdjust_Click() {
    // The sentence times are not shifted while the core may be playing by them.
    if (state().g_nPlayerStatus != kStatusIdle) return message(offsetOnlyWhenIdleMessage());
    const QString answer = platform::ui::inputBox({offsetPrompt(), offsetCaption(), QString()}, this);
    const OffsetAnswer read = readOffsetAnswer(answer, state().g_nFileLength);
    switch (read.kind) {
        case OffsetAnswer::Kind::Nothing:
            return;
        case OffsetAnswer::Kind::Refused:
            return message(offsetRefusedMessage());
        // The shift changes the times in memory; the book file gets them in ClosePellowBookLesson.
        case OffsetAnswer::Kind::Shift:
            // A lesson without entries has nothing to shift.
            if (state().g_nLessonSentenceNum > 0) core_->ApplySentenceOffset(read.offset);
            return;
    }
}

void PlayVideoSrtForm::DigestToPellow() {
    const QString folder = comFunctions::GetSentenceProductInstallPath();
    if (folder.isEmpty()) return message(msg("您没有安装《Pellow》软件，无法摘录"));
    const int n = state().g_nCurSentenceNo;
    if (n < 0) return;  // no current subtitle
    namespace pellow = bindings::pellow;
    // The texts are read from the open book by record and not from the page, so a language that is
    // not displayed is handed over too.
    const int slot = lesson_->state().m_hBook, record = core_->GetSentenceNoInAll(n);
    const std::filesystem::path install = comFunctions::NativePath(folder);
    const auto result =
        sentenceproduct::handOff(install, {pellow::bcSentence_GetMiddleEnglish(slot, record),
                                           pellow::bcSentence_GetChinese(slot, record),
                                           pellow::bcSentence_GetComment(slot, record), false});
    if (const QString why = sentenceproduct::handOffMessage(result, install); !why.isEmpty()) message(why);
}

void PlayVideoSrtForm::btSettings_click() {
    dialogs().btSetting_Click();
}

void PlayVideoSrtForm::btWinHelp_click() {
    const QString topic = vtrmain::g_szHelpFile + "::htmlsrc/learnvideo.htm";
    // A missing result counts like 0, and the platform's own help is then opened on the same
    // topic.
    if (!bindings::hxcomm::vcHtmlHelp(topic).value_or(0)) platform::help::showHelp(topic);
}

}  // namespace lesson::video
