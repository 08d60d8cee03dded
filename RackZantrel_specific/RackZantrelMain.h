// Entry of the main program: main() on the board, the runner's program start on the host.
#pragma once

namespace UC {
int RackZantrelMain(int inArgc, char** inArgv);
}
