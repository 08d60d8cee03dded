// The runner's commands that play the host application on the USB link: system-exclusive
// commands by name and fields (or raw bytes), the file transfer with its chunks, the preset
// commands, and the start of the main program's host-link part that answers them.
#pragma once

namespace UC {
namespace Board {

class CScriptRunner;
class CSimBoard;

void AddHostCommands(CScriptRunner& ioRunner, CSimBoard& ioBoard);

}  // namespace Board
}  // namespace UC
