// The cloze options dialog: with or without the Chinese text, spelling or
// choosing the words, and which words become blanks. OK stores the choices and
// hands them to the lesson player's cloze procedure.
#pragma once

#include "ui/windows/skinneddialog.h"

class QComboBox;
class QRadioButton;

namespace cloze {
class ClozeHost;
}

class ClozeSettingForm : public SkinnedDialog {
    Q_OBJECT
public:
    explicit ClozeSettingForm(cloze::ClozeHost& host);

    QRadioButton* rbShowChinese = nullptr;
    QRadioButton* rbNoChinese = nullptr;
    QRadioButton* rbSpellMode = nullptr;
    QRadioButton* rbSelectMode = nullptr;
    QRadioButton* rbNewWordsOnly = nullptr;
    QRadioButton* rbKeyWordsOnly = nullptr;
    QRadioButton* rbBoth = nullptr;
    QRadioButton* rbRandom = nullptr;
    QComboBox* cbDifficulty = nullptr;

public slots:
    void btOk_click();
    void btCancel_Click() { close(); }

private:
    cloze::ClozeHost& host_;
};
