// The small dialog that edits the current sentence: its comment (comment mode)
// or its English and Chinese text (sentence mode). It never touches the book:
// on OK or Delete it hands the texts to the window that opened it.
#pragma once

#include <QString>

#include <optional>

#include "ui/windows/skinneddialog.h"

class QLabel;
class QPlainTextEdit;

namespace panes {

// The window that gets the edited texts (a player window or the lesson editor).
class SentenceEditReceiver {
public:
    virtual ~SentenceEditReceiver() = default;
    // Each text given replaces the current sentence's (nullopt keeps it); the flags
    // name the panes to rewrite.
    virtual void ModifyCurSentence(const std::optional<QString>& english,
                                   const std::optional<QString>& chinese,
                                   const std::optional<QString>& comment, bool modiEnglish, bool modiChinese,
                                   bool modiComment) = 0;
};

class AddCommentForm : public SkinnedDialog {
    Q_OBJECT
public:
    static constexpr int kSentenceMode = 0;
    static constexpr int kCommentMode = 2;

    explicit AddCommentForm(QWidget* parent = nullptr);

    void SetModiMode(int mode);
    int modiMode() const { return m_nModiMode; }
    void SetCallingForm(SentenceEditReceiver* caller) { m_oCallingForm = caller; }
    void HideDeleteButton();

    QLabel* lbTitle = nullptr;
    QLabel* lbEnglish = nullptr;
    QLabel* lbChinese = nullptr;
    QPlainTextEdit* teEnglish = nullptr;
    QPlainTextEdit* teChinese = nullptr;
    QPlainTextEdit* teComment = nullptr;

public slots:
    void btOk_click();
    void btDelete_Click();
    void btCancel_Click() { close(); }

private:
    SentenceEditReceiver* m_oCallingForm = nullptr;
    int m_nModiMode = kSentenceMode;
};

}  // namespace panes
