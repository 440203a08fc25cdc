// The small modal dialogs of the players that take one choice and hand it back
// to the window that opened them: which pane to print (PrintModeForm), what to
// find and where (SearchForm, open across searches) and how to recite
// (ReciteModeForm, remembered in "ReciteMode").
#pragma once

#include <memory>

#include "lesson/dialogs/dialog_host.h"
#include "ui/windows/skinneddialog.h"

class CRadioGroup;
class QLineEdit;

namespace lessondialogs {

// A skinned dialog with one group of image option buttons, each with its label.
class ChoiceDialog : public SkinnedDialog {
    Q_OBJECT
public:
    void SetCallingForm(PlayerDialogHost* host) { host_ = host; }
    CRadioGroup& options() { return *options_; }
    QString selectedTag() const;

public slots:
    void btCancel_Click() { close(); }

protected:
    struct Option {
        const char* tag;
        const char* label;
    };
    ChoiceDialog(QWidget* parent, const QString& skinFolder, const QString& heading);
    // The group's images and labels (array groupName, labels "lb" + the name after "Img"), from y down.
    void addOptions(const QString& groupName, const std::vector<Option>& options, int x, int y);
    // Loads the skin and registers the option group.
    void finish(int width, int height, const QString& groupName);

    PlayerDialogHost* host_ = nullptr;

private:
    std::unique_ptr<CRadioGroup> options_;
};

class PrintModeForm : public ChoiceDialog {
    Q_OBJECT
public:
    explicit PrintModeForm(QWidget* parent = nullptr);
public slots:
    void btOk_click();
};

class SearchForm : public ChoiceDialog {
    Q_OBJECT
public:
    explicit SearchForm(QWidget* parent = nullptr);
    // Hides the English / Chinese choice; English stays chosen.
    void HideSearchMode();
    QLineEdit* teSearch = nullptr;
public slots:
    void btSearch_click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class ReciteModeForm : public ChoiceDialog {
    Q_OBJECT
public:
    explicit ReciteModeForm(QWidget* parent = nullptr);
public slots:
    void btOk_click();
};

}  // namespace lessondialogs
