// The player options dialog: reads per sentence and the pause between sentences
// in automatic repeat, what Stop does in a repeat, what a right press past the
// repeat end does, the waveform while playing and the preview length. It edits
// the player state, which acts at once, and stores the settings on OK.
#pragma once

#include "ui/windows/skinneddialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QScrollBar;

namespace player {
struct PlayerState;
}

class SettingForm : public SkinnedDialog {
    Q_OBJECT
public:
    explicit SettingForm(player::PlayerState& state, QWidget* parent = nullptr);

    QComboBox* cbReadTimes = nullptr;
    QComboBox* cbAutoGap = nullptr;
    QRadioButton* rbStopMode[2] = {};
    QRadioButton* rbRightButtonMode[2] = {};
    QCheckBox* ckViewWave = nullptr;
    QScrollBar* vsSilentTime = nullptr;  // the preview length, 0 to 5 s
    QLabel* lbPreviewLen = nullptr;

public slots:
    void btOk_click();
    void btCancel_Click() { close(); }
    void vsSilentTime_Change();

private:
    void Form_Load();
    player::PlayerState& state_;
};
