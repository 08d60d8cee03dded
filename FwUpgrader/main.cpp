// The power-up updater on the board.
#include "FwUpgrader/FWUdtMain.h"

int main(int argc, char** argv)
{
    return UC::FWUdtMain(argc, argv);
}
