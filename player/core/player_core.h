// The player logic that the main, lesson and video windows share: sentence
// look-ups, the status machine, the position, restart, pause and readiness
// timers, the playback primitives and the transport commands. It owns no
// widget: the window forwards presses and ticks to it and draws what the
// PlayerView is told; what differs between windows comes from the PlayerPolicy.
// Procedures keep the names the windows and dialogs call them by.
#pragma once

#include <QString>

#include <array>
#include <memory>
#include <optional>

#include "player_clock.h"
#include "player_policy.h"
#include "player_state.h"
#include "player_view.h"
#include "sentence_breaks.h"
#include "waveform_window.h"

namespace platform::media {
class MediaPlayer;
struct MediaEvent;
}  // namespace platform::media

namespace player {

class PlayerCore {
public:
    PlayerCore(PlayerState& state, platform::media::MediaPlayer& media, PlayerClock& clock, PlayerView& view,
               const PlayerPolicy& policy);
    ~PlayerCore();
    PlayerCore(const PlayerCore&) = delete;
    PlayerCore& operator=(const PlayerCore&) = delete;

    PlayerState& state() { return s_; }
    const PlayerState& state() const { return s_; }
    platform::media::MediaPlayer& media() { return media_; }
    PlayerView& view() { return view_; }
    const PlayerPolicy& policy() const { return policy_; }
    SentenceBreaks& breaks() { return breaks_; }
    const SentenceBreaks& breaks() const { return breaks_; }
    WaveformWindow& waveWindow() { return wave_; }
    const WaveformWindow& waveWindow() const { return wave_; }

    // --- Sentences -----------------------------------------------------------
    void DuplicateSentenceInfo();
    int GetSentenceStartPos(int n) const { return breaks_.start(n); }
    int GetSentenceEndPos(int n) const { return breaks_.end(n); }
    int GetSentenceLenEx(int n) const { return breaks_.length(n); }
    int GetSentenceNoFromCertainPos(int pos) const;
    int IsPosInBlank(int pos) const { return GetSentenceNoFromCertainPos(pos) < 0 ? -1 : 0; }
    int FindNextSndSentence(int n) const;
    int GetFirstSndSentenceNo() const { return policy_.firstSoundSentence(*this); }
    int GetNextSndSentenceNo() const { return FindNextSndSentence(s_.g_nCurSentenceNo); }
    // The lesson player's step back (the video policy steps over entries without sound).
    int GetPrevSndSentenceNo(int pos) const;
    void SetCurSentenceBreakGap();
    void SetCurSentenceEx(int n);
    // Makes n current (-1: none) without moving the position; the window shows it.
    void SetCurSentenceTxt(int n) { makeCurrent(n); }
    int GetSentenceNoInAll(int n) const { return n + m_nLessonFirstRecNo; }
    // The pause after a sentence of length L for the gap option, in ms; nullopt
    // for an option outside the list (the pause then stays as it was).
    static std::optional<int> autoRepeatGap(int option, int length);

    // --- Status and indicators ----------------------------------------------
    void SetStatus(int code);
    void MyEnableButton(const QString& tag, bool enabled) { view_.enableButton(tag, enabled); }
    void MyEnableButton2(const QString& tag, bool enabled) { view_.enableButton(tag, enabled); }
    void MySetButtonStatus(const QString&, int) {}
    bool MyIsButtonEnabled(const QString& tag) const { return view_.isButtonEnabled(tag); }
    void EnableGroupSilence(bool enabled);
    void EnableMostButtons(bool enabled);
    void EnableThinkingButtons(bool enabled);
    void DisableAllButtons();
    void RestoreAllButtons();
    void IndicateStatus(const QString& text);
    void IndicateTime(int ms);
    void IndicateRecordTime(int ms);
    void EnableWaveWindow(bool enabled);

    // --- The medium ----------------------------------------------------------
    // Stops the player, opens the file and waits until it is ready; false when it
    // failed (the player's error event ends the wait at once; the tick limit is the last resort).
    bool SetFileName(const QString& path);
    bool WaitForReady();
    void timerMediaReady_Timer();
    // True while a readiness wait runs (a second open then gets a beep).
    bool isWaitingForMedia() const { return waitingForMedia_; }
    // Ends a readiness wait from outside (the window unloads meanwhile).
    void abandonMediaWait() { m_bMediaReady = -1; }
    // The medium's duration in ms less 50.
    int GetFileLength() const;
    void ToCloseFileForPlayer();

