// The lesson list: the learner picks a user lesson to learn, aligns it in the
// editor, deletes it, points it at another medium or exports it as LRC (sound
// lessons) or SRT (video lessons); and the LRC export's Chinese-layout options.
#pragma once

#include <QDialog>

#include <vector>

#include "libs/sentencebook/index/user_lesson_index.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace player {
class UserLessonCaller;
}

namespace userlesson {

class UserLessonForm : public QDialog {
    Q_OBJECT
public:
    explicit UserLessonForm(QWidget* parent = nullptr);

    void SetCallingForm(player::UserLessonCaller* caller) { m_CallingForm = caller; }
    void ExportLrc(const QString& sLrcFileName, int ChineseMode);
    void ExportSrt(const QString& sLrcFileName);

    // The selected lesson's name, "" when nothing is selected.
    QString selectedName() const;
    const UserLessonIndex& selectedIndex() const { return m_Index; }

    QListWidget* lsLesson = nullptr;
    QLineEdit* teSndFile = nullptr;
    QLabel* lbArticle = nullptr;
    QLabel* lbMp3Resource = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btEdit = nullptr;
    QPushButton* btExportLrc = nullptr;
    QPushButton* btDelete = nullptr;
    QPushButton* btCancel = nullptr;
    QPushButton* btBrowseSndFile = nullptr;

public slots:
    void Form_Load();
    void lsLesson_Click();
    void btOk_click();
    void btEdit_Click();
    void btDelete_Click();
    void btBrowseSndFile_Click();
    void btModify_Click();
    void btExportLrc_Click();
    void lbMp3Resource_Click();
    void btCancel_Click() { reject(); }

private:
    void showKind();
    // The trimmed media box resolved against the program folder; empty (with the
    // message shown) when no such file exists.
    QString existingMedia(const QString& missingMessage);
    // Whether the lesson's book can be read; a damaged or missing one is told (it can
    // be neither learned nor edited).
    bool readableBook(const QString& book);
    int message(const QString& text, int buttons = 0);

    player::UserLessonCaller* m_CallingForm = nullptr;
    UserLessonIndex m_Index;
};

class LrcOptionForm : public QDialog {
    Q_OBJECT
public:
    explicit LrcOptionForm(QWidget* parent = nullptr);
    void SetCallingForm(UserLessonForm* form) { m_CallingForm = form; }

    QRadioButton* rbNoChinese = nullptr;
    QRadioButton* rbChineseSameLine = nullptr;
    QRadioButton* rbChineseTwoLine = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;

public slots:
    void btOk_Click();

private:
    UserLessonForm* m_CallingForm = nullptr;
};

// The address behind the resource links (a setting, empty by default: the link is disabled).
QString resourcePageAddress();
// The link label to that page, disabled while the address is empty.
QLabel* linkLabel(const QString& caption, QWidget* parent);

}  // namespace userlesson
