// The main program on the board.
#include "RackZantrel_specific/RackZantrelMain.h"

int main(int argc, char** argv)
{
    return UC::RackZantrelMain(argc, argv);
}
