// Where the main window hands a medium on: the lesson player, the video player
// and the user-lesson windows implement these interfaces and register here at
// start-up, so the main window includes none of their headers. Until a window is
// registered the main window shows the medium itself (a lesson book in its own
// panes over the plain medium) or leaves the entry hidden.
#pragma once

#include <QString>

#include <functional>

namespace player {

// The lesson player as the main window's hand-off calls it, in this order:
// NotFormalLesson, OpenSndFile, OpenLessonEx, the player is shown and then the
// main window hides (so some window is always on screen), and the player's
// usage-tips timer starts.
class LessonPlayerWindow {
public:
    virtual ~LessonPlayerWindow() = default;
    virtual void NotFormalLesson(int chineseAvailable) = 0;
    virtual int OpenSndFile(const QString& sound) = 0;
    virtual void OpenLessonEx(const QString& book, int lessonNo, int regenerate, int fillBlankStyle,
                              int onlyMarked) = 0;
    // False when the player is not shown (its medium did not open): the main window stays.
    virtual bool showPlayer() = 0;
    virtual void startTimerHint() = 0;
};

// The video-subtitle player: SetPlayingUserLesson (a user lesson) or
// NotFormalLesson, OpenSndFile, OpenLessonEx; the player is shown and the main
// window hides; the player is rewound to 1000 ms and starts playing.
class VideoPlayerWindow {
public:
    virtual ~VideoPlayerWindow() = default;
    virtual void SetPlayingUserLesson() = 0;
    virtual void NotFormalLesson(int chineseAvailable) = 0;
    virtual int OpenSndFile(const QString& video) = 0;
    virtual void OpenLessonEx(const QString& book, int lessonNo, int regenerate, int fillBlankStyle,
                              int onlyMarked) = 0;
    virtual bool showPlayer() = 0;
    virtual void Rewind() = 0;
    virtual void btPlay_Click() = 0;
};

// What the user-lesson windows call back on the main window.
class UserLessonCaller {
public:
    virtual ~UserLessonCaller() = default;
    virtual void ToPlayLesson(const QString& sound, const QString& book, int chineseAvailable) = 0;
    virtual void ToPlayVideoSrt(int playingUserLesson, const QString& video, const QString& book,
                                int chineseAvailable) = 0;
    virtual void HandEditLesson(const QString& mp3, const QString& text, const QString& book) = 0;
    virtual void ToEditLesson(const QString& book, const QString& sound) = 0;
    // Hides the main window while another window has the medium (once that window shows).
    virtual void hideForHandOff() = 0;
};

// The user-lesson windows: the lesson list, the MP3+LRC import, the article
// import (modal, calling back on caller), the line editor and the alignment
// editor (shown while the main window is hidden).
class UserLessonWindows {
public:
    virtual ~UserLessonWindows() = default;
    virtual void showLessonList(UserLessonCaller& caller) = 0;
    virtual void showMp3LrcImport() = 0;
    virtual void showArticleImport(UserLessonCaller& caller) = 0;
    virtual void showLineEditor(UserLessonCaller& caller, const QString& lineFile,
                                const QString& targetLineFile, const QString& mp3, const QString& book) = 0;
    virtual void showLessonEditor(UserLessonCaller& caller, const QString& book, const QString& sound) = 0;
};

struct HandOffs {
    // Each loads its window (made on first use) and gives it; null while none is registered.
    std::function<LessonPlayerWindow*()> lessonPlayer;
    std::function<VideoPlayerWindow*()> videoPlayer;
    UserLessonWindows* userLessons = nullptr;
    // Set by the main window: a window that had the medium calls it when it unloads.
    std::function<void()> showMainWindow;

    bool hasUserLessons() const { return userLessons != nullptr; }
};

// The process's one registry.
HandOffs& handOffs();

}  // namespace player
