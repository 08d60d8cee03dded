// Entry of the power-up updater: main() on the board, the runner's program start on the host.
#pragma once

namespace UC {
int FWUdtMain(int inArgc, char** inArgv);
}
