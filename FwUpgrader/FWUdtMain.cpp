// Entry of the power-up updater.
#include "FwUpgrader/FWUdtMain.h"

namespace UC {

int FWUdtMain(int inArgc, char** inArgv)
{
    (void)inArgc;
    (void)inArgv;
    return 0;
}

}  // namespace UC
