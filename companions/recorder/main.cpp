// cvnrecorder: the suite's tape recorder.
#include "module1.h"

int main(int argc, char** argv) {
    return recorder::Main(argc, argv);
}
