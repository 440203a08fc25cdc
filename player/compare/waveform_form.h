// The record-and-compare window: the repeated segment's waveform above, the
// learner's recording below, and the buttons (keys D, F, R, S, A) that play
// the segment, play the recording, record, stop and compare in turns. The
// logic is the CompareSession's; this window builds the controls, draws the
// panes and forwards buttons and keys.
#pragma once

#include <QString>

#include <memory>

#include "player/compare/compare_session.h"
#include "ui/windows/skinneddialog.h"

class QLabel;
class PlayerPaneWidget;

namespace platform::media {
class MediaPlayer;
}
namespace player {
class PlayerClock;
class PlayerCore;
}  // namespace player

class WaveForm : public SkinnedDialog, private player::compare::CompareView {
    Q_OBJECT
public:
    explicit WaveForm(player::PlayerCore& main, QWidget* parent = nullptr,
                      player::compare::CompareFiles files = player::compare::CompareFiles::standard());
    ~WaveForm() override;

    void SetDigestFileHandle(int handle);
    // Shows the window modally and returns once it has unloaded.
    void showModal();
    bool unloaded() const { return unloaded_; }

    player::compare::CompareSession& session() { return *session_; }
    platform::media::MediaPlayer& ownPlayer() { return *mpUserSound_; }
    QWidget* sourcePane() const;
    QWidget* ownPane() const;
    QString statusText() const;

public slots:
    void btStandard_Click() { session_->btStandard_Click(); }
    void btUser_Click() { session_->btUser_Click(); }
    void btRecord_Click() { session_->btRecord_Click(); }
    void btStop_Click() { session_->btStop_Click(); }
    void btLoop_click() { session_->btLoop_click(); }
    void btExit_click();
    void btWinClose_click() { btExit_click(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // CompareView.
    void enableButton(const QString& tag, bool enabled) override;
    bool isButtonEnabled(const QString& tag) const override;
    void setStatusText(const QString& text) override;
    void repaintOwnPane() override;
    void moveSourceCursor(int x) override;
    void moveOwnCursor(int x) override;
    void message(const QString& text) override;
    void beep() override;

    void buildControls();
    void paintSource(class QPainter& p);
    void paintOwn(class QPainter& p);

    std::unique_ptr<platform::media::MediaPlayer> mpUserSound_;
    std::unique_ptr<player::PlayerClock> clock_;
    player::compare::CompareFiles files_;
    PlayerPaneWidget* piSrc_ = nullptr;
    PlayerPaneWidget* piMan_ = nullptr;
    QLabel* lbStatus_ = nullptr;
    int lineWaveX_ = 0;
    int lineWaveUserX_ = 0;
    std::unique_ptr<player::compare::CompareSession> session_;
    bool unloaded_ = false;
};
