// The record-and-compare window's logic without widgets: the learner plays the
// repeated segment (through the main window's player), records the own voice,
// plays the recording in its own player, or lets recording and segment take
// turns. States, button rows and the two 50 ms followers; the window draws what
// the CompareView is told and forwards its buttons and keys here.
#pragma once

#include <QString>

#include <array>
#include <memory>

#include "clip/clip_recorder.h"
#include "player/core/player_clock.h"

namespace platform::media {
class MediaPlayer;
struct MediaEvent;
}  // namespace platform::media

namespace player {

class PlayerCore;

namespace compare {

// m_nWaveStatus values.
enum WaveStatus : int {
    kWaveIdle = 0,
    kWaveSource = 1,  // the segment plays in a loop
    kWaveRecording = 2,
    kWaveOwn = 4,         // the recording plays in a loop
    kWaveLoopOwn = 5,     // loop compare, the recording's turn
    kWaveLoopSource = 6,  // loop compare, the segment's turn
};

// The window's image buttons whose state the table sets, in the order of its rows' letters.
inline constexpr std::array<const char*, 5> kStateButtons = {"btStandard", "btUser", "btRecord", "btStop",
                                                             "btLoop"};

// One row of the state table: the status text, a letter per button of
// kStateButtons ('+' enabled, '-' disabled, 'r' enabled exactly when a recording
// exists) and the followers that run.
struct WaveStatusRow {
    int status;
    const char* text;
    const char* buttons;
    bool followSource;
    bool followOwn;
};
const std::array<WaveStatusRow, 6>& waveStatusTable();

// What the session tells the compare window.
class CompareView {
public:
    virtual ~CompareView() = default;
    virtual void enableButton(const QString& tag, bool enabled) = 0;
    virtual bool isButtonEnabled(const QString& tag) const = 0;
    virtual void setStatusText(const QString& text) = 0;
    // The lower pane changed (recording started or stopped, its end line moved).
    virtual void repaintOwnPane() = 0;
    // The play cursors, as pixel columns of their panes; called only when the column changes.
    virtual void moveSourceCursor(int x) = 0;
    virtual void moveOwnCursor(int x) = 0;
    virtual void message(const QString& text) = 0;
    virtual void beep() = 0;
};

// The files of a session: the recording, its digest and the template whose
// format recordings take (and that the own player holds between plays).
struct CompareFiles {
    QString recording;
    QString digest;
    QString templateWav;
    // "tmpwav/tmpmic.wav" and "tmpwav/tmpmic.tmp" in the program folder (the
    // folder is made when missing) and the installed "md22k16bit.wav".
    static CompareFiles standard();
};

// The own recording is shown and played from 100 ms on.
inline constexpr int kOwnStartMs = 100;

class CompareSession {
public:
    // main: the main window's core, whose player plays the segment (its repeat
    // span) and whose status stays 5 meanwhile. own: the window's own player.
    CompareSession(PlayerCore& main, platform::media::MediaPlayer& own, PlayerClock& clock, CompareView& view,
                   int paneWidth, CompareFiles files = CompareFiles::standard());
    ~CompareSession();
    CompareSession(const CompareSession&) = delete;
    CompareSession& operator=(const CompareSession&) = delete;

    void SetDigestFileHandle(int handle) { m_hSrcDigest = handle; }
    void SetWaveStatus(int n);
    int status() const { return m_nWaveStatus; }

    // The commands (keys D, F, R, S, A).
    void btStandard_Click();
    void btUser_Click();
    void btRecord_Click();
    void btStop_Click();
    void btLoop_click();
    // Stops what runs; the window may then unload.
    void btExit_click();
    // A key of the window: A, D, F, R or S runs its command when its button is
    // enabled; true when the key was one of them.
    bool Form_KeyDown(int key);

    // The own player: loads a file and waits until it is open. False (after a
    // message, in state 0) when it fails to open or the wait runs out.
    bool SetFileName(const QString& path);
    bool WaitForReady();
    bool isLoading() const { return loading_; }

    // Timers' ticks (public for tests).
    void timerMediaReady_Timer();
    void timerStandardPosition_Timer();
    void timerUserPosition_timer();

    // Drawing: pane columns of positions, in pixels of a pane paneWidth wide.
    int sourceX(int positionMs) const;
    int ownX(int positionMs) const;
    int segmentEndX() const;
    // The recording's end line: 0 while a new recording runs, -1 while it
    // loads; drawn only when above 0.
    int ownEndX() const { return m_nOwnEndX; }
    bool hasRecording() const;
    int sourceDigest() const { return m_hSrcDigest; }
    int paneSpanMs() const { return m_nPaneSpan; }
    int repeatStartMs() const;
    const CompareFiles& files() const { return files_; }
    const cvn::recording::ClipRecorder& recorder() const { return recorder_; }

    std::unique_ptr<PlayerTimer> timerMediaReady;        // 10 ms
    std::unique_ptr<PlayerTimer> timerUserPosition;      // 50 ms
    std::unique_ptr<PlayerTimer> timerStandardPosition;  // 50 ms

private:
    void onOwnEvent(const platform::media::MediaEvent& event);
    // The recording from its start: loaded, its end line placed, played from 100 ms.
    bool playOwnFromStart();
    bool startRecording();
    // The stopped recording: its digest made anew, the own pane redrawn.
    void finishRecording();
    void moveSourceCursor(int x);
    void moveOwnCursor(int x);
    int columnOf(int offsetMs) const;
    // A command while the own player loads is refused (it would nest another load).
    bool refusedWhileLoading();

    PlayerCore& main_;
    platform::media::MediaPlayer& own_;
    PlayerClock& clock_;
    CompareView& view_;
    CompareFiles files_;
    cvn::recording::ClipRecorder recorder_;
    int paneWidth_;

    int m_nWaveStatus = -1;
    int m_hSrcDigest = -1;
    int m_nPaneSpan = 0;
    double m_dOwnDuration = 0;
    int m_bOwnReady = 0;
    int m_bOwnFailed = 0;
    int m_nOwnReadyTicks = 0;
    int m_nOwnEndX = 0;
    int sourceCursorX_ = 0;
    int ownCursorX_ = 0;
    bool loading_ = false;
};

}  // namespace compare
}  // namespace player
