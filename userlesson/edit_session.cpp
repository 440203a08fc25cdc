/*
 * Runs the alignment editor as a state machine over the shared player state, with one player for
 * the lesson's sound and a second for saved spans. SetStatus switches the playback state and
 * SetClipStatus tracks how much of the span is chosen; both look up table rows and turn them into
 * calls on the window. Positions are milliseconds in the sound, and view_ converts them to pixels
 * for the head and the marks. A lesson has to be opened before the span commands make sense,
 * because opening sets the usable length they rely on. unload stops both players and hands the
 * shared state back.
 */
#include "userlesson/edit_session.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>

#include "platform/files.h"
#include "platform/media/mediaplayer.h"
#include "platform/sound_kind.h"
#include "platform/utf8_text.h"
#include "player/core/player_state.h"
#include "ui/bindings/hxcomm2013.h"
#include "ui/bindings/qbsupervtr2013.h"
#include "ui/core/comfunctions.h"
#include "ui/core/globals.h"
#include "ui/core/time_text.h"

namespace userlesson {

namespace {

using platform::media::MediaEvent;
using platform::media::MediaPlayer;
using platform::media::OpenState;

using platform::msg;

// How long a sound may take to report its duration before the editor gives up on it.
constexpr int kOpenWaitMs = 10000;
// Both followers poll their players this often.
constexpr int kFollowMs = 50;

// The tags of the elements of the state table that are image buttons.
const char* buttonOf(Element e) {
    // A null result tells SetStatus that the element is not a single image button and has to be
    // handled by its own switch.
    switch (e) {
        case Element::Play:
            return "btPlay";
        case Element::Stop:
            return "btStop";
        case Element::Save:
            return "btSave";
        case Element::PlaySeg:
            return "btPlaySeg";
        case Element::PlaySegStart:
            return "btPlaySegStart";
        case Element::PlaySegEnd:
            return "btPlaySegEnd";
        case Element::PlaySaved:
            return "btPlaySaved";
        default:
            return nullptr;
    }
}

}  // namespace

EditSession::EditSession(player::PlayerState& state, MediaPlayer& player, MediaPlayer& savedPlayer,
                         player::PlayerClock& clock, EditSessionView& view, int boxWidth)
    : s_(state), mePlayer(player), mePlayerSaved(savedPlayer), clock_(clock), window_(view) {
    view_.setBoxWidth(boxWidth);
    // The editor takes the shared state over from the main window's sessions.
    s_.g_bCompareSession = 0;
    s_.g_bAutoFormOpen = 0;
    s_.g_bBookMarkFormOpen = 0;
    s_.g_nAutoRepeatCount = 0;
    // The timers and the player handlers below capture this, so they must not fire once the
    // session is gone.
    timerPosition = clock_.makeTimer(kFollowMs, [this] { timerPosition_Timer(); });
    timerSavedPosition = clock_.makeTimer(kFollowMs, [this] { timerSavedPosition_Timer(); });
    mePlayer.setEventHandler([this](const MediaEvent& e) {
        if (e.kind == MediaEvent::Kind::Ended) onPlayerEnded();
    });
    mePlayerSaved.setEventHandler([this](const MediaEvent& e) {
        // The state test drops an end event that arrives when no saved span is playing, for
        // example after the follower has already stopped it.
        if (e.kind == MediaEvent::Kind::Ended && status() == kEditPlayingSaved) btStop_Click();
    });
}

EditSession::~EditSession() {
    // The players are held by reference and can outlive the session, so the handlers that point
    // back to it are removed here.
    mePlayer.setEventHandler({});
    mePlayerSaved.setEventHandler({});
}

// --- Opening -------------------------------------------------------------------

void EditSession::OpenLesson(const QString& bookFile, const QString& soundFile) {
    s_.g_szMediaFile = soundFile;
    const bool read = sentences_.read(bookFile);
    window_.sentencesListed();
    if (!read) window_.message(msg("句子文件打开错误"));
    if (!OpenSndFile(soundFile)) {
        // The editor stays: the list can be read and the window closed.
        m_bLessonOpen = false;
        return;
    }
    // This must follow OpenSndFile, since clip status 0 sets the end mark to g_nFileLength, which
    // is only known once the sound is open.
    SetClipStatus(0);
    m_bLessonOpen = true;
    window_.placeMarks(0, false, 0, false);
    redrawView();
}

int EditSession::AddToList(const QString& english, const QString& chinese, int record) {
    sentences_.add(english, chinese, record);
    window_.sentencesListed();
    return 0;
}

int EditSession::GetFileType(const QString& path) {
    switch (platform::files::soundKindOf(path)) {
        case platform::files::SoundKind::Mp3:
        case platform::files::SoundKind::OtherMpeg:
            return 10;
        case platform::files::SoundKind::Wav:
            return 11;
        case platform::files::SoundKind::RealMedia:
            return 2;
        default:
            return 4;
    }
}

QString EditSession::GetFileTail(const QString& path) {
    // The dot counts only when it comes after the last slash of either kind: "a.b/c" has its dot
    // at 1 and its slash at 3 and gives an empty tail, while "x/a.mp3" gives "mp3". With neither
    // present both are -1, and the tail is empty too.
    const qsizetype dot = path.lastIndexOf('.');
    const qsizetype slash = std::max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
    return dot > slash ? path.mid(dot + 1) : QString();
}

// Turns the player's asynchronous open into a blocking call: it pumps the player's events until
// the open has settled or kOpenWaitMs has passed. A sound that is still opening by then, failed to
// open, or lasts under 100 ms counts as a failure.
bool EditSession::SetMediaPlayerFileName(MediaPlayer& player, const QString& path) {
    player.stop();
    player.open(path);
    QElapsedTimer waited;
    waited.start();
    clock_.waitUntil([&] {
        player.processEvents();
        return player.openState() != OpenState::Opening || waited.elapsed() >= kOpenWaitMs;
    });
    if (player.openState() != OpenState::Open || player.durationMs() < 100) return false;
    player.setPositionMs(50);
    player.stop();
    return true;
}

int EditSession::OpenSndFile(const QString& soundFile) {
    s_.g_szMediaFile = soundFile;
    s_.g_nFileType = GetFileType(soundFile);
    // Both players load the same sound, so that a saved span in it can play later without another
    // wait. If either one fails, the editor goes to the no-sound state.
    if (!SetMediaPlayerFileName(mePlayer, soundFile) || !SetMediaPlayerFileName(mePlayerSaved, soundFile)) {
        window_.message(msg("声音文件无法打开：") + soundFile);
        SetStatus(kEditNoSound);
        return 0;
    }
    s_.g_nFileLength = mePlayer.durationMs();
    PrepareDigestFile();
    // The usable length ends 400 ms before the reported one: a sound of 60000 ms gives 59600. The
    // view and the limits for marks and mouse presses work from the shorter value, so it has to be
    // set before view_ receives it.
    s_.g_nFileLength -= 400;
    view_.setFileLength(s_.g_nFileLength);
    view_.fitShortSound();
    CountWindowWidth();
    SetWindowStartPos(0);
    SetStatus(kEditIdle);
    redrawView();
    return 1;
}

void EditSession::PrepareDigestFile() {
    // The thinning takes the reported length, before the 400 ms are taken off.
    m_hDigest = window_.prepareDigest(s_.g_nFileLength);
    // A failed handle is brought to 0, so that unload closes the digest only when one was really
    // opened.
    if (m_hDigest < 1) {
        m_hDigest = 0;
        s_.g_bDigestReady = 0;
    }
    redrawView();
}

// --- Sentences ----------------------------------------------------------------------

void EditSession::lsWord_Click() {
    const int n = window_.selectedSentence();
    if (n < 0) return;
    window_.enableButton("btPlaySaved", IfCanPlaySaved(status()));
    if (sentences_.hasSpan(n)) {
        ShowSentenceSeg(n, false);
    } else {
        window_.placeMarks(0, false, 0, false);
        // Without a span of its own the sentence has nothing to preview, so both preview buttons
        // go off and the clip starts again from status 0.
        window_.enableButton("btPlaySegStart", false);
        window_.enableButton("btPlaySegEnd", false);
        SetClipStatus(0);
        // The head moves to where the previous sentence ends, a likely start for this one. For the
        // first sentence n - 1 is -1, and hasSpan answers false.
        if (sentences_.hasSpan(n - 1)) ShowSentenceSeg(n - 1, true);
    }
    window_.showSentence(sentences_.english(n), sentences_.chinese(n));
    ShowListInfo();
}

void EditSession::ShowSentenceSeg(int n, bool bOnlyShowTail) {
    // Outside idle the marks and the position belong to whatever is playing, so selecting a
    // sentence must not move them.
    if (status() != kEditIdle) return;
    const std::optional<SavedSpan> saved = sentences_.savedSpan(n);
    if (!saved) return;
    const Span span = saved->span;
    if (span.start == -1) {
        window_.beep();
        return;
    }
    if (bOnlyShowTail) {
        SetCurrentPos(span.end);
        MoveTapeHead(span.end);
        return;
    }
    // Both marks are set before SetClipStatus, which draws them and writes their times into the
    // status panel.
    s_.g_nRepeatEndPos = span.end;
    s_.g_nRepeatStartPos = span.start;
    SetClipStatus(2);
    SetCurrentPos(span.start);
    MoveTapeHead(span.start);
    placeMarks();
    window_.enableButton("btPlaySegStart", true);
    window_.enableButton("btPlaySegEnd", true);
}

void EditSession::ShowListInfo() {
    window_.setListInfo(sentences_.listInfo(window_.selectedSentence()));
}

bool EditSession::ModifyCurSentence(const QString& english, const QString& chinese, bool modiEnglish,
                                    bool modiChinese) {
    const int n = window_.selectedSentence();
    if (n < 0) return false;
    const QString refused =
        sentences_.modify(n, modiEnglish ? &english : nullptr, modiChinese ? &chinese : nullptr);
    if (!refused.isEmpty()) {
        window_.message(refused);
        return false;
    }
    window_.sentenceChanged(n);
    window_.showSentence(sentences_.english(n), sentences_.chinese(n));
    return true;
}

// --- States and the span ---------------------------------------------------------------

int EditSession::status() const {
    return s_.g_nPlayerStatus;
}

void EditSession::applyCell(Cell cell, const char* tag, int state) {
    switch (cell) {
        case Cell::Off:
            window_.enableButton(tag, false);
            break;
        case Cell::On:
            window_.enableButton(tag, true);
            break;
        case Cell::Saved:
            window_.enableButton(tag, IfCanPlaySaved(state));
            break;
        // Neither value touches the button here. Cells marked Clip are settled by applyClipColumn,
        // which runs when the state becomes idle.
        case Cell::Clip:
        case Cell::Kept:
            break;
    }
}

void EditSession::SetStatus(int n) {
    const StateRow* row = stateRow(n);
    // The previous state is overwritten on each call, even when n equals the current state, so it
    // reaches back one step only. Both fields change before the row is tested, so a state without
    // a row is still recorded but leaves the window as it was.
    m_nPrevStatus = s_.g_nPlayerStatus;
    s_.g_nPlayerStatus = n;
    if (!row) return;
    window_.setStatusPanel(2, msg(row->statusText));
    for (int e = 0; e < kElementCount; ++e) {
        const Element element = static_cast<Element>(e);
        const Cell cell = cellOf(*row, element);
        if (const char* tag = buttonOf(element)) {
            applyCell(cell, tag, n);
            continue;
        }
        if (cell == Cell::Kept || cell == Cell::Clip) continue;
        const bool on = cell == Cell::On;
        switch (element) {
            case Element::List:
                window_.enableList(on);
                break;
            case Element::WaveBox:
                // A preview keeps the box's colour.
                window_.enableWaveBox(on, n != kEditPreview);
                break;
            case Element::Scroll:
                window_.showScrollBar(on);
                if (n == kEditNoSound) window_.moveScrollBar(0, -1);
                break;
            case Element::SetSegStart:
                // One cell of the table drives both set buttons, just as Zoom drives both zoom
                // buttons.
                window_.enableButton("btSetSegStart", on);
                window_.enableButton("btSetSegEnd", on);
                break;
            case Element::Zoom:
                window_.enableButton("btLarger", on);
                window_.enableButton("btSmaller", on);
                break;
            default:
                break;
        }
    }
    // This comes after the loop because the row leaves Clip cells alone, and the clip status has
    // the final say on the save and span buttons.
    if (n == kEditIdle) applyClipColumn();
    if (n == kEditNoSound) {
        window_.placeMarks(0, false, 0, false);
        view_.setWindowStart(0);
        m_nCurPos = 0;
        window_.setStatusPanel(1, QString());
        // The head stands just left of the box.
        moveHead(-2);
        redrawView();
    } else if (n == kEditIdle) {
        window_.redrawRuler();
        IndicateTime(m_nCurPos);
    } else if (n == kEditRepeating) {
        placeMarks(true);
        s_.g_bMicRecorded = 0;
    }
    // With g_nViewWave at 0 the wave box is hidden during plain playing and shown in the other
    // three states, and the scroll bar appears in idle only. States outside the condition, such as
    // a preview, keep what the row set.
    if (s_.g_nViewWave == 0 &&
        (n == kEditPlaying || n == kEditNoSound || n == kEditIdle || n == kEditRepeating)) {
        window_.showWaveBox(n != kEditPlaying);
        window_.showScrollBar(n == kEditIdle);
    }
}

// The idle state's span buttons and marks follow the clip status; the set
// buttons stay as the state row made them.
void EditSession::applyClipColumn() {
    const ClipRow& clip = clipRow(m_nClipStatus);
    placeMarks();
    // Any entry other than 1 turns the button off here, whereas SetClipStatus leaves a button
    // alone when its entry is negative.
    window_.enableButton("btSave", clip.save == 1);
    window_.enableButton("btPlaySeg", clip.playSeg == 1);
    // At clip status 0 the two preview buttons are skipped, so they stay as the state row or an
    // earlier call left them.
    if (m_nClipStatus > 0) {
        window_.enableButton("btPlaySegStart", clip.playSegStart == 1);
        window_.enableButton("btPlaySegEnd", clip.playSegEnd == 1);
    }
    IndicateClipStatus();
}

// The status is 0 with nothing chosen, 1 with a start only and 2 with both ends. Callers store new
// marks before calling, because the marks and the panel text are drawn from them; status 0 resets
// them itself to the whole usable sound.
void EditSession::SetClipStatus(int n) {
    m_nClipStatus = n;
    const ClipRow& clip = clipRow(n);
    if (n == 0) {
        s_.g_nRepeatStartPos = 0;
        s_.g_nRepeatEndPos = s_.g_nFileLength;
    }
    placeMarks();
    auto set = [this](const char* tag, int v) {
        if (v >= 0) window_.enableButton(tag, v == 1);
    };
    set("btSave", clip.save);
    set("btPlaySeg", clip.playSeg);
    set("btSetSegStart", clip.setSegStart);
    set("btSetSegEnd", clip.setSegEnd);
    set("btPlaySegStart", clip.playSegStart);
    set("btPlaySegEnd", clip.playSegEnd);
    IndicateClipStatus();
}

void EditSession::IndicateClipStatus() {
    using vtrmain::FormatTimeMmSsD;
    QString t;
    if (m_nClipStatus == 0)
        t = msg("句子未选定");
    else if (m_nClipStatus == 1)
        t = msg("句子起点：") + FormatTimeMmSsD(s_.g_nRepeatStartPos) + msg(" 终点未定");
    else
        t = msg("句子起点：") + FormatTimeMmSsD(s_.g_nRepeatStartPos) + msg(" 终点： ") +
            FormatTimeMmSsD(s_.g_nRepeatEndPos) + msg(" 可以保存");
    window_.setStatusPanel(3, t);
}

void EditSession::IndicateTime(int t) {
    // A negative time blanks the panel instead of showing a position.
    window_.setStatusPanel(1, t < 0 ? QString() : msg("当前位置 ") + vtrmain::FormatTimeMmSsD(t));
}

bool EditSession::IfCanPlaySaved(int state) const {
    // The no-sound state is allowed as well as idle, but in both cases a lesson must be open and
    // the selected sentence must have a span; with no selection hasSpan is false.
    return m_bLessonOpen && (state == kEditNoSound || state == kEditIdle) &&
           sentences_.hasSpan(window_.selectedSentence());
}

void EditSession::EnableMostButtons(bool enabled) {
    for (const char* tag : {"btPlay", "btPlaySeg", "btSave", "btSmaller", "btLarger"})
        window_.enableButton(tag, enabled);
    window_.showScrollBar(enabled);
}

void EditSession::btSetSegStart_click() {
    if (status() != kEditIdle && status() != kEditPlaying) return;
    s_.g_nRepeatStartPos = m_nCurPos;
    if (m_nClipStatus == 0) {
        SetClipStatus(1);
    } else if (m_nClipStatus == 2) {
        // A start moved inside the span keeps the end. Otherwise the old end is useless: with a
        // span of 2000 to 5000 and a new start at 6000, the end goes to the usable length and the
        // status drops to 1, so an end has to be chosen again.
        if (s_.g_nRepeatStartPos < s_.g_nRepeatEndPos) {
            SetClipStatus(2);
        } else {
            s_.g_nRepeatEndPos = s_.g_nFileLength;
            SetClipStatus(1);
        }
    } else {
        IndicateClipStatus();
    }
    placeMarks();
}

void EditSession::btSetSegEnd_click() {
    if (status() != kEditIdle && status() != kEditPlaying) return;
    if (m_nClipStatus == 0) {
        window_.message(msg("请先设置好句子起点，然后才能设置句子终点。"));
        return;
    }
    // The end must lie strictly after the start; an equal position is refused, so that a span
    // chosen here is never empty.
    if (s_.g_nRepeatStartPos >= m_nCurPos) {
        window_.message(msg("句子终点不能设在起点前面或和起点相同。"));
        return;
    }
    s_.g_nRepeatEndPos = m_nCurPos;
    if (m_nClipStatus == 1)
        SetClipStatus(2);
    else
        IndicateClipStatus();
    placeMarks();
    // Setting the end while the sound plays also stops it; in idle this call does nothing.
    btStop_Click();
}

// --- The view -----------------------------------------------------------------------

void EditSession::moveHead(int x) {
    // The pixel is remembered because hsWave_Change later turns it back into a time.
    headX_ = x;
    window_.moveHead(x);
}

void EditSession::redrawView() {
    window_.redrawWave();
}

void EditSession::moveScrollBar(int value) {
    window_.moveScrollBar(view_.scrollMaximum(), value);
}

void EditSession::placeMarks(bool showBoth) {
    // The clip row decides which marks are visible, unless showBoth overrides it, as it does on
    // entering the repeating state.
    const ClipRow& clip = clipRow(m_nClipStatus);
    window_.placeMarks(view_.xOf(s_.g_nRepeatStartPos), showBoth || clip.startMark,
                       view_.xOf(s_.g_nRepeatEndPos), showBoth || clip.endMark);
}

void EditSession::CountWindowWidth() {
    view_.countWindowWidth();
    moveScrollBar(-1);
}

void EditSession::SetWindowStartPos(int pos) {
    view_.setWindowStart(pos);
    redrawView();
}

// Moves only the drawn head; m_nCurPos and the player's position are SetCurrentPos's job, so a
// jump needs both calls.
void EditSession::MoveTapeHead(int t) {
    if (status() == kEditNoSound) {
        moveHead(0);
        return;
    }
    // followHead may shift the window to keep the head in view, so it runs before any pixel is
    // computed. The scroll bar counts whole seconds: a window start of 12500 puts it at 12. The
    // marks are placed again at the end because their pixels depend on the window too.
    if (view_.followHead(t)) {
        redrawView();
        moveScrollBar(view_.windowStart() / 1000);
    }
    moveHead(view_.xOf(t));
    placeMarks();
}

// Seeks the main player and updates the time panel but leaves the head where it is drawn.
void EditSession::SetCurrentPos(int t) {
    m_nCurPos = t;
    IndicateTime(t);
    mePlayer.setPositionMs(t);
}

void EditSession::btLarger_Click() {
    if (view_.zoomIn(m_nCurPos)) {
        moveScrollBar(view_.windowStart() / 1000);
        redrawView();
    }
    // The head and the marks are placed again even when the view could not zoom in any further,
    // whereas btSmaller_Click returns early in that case.
    moveHead(view_.xOf(m_nCurPos));
    placeMarks();
}

void EditSession::btSmaller_Click() {
    if (!view_.zoomOut(m_nCurPos)) return;
    moveScrollBar(view_.windowStart() / 1000);
    redrawView();
    moveHead(view_.xOf(m_nCurPos));
    placeMarks();
}

void EditSession::hsWave_Scroll(int value) {
    // The head line stays where it stands on screen while the thumb moves: the
    // change that follows takes the time under it as the new position.
    SetWindowStartPos(value * 1000);
    placeMarks();
}

void EditSession::hsWave_Change(int value) {
    const int headX = headX_;
    SetWindowStartPos(value * 1000);
    // Takes the head's share of the box width, scales it to the window length and adds the window
    // start. With the head at pixel 200 of 800, a window of 10000 ms starting at 30000 gives
    // 32500.
    SetCurrentPos(cvn::roundHalfEven(static_cast<double>(headX) / view_.boxWidth() * view_.windowLength() +
                                     view_.windowStart()));
    placeMarks();
}

// --- Closing -----------------------------------------------------------------------------------

void EditSession::unload() {
    // Whatever the state, both players stop and the close step runs.
    if (status() == kEditPlayingSaved) btStop_Click();
    if (status() != kEditNoSound) {
        // The position is copied first because btStop_Click can overwrite m_nCurPos and the
        // no-sound state sets it to 0.
        const int p = m_nCurPos;
        btStop_Click();
        StopPlay();
        // The position file is named after the sound without its last suffix, so "a.b.mp3" gives
        // "a.b.pos". It holds a space and the milliseconds, such as " 12345". The name comes from
        // g_szMediaFile, which must therefore not be cleared before this.
        const QString position =
            vtrmain::g_szAppPath + "/wavegraph/" + QFileInfo(s_.g_szMediaFile).completeBaseName() + ".pos";
        platform::files::writeAtomically(comFunctions::NativePath(position), " " + std::to_string(p));
        SetStatus(kEditNoSound);
        if (m_hDigest > 0) bindings::hxcomm::vcDigestFile_Close(m_hDigest);
        m_hDigest = 0;
        bindings::qbsupervtr::vcCloseQuestionIdx();
        bindings::qbsupervtr::vcCloseWzFile();
        ToCloseFile();
    }
    // This part runs in the no-sound state too, where the block above was skipped.
    timerPosition->setEnabled(false);
    timerSavedPosition->setEnabled(false);
    // The main window comes back with one sentence from 0, never an empty list.
    s_.resetToOneSentence();
    s_.g_szMediaFile.clear();
    mePlayer.stop();
    mePlayerSaved.stop();
    mePlayerSaved.close();
}

}  // namespace userlesson
