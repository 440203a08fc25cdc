// Where the main window hands a medium on: the lesson player, the video player
// and the user-lesson windows register here at start-up, so the main window
// includes none of their headers. Until a window is registered the main window
// plays the medium itself (without the lesson) or leaves the entry hidden.
#pragma once

#include <QString>

#include <functional>

namespace player {

struct HandOffs {
    // ToPlayLesson's receiver: (sound, book, has-Chinese flag).
    std::function<void(const QString& sound, const QString& book, int chineseAvailable)> playLesson;
    // ToPlayVideoSrt's receiver: (user-lesson flag, video, book, has-Chinese flag).
    std::function<void(int userLesson, const QString& video, const QString& book, int chineseAvailable)>
        playVideoSrt;
    // The user-lesson entries of the file menu.
    std::function<void()> browseLesson;
    std::function<void()> browseMp3Lrc;
    std::function<void()> makeLesson;

    bool hasUserLessons() const { return browseLesson || browseMp3Lrc || makeLesson; }
};

// The process's one registry.
HandOffs& handOffs();

}  // namespace player
