// Entry of the main program: main() on the board, the runner's program start on the host.
#pragma once

namespace UC {

// The FPGA image names from the command line ("fpgaui=V", "fpgaau=V"), printed with the version.
void BuildFpgaImageNames(int inArgc, char** inArgv);
// The whole program; its exit status.
int RackZantrelMain(int inArgc, char** inArgv);

}  // namespace UC
