// The runner's commands that play the host application on the USB link: system-exclusive
// commands by name and fields (or raw bytes), the file transfer with its chunks and the preset
// commands; the program started with "start rackzantrel" answers them.
#pragma once

namespace UC {
namespace Board {

class CScriptRunner;
class CSimBoard;

void AddHostCommands(CScriptRunner& ioRunner, CSimBoard& ioBoard);

}  // namespace Board
}  // namespace UC
