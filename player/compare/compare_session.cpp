/*
 * Runs record-and-compare as a state machine over two players: the main window's core plays the
 * segment, the own player plays the recording. Commands and timer ticks change the state through
 * SetWaveStatus, which also sets the buttons and chooses the follower that runs. Loading a file
 * into the own player blocks in WaitForReady while timers and events go on, so both followers
 * return early while loading_ is set, and commands that would load again are refused. Stopping a
 * recording completes its file, makes its digest and goes straight on to playing it.
 */
#include "compare_session.h"

#include <QFile>

#include <cmath>
#include <filesystem>

#include "libs/common/wave/digest_scale.h"
#include "platform/media/mediaplayer.h"
#include "platform/paths.h"
#include "platform/utf8_text.h"
#include "player/core/player_core.h"
#include "player/core/waveform_window.h"
#include "ui/bindings/qbsupervtr2013.h"

namespace player::compare {

namespace {

using platform::media::MediaEvent;
using platform::media::OpenState;
using platform::media::PlayState;

using platform::msg;

// The readiness wait's last resort: 10,000 ticks of 10 ms.
constexpr int kReadyTickLimit = 10000;
// A recording counts as ended this long before its end.
constexpr int kOwnEndMarginMs = 200;

QString nativePath(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

std::string ansi(const QString& path) {
    return platform::paths::toAnsi(std::filesystem::path(path.toStdString()));
}

}  // namespace

const std::array<WaveStatusRow, 6>& waveStatusTable() {
    // Buttons: btStandard, btUser, btRecord, btStop, btLoop.
    static const std::array<WaveStatusRow, 6> table = {{
        {kWaveIdle, "静止状态", "+r+-r", false, false},
        {kWaveSource, "正在播放标准发音", "-r++r", true, false},
        {kWaveRecording, "正在录音", "---++", false, false},
        {kWaveOwn, "正在播放您的声音", "+-+++", false, true},
        {kWaveLoopOwn, "循环对比：您的声音", "--++-", false, true},
        {kWaveLoopSource, "循环对比：标准发音", "--++-", true, false},
    }};
    return table;
}

CompareFiles CompareFiles::standard() {
    const auto folder = platform::paths::programPath("tmpwav");
    // With an error code the call does not throw when the folder cannot be made.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return {nativePath(folder / "tmpmic.wav"), nativePath(folder / "tmpmic.tmp"),
            nativePath(platform::paths::resourcePath("md22k16bit.wav"))};
}

CompareSession::CompareSession(PlayerCore& main, platform::media::MediaPlayer& own, PlayerClock& clock,
                               CompareView& view, int paneWidth, CompareFiles files)
    : main_(main), own_(own), clock_(clock), view_(view), files_(std::move(files)), paneWidth_(paneWidth) {
    // The timers must exist before SetWaveStatus below, which switches both followers through
    // these pointers. Their callbacks and the event handler capture this, so the session has to
    // stay at its address.
    timerMediaReady = clock_.makeTimer(10, [this] { timerMediaReady_Timer(); });
    timerUserPosition = clock_.makeTimer(50, [this] { timerUserPosition_timer(); });
    timerStandardPosition = clock_.makeTimer(50, [this] { timerStandardPosition_Timer(); });
    own_.setEventHandler([this](const MediaEvent& event) { onOwnEvent(event); });
    m_nPaneSpan = cvn::wave::stripSpanMs(paneWidth_);
    moveSourceCursor(0);
    SetWaveStatus(kWaveIdle);
}

CompareSession::~CompareSession() {
    // The own player is only referenced and can outlive the session, so the handler that captures
    // this is taken off first.
    own_.setEventHandler({});
    // A window torn down while recording still leaves a complete file.
    recorder_.stop();
}

int CompareSession::repeatStartMs() const {
    return main_.state().g_nRepeatStartPos;
}

bool CompareSession::hasRecording() const {
    // The flag in the main state decides, with -1 as true, not the file on disk: a recording left
    // by an earlier opening does not count.
    return main_.state().g_bMicRecorded == -1;
}

// A number without a row in the table is stored, but buttons, followers and text stay as they
// were. The 'r' letters are evaluated during the call, so g_bMicRecorded has to be up to date
// before it.
void CompareSession::SetWaveStatus(int n) {
    m_nWaveStatus = n;
    for (const WaveStatusRow& row : waveStatusTable()) {
        if (row.status != n) continue;
        for (std::size_t i = 0; i < kStateButtons.size(); ++i) {
            const char c = row.buttons[i];
            view_.enableButton(kStateButtons[i], c == '+' || (c == 'r' && hasRecording()));
        }
        timerStandardPosition->setEnabled(row.followSource);
        timerUserPosition->setEnabled(row.followOwn);
        view_.setStatusText(QString::fromUtf8(row.text));
        return;
    }
}

// --- Geometry ------------------------------------------------------------------

int CompareSession::columnOf(int offsetMs) const {
    // The offset's share of the span is scaled to the pane width: with a span of 4000 ms and 400
    // pixels, 1000 ms gives 0.25 * 400 = column 100. Offsets before the start give negative
    // columns. The check keeps a span of 0 from being divided by.
    if (m_nPaneSpan <= 0) return 0;
    return cvn::roundHalfEven(static_cast<double>(offsetMs) / m_nPaneSpan * paneWidth_);
}

int CompareSession::sourceX(int positionMs) const {
    return columnOf(positionMs - repeatStartMs());
}

int CompareSession::ownX(int positionMs) const {
    // Playback starts at kOwnStartMs, so a position of 100 ms is column 0.
    return columnOf(positionMs - kOwnStartMs);
}

int CompareSession::segmentEndX() const {
    return sourceX(main_.state().g_nRepeatEndPos);
}

void CompareSession::moveSourceCursor(int x) {
    if (x == sourceCursorX_) return;
    sourceCursorX_ = x;
    view_.moveSourceCursor(x);
}

void CompareSession::moveOwnCursor(int x) {
    if (x == ownCursorX_) return;
    ownCursorX_ = x;
    view_.moveOwnCursor(x);
}

// --- The own player ------------------------------------------------------------

bool CompareSession::SetFileName(const QString& path) {
    own_.stop();
    own_.open(path);
    // An event that arrives during open, before loading_ is set, is ignored by onOwnEvent. Nothing
    // is lost, because the first tick reads openState itself.
    return WaitForReady();
}

bool CompareSession::WaitForReady() {
    // The previous load's results are cleared first, or the wait would end on them at once.
    m_bOwnReady = 0;
    m_bOwnFailed = 0;
    m_nOwnReadyTicks = 0;
    loading_ = true;
    timerMediaReady->setEnabled(true);
    clock_.waitUntil([this] { return m_bOwnReady != 0 || m_bOwnFailed != 0; });
    timerMediaReady->setEnabled(false);
    loading_ = false;
    return m_bOwnFailed == 0;
}

void CompareSession::timerMediaReady_Timer() {
    // Calls from onOwnEvent count as ticks too.
    ++m_nOwnReadyTicks;
    if (own_.openState() == OpenState::Open) {
        own_.stop();
        // This is the length in seconds of the file loaded last, the template included. The end
        // check in timerUserPosition_timer therefore relies on playOwnFromStart having loaded the
        // recording.
        m_dOwnDuration = own_.durationMs() / 1000.0;
        m_bOwnReady = -1;
        timerMediaReady->setEnabled(false);
    } else if (own_.openState() == OpenState::Failed || own_.openState() == OpenState::Closed ||
               m_nOwnReadyTicks >= kReadyTickLimit) {
        own_.stop();
        m_bOwnFailed = -1;
        timerMediaReady->setEnabled(false);
    }
}

void CompareSession::onOwnEvent(const MediaEvent& event) {
    // The wait learns of the result at once instead of at its next tick.
    if (loading_ && event.kind != MediaEvent::Kind::Ended) timerMediaReady_Timer();
}

bool CompareSession::playOwnFromStart() {
    m_nOwnEndX = -1;
    if (!SetFileName(files_.recording)) {
        // A recording the player cannot open: say so and stay idle.
        own_.close();
        m_nOwnEndX = 0;
        view_.repaintOwnPane();
        view_.message(msg("无法播放您的录音。"));
        SetWaveStatus(kWaveIdle);
        return false;
    }
    // For a recording of 2.1 s the end line stands at the column of 2100 - 100 = 2000 ms.
    m_nOwnEndX = ownX(static_cast<int>(std::lround(m_dOwnDuration * 1000)));
    view_.repaintOwnPane();
    own_.setPositionMs(kOwnStartMs);
    own_.play();
    return true;
}

// --- Commands ------------------------------------------------------------------

bool CompareSession::refusedWhileLoading() {
    if (!loading_) return false;
    view_.beep();
    return true;
}

void CompareSession::btStandard_Click() {
    if (refusedWhileLoading()) return;
    if (m_nWaveStatus != kWaveIdle) btStop_Click();
    SetWaveStatus(kWaveSource);
    moveSourceCursor(0);
    main_.PlaySegment(main_.state().g_nRepeatStartPos, main_.state().g_nRepeatEndPos);
    timerStandardPosition->setEnabled(true);
}

void CompareSession::btUser_Click() {
    if (refusedWhileLoading()) return;
    if (m_nWaveStatus != kWaveIdle) btStop_Click();
    // This starts the follower before the load, but its ticks return while loading_ is set. When
    // the load fails, playOwnFromStart has already gone back to idle and the timer stays off.
    SetWaveStatus(kWaveOwn);
    if (playOwnFromStart()) timerUserPosition->setEnabled(true);
}

void CompareSession::btRecord_Click() {
    if (refusedWhileLoading()) return;
    if (m_nWaveStatus != kWaveIdle) btStop_Click();
    startRecording();
}

bool CompareSession::startRecording() {
    // The recording takes the template's format; without a readable template
    // the template's own format (22050 Hz, 16 bits, mono).
    cvn::wave::WaveFormat format = cvn::recording::ClipRecorder::formatOf(ansi(files_.templateWav))
                                       .value_or(cvn::wave::pcmFormat(22050, 16, 1));
    // The recorder replaces the recording only once the device is open: without
    // a device the learner is told and the last recording stays as it was.
    switch (recorder_.start(ansi(files_.recording), format)) {
        case cvn::recording::ClipRecorder::StartResult::Started:
            break;
        case cvn::recording::ClipRecorder::StartResult::NoDevice:
            view_.message(msg("没有找到录音设备，无法录音。请检查麦克风是否已连接。"));
            return false;
        default:
            view_.message(msg("无法创建录音文件，请检查磁盘空间。"));
            return false;
    }
    // The old digest described the recording that has just been replaced, so it goes only after a
    // successful start.
    QFile::remove(files_.digest);
    m_nOwnEndX = 0;
    view_.repaintOwnPane();
    SetWaveStatus(kWaveRecording);
    return true;
}

void CompareSession::finishRecording() {
    QFile::remove(files_.digest);
    view_.repaintOwnPane();
    // Set before SetWaveStatus, so that the 'r' letters of the idle row enable btUser and btLoop.
    main_.state().g_bMicRecorded = -1;
    SetWaveStatus(kWaveIdle);
    // The digest is made from the finished file, which is why btStop_Click stops the recorder
    // first. The repaint after it lets the pane show the new digest.
    bindings::qbsupervtr::vcSimpleMakeDigestFile(QString(), files_.recording, files_.digest, 0);
    view_.repaintOwnPane();
}

void CompareSession::btStop_Click() {
    if (refusedWhileLoading()) return;
    const int state = m_nWaveStatus;
    // A recording ends the moment the learner stops it, before the player load below.
    if (state == kWaveRecording) recorder_.stop();
    // The own player lets go of the recording: it holds the template instead.
    if (!SetFileName(files_.templateWav)) own_.close();
    switch (state) {
        case kWaveSource:
        case kWaveLoopSource:
            SetWaveStatus(kWaveIdle);
            main_.StopPlay();
            break;
        case kWaveRecording:
            finishRecording();
            // finishRecording has left the state idle, so this call does not lead back into
            // btStop_Click.
            btUser_Click();
            break;
        case kWaveOwn:
        case kWaveLoopOwn:
            SetWaveStatus(kWaveIdle);
            own_.stop();
            break;
        default:
            break;
    }
}

void CompareSession::btLoop_click() {
    if (refusedWhileLoading()) return;
    btStop_Click();
    if (!QFile::exists(files_.recording)) return;
    if (!playOwnFromStart()) return;
    timerUserPosition->setEnabled(true);
    // The state changes only after a successful load; after a failed one the message is out and
    // the state is already idle.
    SetWaveStatus(kWaveLoopOwn);
}

void CompareSession::btExit_click() {
    if (m_nWaveStatus != kWaveIdle) btStop_Click();
}

bool CompareSession::Form_KeyDown(int key) {
    struct KeyCommand {
        int key;
        const char* tag;
        void (CompareSession::*command)();
    };
    static constexpr KeyCommand kKeys[] = {
        {'A', "btLoop", &CompareSession::btLoop_click},
        {'D', "btStandard", &CompareSession::btStandard_Click},
        {'F', "btUser", &CompareSession::btUser_Click},
        {'R', "btRecord", &CompareSession::btRecord_Click},
        {'S', "btStop", &CompareSession::btStop_Click},
    };
    for (const KeyCommand& k : kKeys) {
        if (k.key != key) continue;
        // A known key whose button is disabled runs nothing but still returns true, such as F
        // before the first recording.
        if (view_.isButtonEnabled(k.tag)) (this->*k.command)();
        return true;
    }
    return false;
}

// --- Followers -----------------------------------------------------------------

void CompareSession::timerStandardPosition_Timer() {
    // The switch to the recording further down loads it within this tick, while the timer is still
    // on. Without the loading_ check a tick during that wait would start a second load.
    if (m_nWaveStatus == kWaveLoopOwn || loading_) return;
    const PlayerState& s = main_.state();
    const int pos = main_.GetPosition();
    moveSourceCursor(sourceX(pos));
    // With a segment from 3000 to 5000 ms, a tick at 4980 only moves the cursor, while one at 5030
    // restarts the segment or passes the turn.
    if (pos < s.g_nRepeatEndPos) return;
    if (m_nWaveStatus == kWaveSource) {
        moveSourceCursor(0);
        main_.PlaySegment(s.g_nRepeatStartPos, s.g_nRepeatEndPos);
    } else if (m_nWaveStatus == kWaveLoopSource) {
        // The segment is silenced before the recording loads, so the two do not overlap.
        main_.StopPlay();
        if (playOwnFromStart()) SetWaveStatus(kWaveLoopOwn);
    }
}

void CompareSession::timerUserPosition_timer() {
    if (loading_) return;
    const int pos = own_.positionMs();
    moveOwnCursor(ownX(pos));
    // A recording of 2500 ms counts as ended from position 2300 on. One of 300 ms has its limit at
    // 100, where playback starts, so it ends at the first tick.
    if (m_dOwnDuration * 1000 - kOwnEndMarginMs > pos) return;
    if (m_nWaveStatus == kWaveOwn) {
        own_.setPositionMs(kOwnStartMs);
        // Going back is enough while it still plays; a recording that ran out between two ticks
        // has to be started again.
        if (own_.playState() != PlayState::Playing) own_.play();
    } else if (m_nWaveStatus == kWaveLoopOwn) {
        own_.stop();
        moveOwnCursor(0);
        const PlayerState& s = main_.state();
        main_.PlaySegment(s.g_nRepeatStartPos, s.g_nRepeatEndPos);
        // This also hands over the followers: timerUserPosition stops and timerStandardPosition
        // watches the segment until its end.
        SetWaveStatus(kWaveLoopSource);
    }
}

}  // namespace player::compare
