// The excerpt dialog of the player windows: the learner names the excerpt and
// picks where it goes (the listening reviewer's segments, or the sibling
// sentence product); the dialog then calls back the window that opened it.
#pragma once

#include <memory>

#include "ui/windows/skinneddialog.h"

class CRadioGroup;
class QLabel;
class QLineEdit;

namespace player {

// What a player window does with an excerpt.
class ExcerptReceiver {
public:
    virtual ~ExcerptReceiver() = default;
    virtual void DigestSeg(const QString& name) = 0;
    virtual void DigestToPellow() = 0;
};

// A skinned dialog: open it with vtrmain::runModal.
class NewSaveSegForm : public SkinnedDialog {
    Q_OBJECT
public:
    NewSaveSegForm(ExcerptReceiver& caller, const QString& defaultName, bool soundless, QWidget* parent);
    ~NewSaveSegForm() override;

    QLineEdit* teFileName = nullptr;
    // The destination: "Vazezuri" (segments) or "Pellow".
    void ImgOpMode_MouseDown(const QString& tag);
    QString selected() const;

public slots:
    // Checks the name, closes and calls back; an unusable name leaves it open.
    void btOk_click();
    void btCancel_Click() { close(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showNameBox(bool shown);

    ExcerptReceiver& caller_;
    QLabel* label1_ = nullptr;
    std::unique_ptr<CRadioGroup> modes_;
};

// The sibling product's message when it is not installed; Yes opens its help page.
void showPellowMissing(QWidget* parent);

}  // namespace player
