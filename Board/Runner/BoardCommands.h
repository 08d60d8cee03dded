// The runner's commands for modules and device files.
#pragma once

namespace UC {
namespace Board {

class CScriptRunner;
class CSimBoard;

// Adds the commands to inRunner; their state lives until inRunner finishes.
void AddBoardCommands(CScriptRunner& ioRunner, CSimBoard& ioBoard);

}  // namespace Board
}  // namespace UC
