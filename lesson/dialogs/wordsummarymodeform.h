// The choice before word-sentence linkage: link the key words, the new words or
// both, from the current sentence on. OK hands the choice to the player window.
#pragma once

#include "lesson/dialogs/dialog_host.h"
#include "ui/windows/skinneddialog.h"

namespace lessondialogs {

class WordSummaryModeForm : public SkinnedDialog {
    Q_OBJECT
public:
    explicit WordSummaryModeForm(QWidget* parent = nullptr);
    void SetCallingForm(PlayerDialogHost* host) { host_ = host; }

public slots:
    void btOk_click();
    void btCancel_Click() { close(); }

private:
    PlayerDialogHost* host_ = nullptr;
};

}  // namespace lessondialogs
