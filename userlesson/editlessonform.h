// The alignment editor: the learner gives every sentence of a user lesson its
// span in the lesson's sound on a waveform with a time ruler, listens to the
// span, previews around its marks and saves it into the sentence's record.
#pragma once

#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "userlesson/edit_tables.h"
#include "userlesson/edit_view.h"
#include "userlesson/lesson_book.h"

class CInterface;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QStatusBar;

namespace platform::media {
class MediaPlayer;
}
namespace player {
struct PlayerState;
}

namespace userlesson {

class EditRuler;
class EditWaveBox;

class EditLessonForm : public QWidget {
    Q_OBJECT
public:
    explicit EditLessonForm(QWidget* parent = nullptr);
    ~EditLessonForm() override;

    // The window shown again when the editor closes.
    void SetCallingForm(QWidget* form) { m_CallingForm = form; }
    int OpenLesson(const QString& bookFile, const QString& soundFile);
    // The sentence editor's answer: the selected sentence's texts. False (with the
    // message shown) when they could not be written; the list then stays as it was.
    bool ModifyCurSentence(const QString& english, const QString& chinese, const QString& comment,
                           int bModiEnglish, int bModiChinese, int bModiComment);

    // --- Procedures ----------------------------------------------------------------
    int OpenSndFile(const QString& soundFile);
    void PrepareDigestFile();
    static int GetFileType(const QString& path);
    static QString GetFileTail(const QString& path);
    int AddToList(const QString& english, const QString& chinese, int record);
    void ShowSentenceSeg(int n, bool bOnlyShowTail);
    void SetClipStatus(int n);
    void IndicateClipStatus();
    void ShowListInfo();
    void CountWindowWidth();
    void SetWindowStartPos(int pos);
    void MoveTapeHead(int t);
    void SetCurrentPos(int t);
    void SetStatus(int n);
    void IndicateTime(int t);
    bool IfCanPlaySaved(int state) const;
    bool MyIsButtonEnabled(const QString& tag) const;
    void EnableMostButtons(bool enabled);
    void ToPlay();
    void StopPlay();
    int GetPosition() const;
    void ToCloseFile();
    void Preview(int from, int length);
    void PlaySegment(int s, int e);
    void piWaveGraph_MouseDown(int x, bool leftButton, bool ctrl);
    // True when the key was a command key whose button is enabled (it ran).
    bool Form_KeyDown(int qtKey);

    // --- What tests and the benchmark read ---------------------------------------------
    int status() const;
    int clipStatus() const { return m_nClipStatus; }
    int curPos() const { return m_nCurPos; }
    const EditView& view() const { return view_; }
    const std::vector<int>& spanStarts() const { return m_anSpanStart; }
    const std::vector<int>& spanEnds() const { return m_anSpanEnd; }
    int spanCount() const { return m_nSpanCount; }
    int recordOf(int position) const;
    QListWidget* sentenceList() const { return lsWord; }
    QString statusPanel(int panel) const;
    QString listInfo() const;
    EditWaveBox* waveBox() const { return piWaveGraph; }
    platform::media::MediaPlayer& player() const { return *mePlayer; }
    platform::media::MediaPlayer& savedPlayer() const { return *mePlayerSaved; }

public slots:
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
    void btDetailHelp_click();
    void btEditSentence_Click();
    void lsWord_Click();
    void lsWord_DblClick();
    void hsWave_Change(int value);
    void hsWave_Scroll(int value);
    void piWaveGraph_DblClick();
    void timerPosition_Timer();
    void timerSavedPosition_Timer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class EditWaveBox;
    friend class EditRuler;
    void buildControls();
    void Form_Unload();
    void btCloseFileClick();
    bool SetMediaPlayerFileName(platform::media::MediaPlayer& player, const QString& path);
    void enableButton(const char* tag, bool enabled);
    void applyCell(Cell cell, const char* tag, int state);
    void placeMarks();
    void applyClipColumn();
    void redrawView();
    void moveScrollGuarded(int value);
    int selectedPosition() const;
    void onPlayerEnded();
    void listSentence(const QString& english, const QString& chinese, int record, Span span);
    void message(const QString& text);

    player::PlayerState& s_;
    // Hands the sentence dialog's texts to ModifyCurSentence.
    class SentenceDialogAnswer;
    std::unique_ptr<SentenceDialogAnswer> m_oSentenceAnswer;
    QWidget* m_CallingForm = nullptr;
    QString m_szBookFile;
    std::vector<int> m_anSpanStart, m_anSpanEnd, m_anRecord;  // per list position
    std::vector<QString> m_asChinese;                         // the hidden Chinese list
    int m_nSpanCount = 0;
    bool m_bLessonOpen = false;
    int m_hDigest = 0;
    int m_nCurPos = 0;
    int m_nClipStatus = 0;
    bool m_bScrollGuard = false;
    int m_nPrevStatus = 0;
    int m_nPreviewStart = 0, m_nPreviewEnd = 0;
    int m_nSavedStart = 0, m_nSavedEnd = 0, m_nSavedLastPos = -1, m_nSavedStillTicks = 0;
    bool m_bUnloaded = false;
    EditView view_;

    std::unique_ptr<CInterface> m_pInterface;
    std::unique_ptr<platform::media::MediaPlayer> mePlayer, mePlayerSaved;
    QTimer timerPosition, timerSavedPosition;
    EditRuler* piRuler = nullptr;
    EditWaveBox* piWaveGraph = nullptr;
    QScrollBar* hsWave = nullptr;
    QPlainTextEdit* teCurSentence = nullptr;
    QPlainTextEdit* teCurSentenceChinese = nullptr;
    QPushButton* btEditSentence = nullptr;
    QListWidget* lsWord = nullptr;
    QLabel* lbListInfo = nullptr;
    QStatusBar* barStatus = nullptr;
    QLabel* panels_[3] = {nullptr, nullptr, nullptr};
};

}  // namespace userlesson
