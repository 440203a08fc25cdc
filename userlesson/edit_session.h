// The alignment editor's logic without widgets: its player states and what each
// enables, the sound's player and the saved spans' player with their two 50 ms
// followers, the span being edited (its marks and clip status), previews, the
// tape head and the window of the sound on show, the mouse on the waveform and
// the saving of spans. The window draws what the EditSessionView is told and
// forwards its buttons, keys and presses here.
#pragma once

#include <QString>

#include <memory>

#include "player/core/player_clock.h"
#include "userlesson/edit_sentences.h"
#include "userlesson/edit_tables.h"
#include "userlesson/edit_view.h"

namespace platform::media {
class MediaPlayer;
}
namespace player {
struct PlayerState;
}

namespace userlesson {

// What the session tells the editor window.
class EditSessionView {
public:
    virtual ~EditSessionView() = default;
    virtual void enableButton(const char* tag, bool enabled) = 0;
    virtual bool isButtonEnabled(const char* tag) const = 0;
    virtual void enableList(bool enabled) = 0;
    // recolour: the ground turns white (enabled) or light grey with it.
    virtual void enableWaveBox(bool enabled, bool recolour) = 0;
    virtual void showWaveBox(bool shown) = 0;
    virtual void showScrollBar(bool shown) = 0;
    // The scroll bar's maximum and, when value is 0 or more, its value (whole
    // seconds), set without its change being taken for the learner's.
    virtual void moveScrollBar(int maximum, int value) = 0;
    // Status panels 1 (position), 2 (state) and 3 (span).
    virtual void setStatusPanel(int panel, const QString& text) = 0;
    // The waveform and the ruler drawn anew (window, zoom, digest), or the ruler alone.
    virtual void redrawWave() = 0;
    virtual void redrawRuler() = 0;
    // The tape head's and the span marks' columns, moved only when they change.
    virtual void moveHead(int x) = 0;
    virtual void placeMarks(int startX, bool startShown, int endX, bool endShown) = 0;
    // The sentence list: its selected position (-1 none), the list read anew,
    // an item's text changed, the texts of the selected sentence, the counts line.
    virtual int selectedSentence() const = 0;
    virtual void sentencesListed() = 0;
    virtual void sentenceChanged(int n) = 0;
    virtual void showSentence(const QString& english, const QString& chinese) = 0;
    virtual void setListInfo(const QString& text) = 0;
    virtual void message(const QString& text) = 0;
    virtual void beep() = 0;
    // Finds or builds the sound's digest (the digest dialog may show); its handle, or below 1.
    virtual int prepareDigest(int thinningLength) = 0;
};

class EditSession {
public:
    // state: the shared player state the editor works on while it is open;
    // player plays the sound being aligned, savedPlayer a sentence's saved span.
    EditSession(player::PlayerState& state, platform::media::MediaPlayer& player,
                platform::media::MediaPlayer& savedPlayer, player::PlayerClock& clock, EditSessionView& view,
                int boxWidth);
    ~EditSession();
    EditSession(const EditSession&) = delete;
    EditSession& operator=(const EditSession&) = delete;

    // --- Opening ---------------------------------------------------------------------
    // The book's sentences and the sound: idle on the first sentence's span, or in
    // state 0 (with the message) when the sound does not open.
    void OpenLesson(const QString& bookFile, const QString& soundFile);
    int AddToList(const QString& english, const QString& chinese, int record);
    int OpenSndFile(const QString& soundFile);
    void PrepareDigestFile();
    static int GetFileType(const QString& path);
    static QString GetFileTail(const QString& path);

    // --- Sentences -------------------------------------------------------------------
    // The learner chose the selected sentence: its span shows, or the head waits at the previous span's end.
    void lsWord_Click();
    void ShowSentenceSeg(int n, bool bOnlyShowTail);
    void ShowListInfo();
    // The sentence dialog's texts for the selected sentence; false (after a message) when not written.
    bool ModifyCurSentence(const QString& english, const QString& chinese, bool modiEnglish,
                           bool modiChinese);

    // --- States and the span --------------------------------------------------------
    void SetStatus(int n);
    void SetClipStatus(int n);
    void IndicateClipStatus();
    void IndicateTime(int t);
    bool IfCanPlaySaved(int state) const;
    void EnableMostButtons(bool enabled);

    // --- The view ---------------------------------------------------------------------
    void CountWindowWidth();
    void SetWindowStartPos(int pos);
    void MoveTapeHead(int t);
    void SetCurrentPos(int t);

    // --- Playback -----------------------------------------------------------------------
    void ToPlay();
    void StopPlay();
    int GetPosition() const;
    void ToCloseFile();
    void Preview(int from, int length);
    void PlaySegment(int s, int e);
    void timerPosition_Timer();
    void timerSavedPosition_Timer();

    // --- Commands (buttons, keys, mouse) ------------------------------------------------------
    void btSave_Click();
    void btPlaySaved_click();
    void btSetSegStart_click();
    void btSetSegEnd_click();
    void btPlaySeg_click();
    void btPlaySegStart_click();
    void btPlaySegEnd_click();
    void btPlay_Click();
    void btStop_Click();
    void btLarger_Click();
    void btSmaller_Click();
    void lsWord_DblClick();
    void hsWave_Change(int value);
    void hsWave_Scroll(int value);
    void piWaveGraph_MouseDown(int x, bool leftButton, bool ctrl);
    void piWaveGraph_DblClick();

    // Closing: both players stop, the close step runs from any state but 0 (the
    // head's position file written, the digest closed, the sound let go), and
    // the shared state is left with no medium and one sentence from 0.
    void unload();

    // --- What the window draws and tests read -------------------------------------------------
    int status() const;
    int clipStatus() const { return m_nClipStatus; }
    int curPos() const { return m_nCurPos; }
    bool lessonOpen() const { return m_bLessonOpen; }
    int digest() const { return m_hDigest; }
    const EditView& view() const { return view_; }
    EditView& view() { return view_; }
    const EditSentences& sentences() const { return sentences_; }
    const player::PlayerState& state() const { return s_; }

private:
    void onPlayerEnded();
    void applyCell(Cell cell, const char* tag, int state);
    void applyClipColumn();
    void placeMarks(bool showBoth = false);
    void moveHead(int x);
    void redrawView();
    void moveScrollBar(int value);
    bool SetMediaPlayerFileName(platform::media::MediaPlayer& player, const QString& path);

    player::PlayerState& s_;
    platform::media::MediaPlayer& mePlayer;
    platform::media::MediaPlayer& mePlayerSaved;
    player::PlayerClock& clock_;
    EditSessionView& window_;
    EditView view_;
    EditSentences sentences_;
    std::unique_ptr<player::PlayerTimer> timerPosition, timerSavedPosition;

    bool m_bLessonOpen = false;
    int m_hDigest = 0;
    int m_nCurPos = 0;
    int m_nClipStatus = 0;
    int m_nPrevStatus = 0;
    int m_nPreviewStart = 0, m_nPreviewEnd = 0;
    int m_nSavedStart = 0, m_nSavedEnd = 0, m_nSavedLastPos = -1, m_nSavedStillTicks = 0;
    int headX_ = 0;
};

}  // namespace userlesson
