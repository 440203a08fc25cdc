// The main window: the file player. Here it carries its load and unload
// contract, its message handlers and the start page; the player itself
// (waveform, sentences, repeating, recording) is built on this window.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

#include "platform/ui/skinnedwindow.h"
#include "windows/playerwindow.h"

class CInterface;
class CLinkGroup;
class CaptionBar;
class QLabel;
class QDragEnterEvent;
class QDropEvent;
namespace platform::web {
class WebPane;
}

class PlayFileExForm : public platform::ui::SkinnedWindow, public PlayerWindowProcedures {
    Q_OBJECT
public:
    explicit PlayFileExForm(QWidget* parent = nullptr);
    ~PlayFileExForm() override;

    // The player state the shell reads.
    int g_nFileType = 0;  // 0 while no medium is open

    void HandleFormPos(int hasScript, int minimise, int showWebPanel);
    void LoadCommandlineFile();
    void OpenDroppedFile(const QString& path);
    int MakeNewwordNote() override;
    int NotebookFormUnload(int left, int top) override;
    int ShowWordSrc(int bookSentenceNo) override;
    int SaveWordMean() override;

    // Opening a medium; the player replaces these with the real open.
    void BrowseSndFile(const QString& path);
    void BrowseVideoFile(const QString& path);

    // What the window was asked to open, and the last word from the dictionary (tests).
    const QStringList& requestedFiles() const { return requestedFiles_; }
    QString lastSavedWord() const { return lastSavedWord_; }
    int newwordNoteCount() const { return newwordNotes_; }
    QString statusText() const;
    platform::web::WebPane* startPane() const { return startPane_; }
    // The start page, once shown (local file or the maker's page).
    void showStartPage();

public slots:
    void btOpen_click();
    void btPlay_click();
    void btPause_click();
    void btStop_click();
    void btRepeat_click();
    void btRecord_click();
    void btNotebook_click();
    void btOptions_click();
    void btHelp_click();
    void btTips_click();
    void btWinMin_click();
    void btWinMax_click();
    void btWinNormal_click();
    void btWinClose_click();

protected:
    platform::ui::MessageResult handleMessage(unsigned message, platform::ui::MessageParam wParam,
                                              platform::ui::MessageParam lParam) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildControls();
    void setStatus(const QString& text);
    void unload();

    std::unique_ptr<CInterface> skin_;
    std::unique_ptr<CLinkGroup> links_;
    CaptionBar* caption_ = nullptr;
    QWidget* toolbar_ = nullptr;
    platform::web::WebPane* startPane_ = nullptr;
    QLabel* status_ = nullptr;
    QWidget* statusBar_ = nullptr;
    QStringList requestedFiles_;
    QString lastSavedWord_;
    int newwordNotes_ = 0;
    bool wndProcInstalled_ = false;
    bool notebookOpen_ = false;
    bool unloaded_ = false;
};
