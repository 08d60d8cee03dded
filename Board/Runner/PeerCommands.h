// The runner's commands for the devices on the SoC's pins: the USB cable, the audio FPGA and
// the DSPs behind it, the backlight and the EEPROM image.
#pragma once

namespace UC {
namespace Board {

class CScriptRunner;
class CSimBoard;

void AddPeerCommands(CScriptRunner& ioRunner, CSimBoard& ioBoard);

}  // namespace Board
}  // namespace UC
