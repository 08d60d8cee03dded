// The runner's commands for the peers on the serial lines and behind the FPGA: panel control
// words, MIDI and system-exclusive bytes from the host through the USB controller, keys of the
// keyboard card, and what the instrument sent to the host and to the panel's LEDs.
#pragma once

namespace UC {
namespace Board {

class CScriptRunner;
class CSimBoard;

// Also prints each message that reaches the USB controller from the instrument.
void AddSerialPeerCommands(CScriptRunner& ioRunner, CSimBoard& ioBoard);

}  // namespace Board
}  // namespace UC
