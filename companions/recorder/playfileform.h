// The recorder's main window: a tape recorder for the sound card. The tape is
// one PCM WAV (the temporary recording file, or a named file opened for
// appending, an MP3 first decoded under "tmpwav"), recorded through the
// recording library, played back through the media layer, saved, closed with
// the optional conversion to MP3, and handed to the sibling repeater.
#pragma once

#include <QHash>
#include <QMainWindow>
#include <QTimer>

#include <functional>
#include <memory>

#include "platform/ui/messages.h"
#include "recorder_session.h"

class QAction;
class QLabel;
class QProgressBar;
class QToolBar;

namespace platform::media {
class MediaPlayer;
}

namespace recorder {

class TapeView;

// The file dialogs of the commands; tests answer them. Empty text: cancelled.
struct FileDialogRequest {
    bool save = false;
    QString title;
    QString folder;
    QString fileName;
    QString filter;
};
using FileDialogHook = std::function<QString(const FileDialogRequest&)>;

class PlayFileForm : public QMainWindow {
public:
    PlayFileForm();
    ~PlayFileForm() override;

    // The load and unload of the window.
    void Form_Load();
    void Form_Unload();

    // Window operations.
    void SetStatus(int n);
    void ClearRule();
    int OpenFileToAppend(const QString& path);
    void IndicateTime(int ms);
    void ArrangeLbRule();
    void MoveTapeHead(int ms);
    void WaveInOpenForTape();
    void IndicateFormat();
    void DisableAllButtons();
    void RestoreAllButtons();

    // The toolbar's commands, by key.
    void tbMain_ButtonClick(const QString& key);
    void btRecordTapeClick();
    void btStopClick();
    void btPlayFileClick();
    void btPauseClick();
    void btGotoRecordStartPosClick();
    void btToHeadClick();
    void btClearClick();
    void ClearTape();
    void btSaveTapeClick(int exiting);
    void btOpenAppendClick();
    void btCloseFileClick();
    void btLearnClick();
    void btMixerClick();
    void btSettingClick();
    void btHelpClick();
    void btExitClick();

    // Mouse on the tape, in twips.
    void piFile_MouseDown(int x);
    void piFile_DblClick();

    // The toolbar button with that key (case-sensitive); EnableToolButton and IsToolButtonEnabled.
    QAction* toolButton(const QString& key) const;
    void EnableToolButton(const QString& key, int flag);
    bool IsToolButtonEnabled(const QString& key) const;

    // What tests and the commands read.
    RecorderSession& session() { return s_; }
    QString panelText(int panel) const;
    TapeView* tape() const { return piSlider; }
    QProgressBar* levelBar() const { return prVolume; }
    QLabel* formatLabel() const { return lbQuanlity; }
    platform::media::MediaPlayer* player() const { return mciPlayer.get(); }
    platform::ui::WindowHandle handle() const { return handle_; }
    bool isUnloaded() const { return unloaded_; }

    static FileDialogHook g_fileDialog;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWindow();
    void applyStatusView(const StatusView& view);
    void setPanel(int panel, const QString& text);
    void setToolbarBlocked(bool blocked);
    void refreshButton(const QString& key);
    void Form_KeyUp(platform::ui::MessageParam key);
    void timerPlayer_Timer();
    void timerCanRecord_Timer();
    void mciPlayer_Ended();
    void showRulerFor(int tapeLengthMs);
    QString fileDialog(const FileDialogRequest& request);
    int ask(const char* utf8);
    void tell(const QString& text);
    // The Close command's conversion; false when it failed (the WAV stays).
    bool convertToMp3();

    RecorderSession s_;
    QToolBar* tbMain = nullptr;
    QLabel* panels_[3] = {};
    TapeView* piSlider = nullptr;
    QProgressBar* prVolume = nullptr;
    QLabel* lbQuanlity = nullptr;
    QLabel* lbPos = nullptr;
    std::unique_ptr<platform::media::MediaPlayer> mciPlayer;
    QTimer timerPlayer;
    QTimer timerCanRecord;
    platform::ui::WindowHandle handle_ = 0;
    platform::ui::WindowHandle levelBarHandle_ = 0;
    // What each button is to be; the busy device's block is laid over it.
    QHash<QString, bool> wanted_;
    bool blocked_ = false;
    QHash<QString, bool> savedButtons_;
    QString savedPanel1_;
    bool unloaded_ = false;
};

}  // namespace recorder
