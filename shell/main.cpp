// cvnvtr3: the main program of the suite.
#include "lesson/lesson_registration.h"
#include "lesson/video/video_registration.h"
#include "player/playfileexform.h"
#include "startup/startup.h"

int main(int argc, char** argv) {
    lesson::registerLessonPlayer();
    lesson::video::registerVideoPlayer();
    vtrmain::setMainWindowFactory([]() -> MainWindow* { return new PlayFileExForm; });
    return vtrmain::Main(argc, argv);
}
