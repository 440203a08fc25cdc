// cvnvtr3: the main program of the suite.
#include "player/playfileexform.h"
#include "startup/startup.h"

int main(int argc, char** argv) {
    vtrmain::setMainWindowFactory([]() -> MainWindow* { return new PlayFileExForm; });
    return vtrmain::Main(argc, argv);
}
