/*
 * Carries out presses and zoom commands on the sound strip by driving the player core. A waveform
 * press is gathered into a WavePress, waveformPress() picks an action from it, and the switch here
 * performs that action; the bar presses and zooms get their numbers from the geometry functions
 * instead. The host is told when a press has moved the position, so it can choose the sentence.
 * With no file open, presses on the waveform and the whole-file bar do nothing.
 */
#include "wave_commands.h"

#include "player/core/player_core.h"

namespace player {

WaveformCommands::WaveformCommands(PlayerCore& core, WaveformHost& host, const WaveformConfig& config)
    : core_(core), host_(host), config_(config) {}

// The host gets the position held by the state after SetCurrentPos, not the raw pos, so the core
// has to be moved first. The marks are repainted last because the host may have changed the
// current sentence.
void WaveformCommands::moveHead(int pos, PressOrigin origin) {
    core_.SetCurrentPos(pos);
    core_.MoveTapeHead(pos);
    host_.sentenceAtPress(core_.state().g_nCurPos, origin);
    core_.view().repaint(PlayerPane::Marks);
}

void WaveformCommands::piWaveGraph_MouseDown(MouseButton button, bool ctrl, int x) {
    PlayerState& s = core_.state();
    if (s.g_nPlayerStatus == kStatusNoFile) return;
    WavePress press;
    press.status = s.g_nPlayerStatus;
    press.button = button;
    press.ctrl = ctrl;
    press.position = core_.waveWindow().positionAt(x);
    press.fileLength = s.g_nFileLength;
    press.curPos = s.g_nCurPos;
    press.playingPos = s.g_nPlayerStatus == kStatusPlaying ? core_.GetPosition() : 0;
    press.repeatStart = s.g_nRepeatStartPos;
    press.repeatEnd = s.g_nRepeatEndPos;
    press.sentenceStart = core_.GetSentenceStartPos(s.g_nCurSentenceNo);
    press.sentenceEnd = core_.GetSentenceEndPos(s.g_nCurSentenceNo);
    press.rightButtonRepeatMode = s.g_nRightButtonRepeatMode;

    const WaveAction action = waveformPress(press, config_.mouse);
    // Stored before the switch, whatever the kind of action. A PlaySpan action then overwrites it
    // with its own repeat end.
    if (action.setsRepeatEnd) s.g_nRepeatEndPos = press.playingPos;
    switch (action.kind) {
        case WaveAction::Nothing:
            break;
        case WaveAction::Beep:
            core_.view().beep();
            break;
        case WaveAction::Message:
            core_.view().message(action.text);
            break;
        case WaveAction::Seek:
            core_.SetCurrentPos(action.position);
            break;
        case WaveAction::MoveHead:
            // A press during a preview ends it where it was pressed.
            if (s.g_nPlayerStatus == kStatusPreview) core_.EndPreview(action.position);
            moveHead(action.position, PressOrigin::Waveform);
            break;
        case WaveAction::PlayOn:
            core_.SetCurrentPos(action.position);
            core_.NormallyPlayFile(core_.m_bAutoNext);
            break;
        // The span goes into the state before anything starts, and the optional steps run in a
        // fixed order: seek, enter repeat, stop, play. PlaySegment takes its bounds from the
        // action, so whatever StopPlay does to the state cannot change what is played.
        case WaveAction::PlaySpan:
            s.g_nRepeatStartPos = action.repeatStart;
            s.g_nRepeatEndPos = action.repeatEnd;
            if (action.keepLastRepeatEnd) core_.m_nLastRepeatEnd = action.repeatEnd;
            if (action.seekFirst) core_.SetCurrentPos(action.position);
            if (action.enterRepeat) core_.SetStatus(kStatusRepeating);
            if (action.stopFirst) core_.StopPlay();
            core_.PlaySegment(action.repeatStart, action.repeatEnd);
            break;
        // Stop comes first so that the seek happens outside the repeat, and Play then goes on from
        // the pressed position.
        case WaveAction::LeaveRepeat:
            core_.btStop_Click();
            core_.SetCurrentPos(action.position);
            core_.btPlay_Click();
            break;
    }
}

void WaveformCommands::piWaveGraph_DblClick() {
    if (core_.state().g_nPlayerStatus == kStatusIdle) core_.Preview(core_.state().g_nCurPos);
}

void WaveformCommands::piWholeProc_MouseDown(int x) {
    PlayerState& s = core_.state();
    if (s.g_nPlayerStatus == kStatusNoFile) return;
    const std::optional<int> target = wholeBarTarget(core_.waveWindow(), x, s.g_nFileLength);
    if (!target) {
        core_.view().beep();
        return;
    }
    if (s.g_nPlayerStatus != kStatusIdle && s.g_nPlayerStatus != kStatusPlaying) {
        // Twice: the first Stop may only leave a repeat for normal play.
        core_.btStop_Click();
        core_.btStop_Click();
    }
    if (*target >= s.g_nFileLength) {
        core_.view().beep();
        return;
    }
    // The window moves before the head, so the head is placed in the new window. The position is
    // set 20 past the window start, and the sentence is looked up from that position rather than
    // from the target.
    core_.SetWindowStartPos(*target);
    core_.SetCurrentPos(*target + 20);
    core_.MoveTapeHead(*target);
    host_.sentenceAtPress(s.g_nCurPos, PressOrigin::WholeFileBar);
    core_.view().repaint(PlayerPane::Marks);
}

// The marks bar answers only while idle. The end index is exclusive, so under the two-sentence
// rule first 1 and end 3 pass with two sentences, while first 1 and end 2 are refused.
bool WaveformCommands::marksAnswer() const {
    if (core_.state().g_nPlayerStatus != kStatusIdle) return false;
    if (!config_.marksNeedTwoSentences) return true;
    return core_.policy().sentenceEnd(core_) - core_.policy().firstSentence(core_) > 1;
}

void WaveformCommands::piMark_MouseDown(int x) {
    if (!marksAnswer()) return;
    const int n = marksHit(core_.waveWindow(), core_.breaks(), core_.policy().firstSentence(core_),
                           core_.policy().sentenceEnd(core_), x);
    if (n < 0) {
        m_bMarkHit = 0;
        core_.view().beep();
        return;
    }
    // Remembered for piMark_DblClick, which plays the sentence only if the press before it hit
    // one. A press that marksAnswer() refuses leaves the old value standing.
    m_bMarkHit = -1;
    core_.SetCurSentenceEx(n);
}

void WaveformCommands::piMark_DblClick() {
    if (marksAnswer() && m_bMarkHit) core_.btPlaySentence_click();
}

// An empty plan means the zoom has reached its limit, and nothing is touched. Otherwise ratio and
// step are set first, then the span is recounted, and only then the start is set, because the plan
// worked out that start for the new span.
void WaveformCommands::applyZoom(const std::optional<ZoomPlan>& plan) {
    if (!plan) return;
    WaveformWindow& window = core_.waveWindow();
    window.m_nZoomRatio = plan->ratio;
    window.m_nRulerStep = plan->ratio;
    core_.CountWindowWidth();
    core_.SetWindowStartPos(plan->start);
    // Pulled back inside the medium, the head no longer stands at its pixel.
    if (plan->replaceHead) core_.view().tapeHeadMoved(core_.state().g_nCurPos);
    core_.view().repaint(PlayerPane::Ruler);
    core_.view().repaint(PlayerPane::Marks);
}

void WaveformCommands::btLarger_Click() {
    const PlayerState& s = core_.state();
    applyZoom(zoomInPlan(core_.waveWindow(), s.g_nCurPos, s.g_nFileLength));
}

void WaveformCommands::btSmaller_Click() {
    const PlayerState& s = core_.state();
    applyZoom(zoomOutPlan(core_.waveWindow(), s.g_nCurPos, s.g_nFileLength));
}

}  // namespace player