    // --- Playback primitives -------------------------------------------------
    int GetPosition() const;
    void StopPlay();
    void ToPlay();
    void ToContinue();
    void ToPause();
    void NormallyPlayFile(int bAutoNext);
    void PlaySegment(int start, int end);
    void PlayPreviewSegment(int start, int end);
    void Preview(int pos);
    // Ends a preview: the player stops and is idle at position (where the preview
    // began when it ran out; where the waveform was pressed when a press cut it short).
    void EndPreview(int position);
    void ToSentenceHead();
    void Backward(int distance);
    void Forward(int distance);
    void GoToBlankSentence(int bBlank);
    void SetSpeed(int index);
    static double speedRate(int index);  // 0 when the index is not in the list
    void SetCurrentPos(int pos);
    void MoveTapeHead(int pos);
    void SetWindowStartPos(int pos);
    void CountWindowWidth();
    // Opening a medium: the span for the set zoom, the zoom halved while the
    // medium is shorter than half the span, and the window at 0.
    void FitWindowToMedium();
    int IsPosInWindow(int pos) const { return wave_.contains(pos) ? -1 : 0; }

    // --- Timers --------------------------------------------------------------
    void timerPosition_Timer();
    void timerPlay_Timer();
    void timerAutoRepeatBreak_Timer();
    void timerNoWaveHint_Timer();
    void timerbtPrev_Timer();
    // Starts the no-waveform hint (six ticks of one second).
    void startNoWaveHint();
    bool showsNoWaveHint() const { return m_nNoWaveHintTicks < 6; }

    // --- Transport commands --------------------------------------------------
    void btPlay_Click();
    void btPause_Click();
    void btStop_Click();
    void StopRepeat();
    void btNext_Click();
    void btPrev_Click();
    void btRepeatSentence_Click();
    void btAutoRepeat_Click();
    void btPlaySentence_click();
    void btABRepeatA_click();
    void btABRepeatB_Click();
    void SetABRepeatStatus(int n);
    void btFastBackward_click() { Backward(m_nFastStep); }
    void btFastForward_click() { Forward(m_nFastStep); }
    // The video window's subtitle offset: every timed entry moves by offset ms
    // (SentenceBreaks::shift); the current entry follows the position.
    void ApplySentenceOffset(int offset);

    // --- Timers of the window ------------------------------------------------
    std::unique_ptr<PlayerTimer> timerPosition;         // 100 ms, off at load
    std::unique_ptr<PlayerTimer> timerPlay;             // 100 ms, on at load
    std::unique_ptr<PlayerTimer> timerAutoRepeatBreak;  // 50 ms, off at load
    std::unique_ptr<PlayerTimer> timerMediaReady;       // 10 ms, off at load
    std::unique_ptr<PlayerTimer> timerNoWaveHint;       // 1000 ms, off at load
    std::unique_ptr<PlayerTimer> timerbtPrev;           // 10 ms, off at load

    // --- Window members ------------------------------------------------------
    int m_bAutoNext = 0;
    int m_bPlayOneSentence = 0;
    int m_bInBlank = 0;
    int m_bInAutoRepeatGap = 0;
    int m_nAutoRepeatGapLen = 0;
    int m_nAutoRepeatGapElapsed = 0;
    int m_bInCompareDialog = 0;
    int m_nStartPos = 0;
    int m_bLoading = 0;
    int m_bPaused = 0;
    QString m_szStatusBeforePause;
    int m_bRepeatByButton = 0;
    int m_nABRepeatStatus = 0;
    int m_nFastStep = 1000;
    int m_bMediaReady = 0;
    int m_bMediaFailed = 0;
    int m_nReadyTicks = 0;
    int m_nNoWaveHintTicks = 6;
    int m_nPrevPressTicks = 0;
    int m_bRepeatingSentence = 0;
    int m_nLastRepeatEnd = 0;
    int m_nLessonFirstRecNo = 0;
    int m_nSubtitleOffset = 0;

    // The waveform digest decoded decodedMs of an MP3 or WAV: when that ends clearly
    // before the usable length, what decodes becomes the medium's length at once and
    // the learner is told, as when playing meets the early end. A video keeps its
    // length: its sound may end before its picture.
    void followDecodedLength(int decodedMs);

private:
    void onMediaEvent(const platform::media::MediaEvent& event);
    // The sentence at the position became current (ticks, skipping gaps).
    void followSentence(int n);
    bool makeCurrent(int n);
    void endNormalPlay();
    // Playing met the medium's end before its stated length: what decodes is the medium now.
    void endedShort(int decodedMs);
    void positionTickPlaying();
    void positionTickRepeating();
    void positionTickAutoRepeat();
    void startAutoRepeatPause();
    void leaveAutoRepeatPause();
    void stepTo(int target, StepInRepeat inRepeat);
    void applyButtonRules(int code);
    // False, after the beep, when the policy wants a current entry with sound and there is none.
    bool currentSentenceUsable();
    void placeSegmentLines(int start, int end);

    PlayerState& s_;
    platform::media::MediaPlayer& media_;
    PlayerClock& clock_;
    PlayerView& view_;
    const PlayerPolicy& policy_;
    SentenceBreaks breaks_;
    WaveformWindow wave_;
    std::array<bool, 5> savedButtons_{};
    bool waitingForMedia_ = false;
    bool reachedMediumEnd_ = false;  // the player ran out of medium while playing on
};

}  // namespace player
