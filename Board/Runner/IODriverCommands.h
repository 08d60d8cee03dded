// The runner's commands for /proc/IODriver in place of the main program: a write record with
// one link's bytes, and the MIDI settings and zones of the keyboard processing.
#pragma once

namespace UC {
namespace Board {

class CScriptRunner;

void AddIODriverCommands(CScriptRunner& ioRunner);

}  // namespace Board
}  // namespace UC
