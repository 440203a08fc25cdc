// The alignment editor's commands that play: the sound from the head, the span
// in a loop, previews around its marks, a sentence's saved span in the second
// player (also after a save), the two followers, and the mouse on the waveform.
#include "userlesson/edit_session.h"

#include <algorithm>

#include "platform/media/mediaplayer.h"
#include "player/core/player_state.h"

namespace userlesson {

// --- Playback ---------------------------------------------------------------------------

void EditSession::ToPlay() {
    mePlayer.play();
    // The timer must run whenever the sound plays, since its ticks are what refresh m_nCurPos and
    // move the head.
    timerPosition->setEnabled(true);
}

// Besides stopping, this drops the loop and the stop point, so that a span or preview set up
// earlier does not bound the next playback. btPlay_Click sets a stop point but never clears a
// loop, so it counts on this having run.
void EditSession::StopPlay() {
    mePlayer.stop();
    mePlayer.clearLoop();
    mePlayer.setStopAtMs(-1);
    timerPosition->setEnabled(false);
}

int EditSession::GetPosition() const {
    return mePlayer.positionMs();
}

void EditSession::ToCloseFile() {
    // Closing the medium lets go of the sound; no silent file is needed for that.
    mePlayer.stop();
    mePlayer.close();
}

// m_nCurPos is refreshed in every state, but during a preview the head and the time panel stay
// put, because onPlayerEnded takes the position back to m_nPreviewStart.
void EditSession::timerPosition_Timer() {
    const int t = GetPosition();
    m_nCurPos = t;
    if (status() != kEditPreview) {
        MoveTapeHead(t);
        IndicateTime(t);
    }
}

// The player stopped by itself: at the end of the sound or at the stop point
// set for a preview.
void EditSession::onPlayerEnded() {
    if (status() == kEditPlaying) {
        StopPlay();
        // This is the stop point btPlay_Click set: a usable length of 59600 gives 59500. It is
        // stored before SetStatus because entering idle shows m_nCurPos in the time panel.
        m_nCurPos = s_.g_nFileLength - 100;
        SetStatus(kEditIdle);
        MoveTapeHead(m_nCurPos);
        IndicateTime(m_nCurPos);
    } else if (status() == kEditPreview) {
        StopPlay();
        window_.enableWaveBox(true, false);
        // This turns btSave and btPlaySeg on whatever the clip status is, so SetStatus has to
        // follow: entering idle sets both again from the clip row.
        EnableMostButtons(true);
        SetStatus(kEditIdle);
        SetCurrentPos(m_nPreviewStart);
        MoveTapeHead(m_nPreviewStart);
    }
}

void EditSession::btPlay_Click() {
    if (m_nCurPos >= s_.g_nFileLength) {
        m_nCurPos = 0;
        SetCurrentPos(0);
        SetWindowStartPos(0);
    }
    SetStatus(kEditPlaying);
    // Playing stops 100 ms before the usable end.
    mePlayer.setStopAtMs(std::max(0, s_.g_nFileLength - 100));
    ToPlay();
}

// States not handled here, such as idle or a preview, are left untouched, so a caller may use this
// without testing for playback first.
void EditSession::btStop_Click() {
    const int state = status();
    if (state == kEditRepeating) {
        StopPlay();
        SetStatus(kEditIdle);
    } else if (state == kEditPlaying) {
        SetStatus(kEditIdle);
        StopPlay();
        m_nCurPos = GetPosition();
    } else if (state == kEditPlayingSaved) {
        timerSavedPosition->setEnabled(false);
        mePlayerSaved.stop();
        mePlayerSaved.setStopAtMs(-1);
        // m_nPrevStatus still holds the state btPlaySaved_click started from, as long as no other
        // SetStatus call came in between.
        SetStatus(m_nPrevStatus);
    }
}

void EditSession::btPlaySeg_click() {
    if (status() != kEditIdle || m_nClipStatus != 2) {
        window_.beep();
        return;
    }
    SetStatus(kEditRepeating);
    PlaySegment(s_.g_nRepeatStartPos, s_.g_nRepeatEndPos);
}

// The caller must already have stored s in g_nRepeatStartPos: the seek and the loop read that
// field, and s is written back only when it is corrected. An empty or reversed span becomes the
// 100 ms before e, so s = e = 5000 loops from 4900 to 5000.
void EditSession::PlaySegment(int s, int e) {
    if (s >= e) {
        s = std::max(0, e - 100);
        s_.g_nRepeatStartPos = s;
    }
    s_.g_nRepeatEndPos = e;
    placeMarks();
    SetCurrentPos(s_.g_nRepeatStartPos);
    // The player loops the span itself; the timer only moves the head.
    mePlayer.setStopAtMs(-1);
    mePlayer.setLoop(s_.g_nRepeatStartPos, e);
    ToPlay();
}

// A zero length, or a start past the clamped end, returns before the state changes. With 59600 ms
// usable, 3000 ms from 58000 would end at 61000 and is cut to 59598.
void EditSession::Preview(int from, int length) {
    if (length == 0) return;
    int to = from + length;
    if (to > s_.g_nFileLength) to = s_.g_nFileLength - 2;
    if (to < from) return;
    SetStatus(kEditPreview);
    m_nPreviewStart = from;
    m_nPreviewEnd = to;
    SetCurrentPos(from);
    mePlayer.clearLoop();
    mePlayer.setStopAtMs(to);
    ToPlay();
}

void EditSession::btPlaySegStart_click() {
    if (status() != kEditIdle) return;
    Preview(s_.g_nRepeatStartPos, s_.g_nPreviewLen * 1000);
}

void EditSession::btPlaySegEnd_click() {
    if (status() != kEditIdle) return;
    // With the end mark at 12000 and a preview length of 3, this plays 9000 to 12000. With the end
    // at 2000, d is -1000 and the preview runs from 0 to the mark instead.
    const int d = s_.g_nRepeatEndPos - s_.g_nPreviewLen * 1000;
    if (d <= 0)
        Preview(0, s_.g_nRepeatEndPos);
    else
        Preview(d, s_.g_nPreviewLen * 1000);
}

void EditSession::piWaveGraph_DblClick() {
    if (!m_bLessonOpen || status() != kEditIdle) return;
    Preview(m_nCurPos, s_.g_nPreviewLen * 1000);
}

void EditSession::btPlaySaved_click() {
    const int n = window_.selectedSentence();
    if (n < 0) return;
    const std::optional<SavedSpan> saved = sentences_.savedSpan(n);
    if (!saved) return;
    // The state is set before the sound is loaded, so that btStop_Click finds kEditPlayingSaved if
    // loading fails and returns to the previous state.
    SetStatus(kEditPlayingSaved);
    if (s_.g_szMediaFile.isEmpty()) s_.g_szMediaFile = saved->sound;
    // The sound is loaded only when the second player holds another path, because
    // SetMediaPlayerFileName can wait up to kOpenWaitMs.
    if (mePlayerSaved.path() != saved->sound && !SetMediaPlayerFileName(mePlayerSaved, saved->sound)) {
        btStop_Click();
        return;
    }
    m_nSavedStart = saved->span.start;
    m_nSavedEnd = saved->span.end;
    mePlayerSaved.setPositionMs(m_nSavedStart);
    // The player stops 20 ms before the span's end by itself.
    mePlayerSaved.setStopAtMs(std::max(m_nSavedStart, m_nSavedEnd - 20));
    m_nSavedStillTicks = 0;
    m_nSavedLastPos = -1;
    mePlayerSaved.play();
    timerSavedPosition->setEnabled(true);
}

void EditSession::timerSavedPosition_Timer() {
    const int p = mePlayerSaved.positionMs();
    if (p == m_nSavedLastPos)
        ++m_nSavedStillTicks;
    else
        m_nSavedLastPos = p;
    // This uses the same 20 ms margin as the player's own stop point: a span ending at 6000 counts
    // as finished from 5980 on.
    if (p >= m_nSavedEnd - 20 || (m_nSavedStillTicks >= 8 && m_nSavedLastPos > 0)) btStop_Click();
}

void EditSession::lsWord_DblClick() {
    if (window_.isButtonEnabled("btPlaySaved")) btPlaySaved_click();
}

// --- Saving ------------------------------------------------------------------------------

void EditSession::btSave_Click() {
    // A repeat is stopped first because saving needs the idle state; the marks keep their values,
    // as stopping does not touch them.
    if (status() == kEditRepeating) btStop_Click();
    if (status() != kEditIdle || m_nClipStatus != 2) return;
    const int n = window_.selectedSentence();
    if (n < 0) return;
    const QString refused = sentences_.save(n, s_.g_szMediaFile, s_.g_nRepeatStartPos, s_.g_nRepeatEndPos);
    if (!refused.isEmpty()) {
        window_.message(refused);
        return;
    }
    window_.sentenceChanged(n);
    btPlaySaved_click();
}

// --- The mouse on the waveform ---------------------------------------------------------------

void EditSession::piWaveGraph_MouseDown(int x, bool leftButton, bool ctrl) {
    if (!m_bLessonOpen || status() == kEditNoSound) return;
    const int t = view_.timeAt(x);
    if (t >= s_.g_nFileLength) {
        window_.beep();
        return;
    }
    // These refer to the shared state itself, so assigning to them moves the real marks that
    // PlaySegment and the previews read.
    int& start = s_.g_nRepeatStartPos;
    int& end = s_.g_nRepeatEndPos;
    switch (mouseAction(status(), leftButton, ctrl)) {
        case MouseAction::None:
            break;
        case MouseAction::Beep:
            window_.beep();
            break;
        case MouseAction::MoveHead:
            SetCurrentPos(t);
            MoveTapeHead(t);
            break;
        case MouseAction::MoveHeadSetStart:
            SetCurrentPos(t);
            MoveTapeHead(t);
            // The order matters: this takes the start from m_nCurPos, which SetCurrentPos has just
            // set, and the preview then plays from that start.
            btSetSegStart_click();
            btPlaySegStart_click();
            break;
        case MouseAction::RepeatFromHead:
            // A press exactly at the head is accepted; PlaySegment then widens the empty span to
            // the 100 ms before it.
            if (t < m_nCurPos) {
                window_.beep();
                break;
            }
            start = m_nCurPos;
            end = t;
            // The status is set without SetClipStatus; the clip's buttons catch up when the state
            // returns to idle.
            m_nClipStatus = 2;
            SetStatus(kEditRepeating);
            PlaySegment(start, end);
            break;
        case MouseAction::SetEndPreview:
            if ((m_nClipStatus != 1 && m_nClipStatus != 2) || start >= t) {
                window_.beep();
                break;
            }
            end = t;
            SetClipStatus(2);
            btPlaySegEnd_click();
            break;
        case MouseAction::SeekPlaying:
        case MouseAction::SeekPlayingSetStart:
            MoveTapeHead(t);
            SetCurrentPos(t);
            ToPlay();
            if (ctrl) btSetSegStart_click();
            break;
        case MouseAction::PlayFromPress:
            StopPlay();
            SetStatus(kEditPlaying);
            SetCurrentPos(t);
            // StopPlay has just removed the stop point, so it has to be set again before playing.
            mePlayer.setStopAtMs(std::max(0, s_.g_nFileLength - 100));
            ToPlay();
            break;
        case MouseAction::RepeatNewStart:
            if (t >= end) {
                window_.beep();
                break;
            }
            StopPlay();
            start = t;
            SetCurrentPos(t);
            PlaySegment(start, end);
            break;
        case MouseAction::RepeatNewEnd:
            if (start >= t) {
                window_.beep();
                break;
            }
            StopPlay();
            SetCurrentPos(start);
            end = t;
            PlaySegment(start, end);
            break;
    }
}

}  // namespace userlesson
