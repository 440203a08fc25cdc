// The excerpt dialog of the player windows: the learner names the excerpt and
// picks where it goes (the listening reviewer's segments, or the sibling
// sentence product); the dialog then calls back the window that opened it.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace player {

// What a player window does with an excerpt.
class ExcerptReceiver {
public:
    virtual ~ExcerptReceiver() = default;
    virtual void DigestSeg(const QString& name) = 0;
    virtual void DigestToPellow() = 0;
};

class NewSaveSegForm : public QDialog {
public:
    NewSaveSegForm(ExcerptReceiver& caller, const QString& defaultName, bool soundless, QWidget* parent);

    QLineEdit* teFileName = nullptr;
    // The destination: "Vazezuri" (segments) or "Pellow".
    void ImgOpMode_MouseDown(const QString& tag);
    QString selected() const;
    // Checks the name, closes and calls back; an unusable name leaves it open.
    void btOk_click();

private:
    ExcerptReceiver& caller_;
    QLabel* label1_ = nullptr;
    QRadioButton* reviewer_ = nullptr;
    QRadioButton* pellow_ = nullptr;
};

// The sibling product's message when it is not installed; Yes opens its help page.
void showPellowMissing(QWidget* parent);

}  // namespace player
