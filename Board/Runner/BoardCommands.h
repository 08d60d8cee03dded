// The runner's commands for modules and device files: insmod, rmmod, open, close, ioctl, read
// (in a program thread of its own, so it may block), write, screenshot, print and end.
#pragma once

namespace UC {
namespace Board {

class CScriptRunner;
class CSimBoard;

// Adds the commands to inRunner; their state lives until inRunner finishes.
void AddBoardCommands(CScriptRunner& ioRunner, CSimBoard& ioBoard);

}  // namespace Board
}  // namespace UC
