// cvnvtr3: the main program of the suite.
#include "lesson/lesson_registration.h"
#include "player/playfileexform.h"
#include "startup/startup.h"

int main(int argc, char** argv) {
    lesson::registerLessonPlayer();
    vtrmain::setMainWindowFactory([]() -> MainWindow* { return new PlayFileExForm; });
    return vtrmain::Main(argc, argv);
}
