// The bookmark dialogs of the main window: AddBookMarkForm names a bookmark at
// the tape head (at most 10 bytes in the ANSI code page as typed), BookMarkForm
// lists the medium's bookmarks to go to, preview, delete or delete all, and on
// exit puts the main window back where it was when the list opened.
#pragma once

#include "ui/windows/skinneddialog.h"

class QLineEdit;
class QListWidget;
class SentenceDialogHost;

class AddBookMarkForm : public SkinnedDialog {
    Q_OBJECT
public:
    // position: where the bookmark goes (kept as decimal text in the Tag).
    AddBookMarkForm(SentenceDialogHost& owner, int position);

    QLineEdit* teName = nullptr;

public slots:
    void btOk_click();
    void btCancel_Click() { close(); }

private:
    SentenceDialogHost& owner_;
};

class BookMarkForm : public SkinnedDialog {
    Q_OBJECT
public:
    explicit BookMarkForm(SentenceDialogHost& owner);

    // vcFillBookMarkList into the list: the number of lines (0 empties a block
    // whose bookmarks lie past the medium's end).
    int fillList();

    QListWidget* lsBookMark = nullptr;
    int m_nReturnPos = 0;

public slots:
    void btGoto_Click();
    void btPreview_Click();
    void btDelete_Click();
    void btDeleteAll_Click();
    void btExit_click();
    void btWinClose_click() { btExit_click(); }
    // A preview ended: the buttons and the list answer again.
    void EnableAllButtons();

private:
    void enablePreviewButtons(bool enabled);
    // The main window goes to the position: sentence, tape head, ruler and bars.
    void goTo(int position);

    SentenceDialogHost& owner_;
    int listHandle_ = 0;
};
