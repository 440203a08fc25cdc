// The hidden holder of the player windows' pop-up menus; it is loaded before
// any window shows and unloaded with the main window. Each item runs a
// procedure of the window last given to SetCallingForm, from that window's
// procedure table (the item's data names the procedure).
#pragma once

#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

class MenuForm : public QWidget {
public:
    explicit MenuForm(QWidget* parent = nullptr);

    void SetCallingForm(QObject* form) { callingForm_ = form; }
    QObject* callingForm() const { return callingForm_; }
    // What a recent-file item opens (the main window, which fills the items, sets it).
    void setRecentFileOpener(std::function<void(const QString& file, int index)> opener) {
        openRecentFile_ = std::move(opener);
    }
    // The user-lesson items show once a user-lesson window is registered.
    void setUserLessonItemsVisible(bool visible);

    // The file menu "文件".
    QMenu* muFile = nullptr;
    QAction* muOpenSndFile = nullptr;
    QAction* muOpenVideo = nullptr;
    QAction* muOpenLesson = nullptr;
    QMenu* muRecentAll = nullptr;
    std::array<QAction*, 6> muRecent{};
    QAction* muImportMp3Lrc = nullptr;
    QAction* muMakeLesson = nullptr;
    QAction* muReview = nullptr;
    // The sentence menu "断句" (main window); the save item is enabled while
    // breaks or bookmarks have unsaved changes.
    QMenu* muSentence = nullptr;
    QAction* muAutoSentence = nullptr;
    QAction* muClearAllSentence = nullptr;
    QAction* muSentenceList = nullptr;
    QAction* muMergeForward = nullptr;
    QAction* muMergeBackward = nullptr;
    QAction* muPutBookmark = nullptr;
    QAction* muManageBookmark = nullptr;
    QAction* muSaveSentence = nullptr;
    // The tools menu "其他功能" of the three player windows.
    QMenu* muTools = nullptr;
    QAction* muSearch = nullptr;
    QAction* muLarger = nullptr;
    QAction* muSmaller = nullptr;
    QAction* muZoomFont = nullptr;
    QAction* muPrint = nullptr;
    QAction* muSettings = nullptr;
    // Never popped: the lesson and video players read whether muSpeed[0] is enabled.
    QMenu* muSetSpeed = nullptr;
    std::array<QAction*, 4> muSpeed{};
    // Never popped: "回想原文".
    QMenu* muThinkMode = nullptr;

    // Starts the listening reviewer beside the program; a message says so when it is missing.
    static bool startReviewer();

private:
    // Runs the calling window's procedure of that name from its procedure table.
    void call(const char* procedure);
    QPointer<QObject> callingForm_;
    std::function<void(const QString&, int)> openRecentFile_;
};

namespace vtrmain {
inline QPointer<MenuForm> g_menuForm;
void loadMenuForm();
void unloadMenuForm();
}  // namespace vtrmain
