// cvnvtr3: the main program of the suite.
#include "lesson/lesson_registration.h"
#include "lesson/video/video_registration.h"
#include "player/main/playfileexform.h"
#include "shell/startup/startup.h"
#include "userlesson/userlesson_windows.h"

// Registers the lesson, video and user-lesson windows and the main window's factory before
// vtrmain::Main takes control; its result becomes the exit code.
int main(int argc, char** argv) {
    lesson::registerLessonPlayer();
    lesson::video::registerVideoPlayer();
    userlesson::registerUserLessonWindows();
    vtrmain::setMainWindowFactory([]() -> MainWindow* { return new PlayFileExForm; });
    return vtrmain::Main(argc, argv);
}
