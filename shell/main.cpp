// cvnvtr3: the main program of the suite.
#include "startup/startup.h"

int main(int argc, char** argv) {
    return vtrmain::Main(argc, argv);
}
