// The digest progress dialog: builds the waveform digest of the player state's
// medium on the common library's worker thread, shows its progress, lets the
// learner cancel, and tells its caller whether a complete digest now exists.
#pragma once

#include <QTimer>

#include "player/waveform/waveform_strip.h"
#include "ui/windows/skinneddialog.h"

class QLabel;
class QProgressBar;

namespace player {
struct PlayerState;
}

class GenDigestFileForm : public SkinnedDialog {
    Q_OBJECT
public:
    explicit GenDigestFileForm(player::PlayerState& state, QWidget* parent = nullptr);
    ~GenDigestFileForm() override;

    // Switches the start timer on and runs the dialog modally until it unloads.
    void showModal();
    // The worker reported a failure (1001): no digest.
    bool failed() const { return m_bFailed != 0; }

    QTimer TimerStartMakeDigest;     // 100 ms, off when loaded
    QTimer timerMakeDigestProgress;  // 100 ms, off when loaded
    int m_nStartTicks = 0;
    int m_bCancelled = 0;
    int m_bFailed = 0;
    QProgressBar* prProgress = nullptr;
    QLabel* lbMessage = nullptr;

public slots:
    void TimerStartMakeDigest_Timer();
    void MakeDigestFromSndFile(const QString& source, const QString& digest);
    void timerMakeDigestProgress_Timer();
    void btCancel_Click();
    void btWinClose_click() { btCancel_Click(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void unload();
    player::PlayerState& state_;
    bool unloaded_ = false;
};

// The digest of the player state's medium, made ready as the player windows open a
// sound: "<program>/wavegraph/<name>.tmp" is taken when it carries the medium's
// file time; else an MP3 or WAV gets one built in this dialog (following the worker
// started early on it, core/early_digest.h) (an MP3's thinned to
// thinningLength ms and given the medium's file time). Sets g_szDigestFile and
// g_bDigestReady; returns the open digest's handle, or -1 when there is none.
int prepareDigestFile(player::PlayerState& state, QWidget* parent, int thinningLength);
// The length of sound the state's digest holds (one byte a step), 0 without one.
int digestLengthMs(const player::PlayerState& state);
// Draws the open digest with that handle into the waveform strip.
player::DigestDrawer digestDrawer(int handle);
