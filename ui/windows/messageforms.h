// The shell's notice windows: the skinned notice MySimpleMsgForm, the news
// viewer AdvForm and the media-player hint MPlayerVersionForm.
#pragma once

#include <QDialog>
#include <QStringList>

#include "ui/windows/skinneddialog.h"

class QLabel;

class MySimpleMsgForm : public SkinnedDialog {
    Q_OBJECT
public:
    explicit MySimpleMsgForm(QWidget* parent = nullptr);
public slots:
    void btOk_click() { close(); }
};

class AdvForm : public SkinnedDialog {
    Q_OBJECT
public:
    // newCount: how many of the file's last messages are new.
    AdvForm(const QString& newsFile, int newCount, QWidget* parent = nullptr);

    bool LoadTips(const QString& newsFile);
    int currentLine() const { return current_; }  // 1-based line of the list
    QString messageText() const;
    QString linkText() const;
    bool linkShown() const;
    QString countText() const;

public slots:
    void btOk_click() { close(); }
    void btPrevTip_click();
    void btNextTip_click();
    void lbLink_click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void DisplayCurrentTip();

    QStringList lines_;
    int newCount_ = 0;
    int first_ = 0, last_ = 0, current_ = 0;
    bool loaded_ = false;
    QLabel* lbNewMsg_;
    QLabel* lblTipText_;
    QLabel* lbToLink_;
    QLabel* lbLink_;
};

class MPlayerVersionForm : public QDialog {
    Q_OBJECT
public:
    explicit MPlayerVersionForm(QWidget* parent = nullptr);
};

// The media-player download page: a setting, empty by default (then the link stays inactive).
QString mediaPlayerDownloadPage();
