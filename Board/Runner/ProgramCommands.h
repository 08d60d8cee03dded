// The runner's commands for the programs: the library a fresh root needs to boot, and the start
// of a program in a child process on the same root and board state.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace UC {
namespace Board {

class CScriptRunner;
class CSimBoard;

// What the runner knows of the program it starts.
struct ProgramHooks
{
    std::string name;
    std::function<int(int inArgc, char** inArgv)> entry;
    // The start-up state the program is in (0 to 13).
    std::function<int()> startUpState;
    // Asks the program to play demo song 0..6 (-1 stops it).
    std::function<void(int inSong)> demoSong;
    // Asks the program to load preset 0..1255, as its start-up does.
    std::function<void(int inPreset)> loadPreset;
    // One line on what the program has loaded, for the end of the script.
    std::function<std::string()> summary;
    // The library's own files in the order they are written: the absolute path, and the bytes as they
    // follow from what lies under the root by then.
    using LibraryFile = std::pair<std::string, std::function<std::string(const std::string& inRoot)>>;
    std::vector<LibraryFile> libraryFiles;
};

// "library": the FPGA images the main program configures and the program's empty files. "start NAME [ARGUMENTS]": the program
// runs in a child that goes on with the script; the runner reports how it ended. The child
// prints the start-up states as they change and, at the end, the peers' traffic.
void AddProgramCommands(CScriptRunner& ioRunner, CSimBoard& ioBoard, ProgramHooks inHooks);

// "power on": the board's boot scripts: the updater's five modules, the updater in a child, its
// module commands applied to this kernel, then on status 1 the main program on the modules left,
// on 0 and 255 the console. "power off": ends a running updater (update mode ends only so).
void AddPowerCommands(CScriptRunner& ioRunner, CSimBoard& ioBoard, ProgramHooks inUpdater, ProgramHooks inMain);

// In a child whose program still runs at the end of the script: the peers' log, then the child
// ends without waiting for the program's threads. Returns at once elsewhere.
void EndProgramChild(CScriptRunner& ioRunner, CSimBoard& ioBoard);

}  // namespace Board
}  // namespace UC
