// The dialogs that make user lessons: an MP3 with its LRC file (a finished lesson
// with times), an MP3 with an article (handed to the main window, which breaks
// it into lines), and the line editor that makes the book and opens the editor.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace player {
class UserLessonCaller;
}

namespace userlesson {

// What both new-lesson dialogs share: the MP3 box, the second file's box (LRC or
// text), the lesson name, the browse buttons and the checks before OK.
class NewLessonDialog : public QDialog {
    Q_OBJECT
public:
    QLineEdit* teMp3File = nullptr;
    QPushButton* btBrowseMp3 = nullptr;
    QLineEdit* teSecondFile = nullptr;  // teLrcFile or teTxtFile
    QPushButton* btBrowseSecond = nullptr;
    QLineEdit* teBookName = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;

public slots:
    void btBrowseMp3_Click();
    void btBrowseSecond_Click();

protected:
    NewLessonDialog(QWidget* parent, const QString& title, const QString& secondLabel,
                    const QString& secondPreset);
    // The checks of both dialogs in order (messages shown); the lesson name when all pass.
    QString checkedLessonName();
    QVBoxLayout* body() const { return body_; }
    int message(const QString& text, bool yesNo = false);

private:
    QString secondPreset_;
    QVBoxLayout* body_ = nullptr;
};

class ImportMp3LrcForm : public NewLessonDialog {
    Q_OBJECT
public:
    explicit ImportMp3LrcForm(QWidget* parent = nullptr);

    QLineEdit* teLrcFile = nullptr;
    QCheckBox* ckHasChinese = nullptr;
    QRadioButton* rbChineseSameLine = nullptr;
    QRadioButton* rbChineseSingleLine = nullptr;
    QComboBox* cbAdjustStart = nullptr;
    QLineEdit* teStart = nullptr;
    QComboBox* cbAdjustEnd = nullptr;
    QLineEdit* teEnd = nullptr;
    QLabel* lbMp3Resource = nullptr;

public slots:
    void ckHasChinese_Click();
    void btOk_Click();
};

class ImportArticleForm : public NewLessonDialog {
    Q_OBJECT
public:
    explicit ImportArticleForm(QWidget* parent = nullptr);
    void SetCallingForm(player::UserLessonCaller* caller) { m_CallingForm = caller; }

    QLineEdit* teTxtFile = nullptr;

public slots:
    void btOk_Click();

private:
    player::UserLessonCaller* m_CallingForm = nullptr;
};

class AdjustArticleForm : public QDialog {
    Q_OBJECT
public:
    explicit AdjustArticleForm(QWidget* parent = nullptr);
    void SetCallingForm(player::UserLessonCaller* caller) { m_CallingForm = caller; }
    // Fills the edit box from the line file and keeps the MP3 and book paths; 1.
    int init(const QString& sSrcTxtFile, const QString& sDestTxtFile, const QString& sMp3File,
             const QString& sBookFile);

    QCheckBox* ckHasChinese = nullptr;
    QPlainTextEdit* teArticle = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;

public slots:
    void btOk_Click();

private:
    player::UserLessonCaller* m_CallingForm = nullptr;
    QString m_szMp3File;
    QString m_szBookFile;
};

// Where the line editor writes the lines it makes the book from.
inline constexpr const char* kEditedLineFile = "alltmpfile/tmpdestline.txt";

}  // namespace userlesson
