// cvnreviewer: the listening reviewer of the excerpts taken in the players.
#include "mainbas.h"

int main(int argc, char** argv) {
    return reviewer::Main(argc, argv);
}
