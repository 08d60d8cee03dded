// Entry of the main program.
#include "RackZantrel_specific/RackZantrelMain.h"

namespace UC {

int RackZantrelMain(int inArgc, char** inArgv)
{
    (void)inArgc;
    (void)inArgv;
    return 0;
}

}  // namespace UC
