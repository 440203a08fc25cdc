// The alignment editor: the learner gives every sentence of a user lesson its
// span in the lesson's sound on a waveform with a time ruler, listens to the
// span, previews around its marks and saves it into the sentence's record. The
// window holds the widgets; its EditSession holds the states, the players and
// the span.
#pragma once

#include <QWidget>

#include <memory>
#include <vector>

#include "userlesson/edit_session.h"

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
class PlayerClock;
class WaveGraphPane;
}  // namespace player

namespace userlesson {

class EditRuler;
class EditWaveSource;

class EditLessonForm : public QWidget, private EditSessionView {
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
    void SetClipStatus(int n) { session_->SetClipStatus(n); }
    // True when the key was a command key whose button is enabled (it ran).
    bool Form_KeyDown(int qtKey);

    // --- What tests and the benchmark read ---------------------------------------------
    int status() const { return session_->status(); }
    int clipStatus() const { return session_->clipStatus(); }
    int curPos() const { return session_->curPos(); }
    const EditView& view() const { return session_->view(); }
    const std::vector<int>& spanStarts() const { return session_->sentences().starts(); }
    const std::vector<int>& spanEnds() const { return session_->sentences().ends(); }
    int spanCount() const { return session_->sentences().spanCount(); }
    int recordOf(int position) const { return session_->sentences().record(position); }
    QListWidget* sentenceList() const { return lsWord; }
    QString statusPanel(int panel) const;
    QString listInfo() const;
    player::WaveGraphPane* waveBox() const { return piWaveGraph; }
    platform::media::MediaPlayer& player() const { return *mePlayer; }
    platform::media::MediaPlayer& savedPlayer() const { return *mePlayerSaved; }

public slots:
    // The image buttons' procedures, reached by their tags.
    void btSave_Click() { session_->btSave_Click(); }
    void btPlaySaved_click() { session_->btPlaySaved_click(); }
    void btSetSegStart_click() { session_->btSetSegStart_click(); }
    void btSetSegEnd_click() { session_->btSetSegEnd_click(); }
    void btPlaySeg_click() { session_->btPlaySeg_click(); }
    void btPlaySegStart_click() { session_->btPlaySegStart_click(); }
    void btPlaySegEnd_click() { session_->btPlaySegEnd_click(); }
    void btPlay_Click() { session_->btPlay_Click(); }
    void btStop_Click() { session_->btStop_Click(); }
    void btLarger_Click() { session_->btLarger_Click(); }
    void btSmaller_Click() { session_->btSmaller_Click(); }
    void btDetailHelp_click();
    void btEditSentence_Click();
    void lsWord_Click() { session_->lsWord_Click(); }
    void lsWord_DblClick() { session_->lsWord_DblClick(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void Form_Unload();

    // EditSessionView: the session's calls on the widgets.
    void enableButton(const char* tag, bool enabled) override;
    bool isButtonEnabled(const char* tag) const override;
    void enableList(bool enabled) override;
    void enableWaveBox(bool enabled, bool recolour) override;
    void showWaveBox(bool shown) override;
    void showScrollBar(bool shown) override;
    void moveScrollBar(int maximum, int value) override;
    void setStatusPanel(int panel, const QString& text) override;
    void redrawWave() override;
    void redrawRuler() override;
    void moveHead(int x) override;
    void placeMarks(int startX, bool startShown, int endX, bool endShown) override;
    int selectedSentence() const override;
    void sentencesListed() override;
    void sentenceChanged(int n) override;
    void showSentence(const QString& english, const QString& chinese) override;
    void setListInfo(const QString& text) override;
    void message(const QString& text) override;
    void beep() override;
    int prepareDigest(int thinningLength) override;

    // Hands the sentence dialog's texts to ModifyCurSentence.
    class SentenceDialogAnswer;
    std::unique_ptr<SentenceDialogAnswer> m_oSentenceAnswer;
    QWidget* m_CallingForm = nullptr;
    bool m_bScrollGuard = false;
    bool m_bUnloaded = false;

    std::unique_ptr<platform::media::MediaPlayer> mePlayer, mePlayerSaved;
    std::unique_ptr<player::PlayerClock> clock_;
    std::unique_ptr<EditSession> session_;
    std::unique_ptr<EditWaveSource> waveSource_;
    std::unique_ptr<CInterface> m_pInterface;
    EditRuler* piRuler = nullptr;
    player::WaveGraphPane* piWaveGraph = nullptr;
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
