// The outside programs that the firmware starts and the simulated board performs itself:
// "/mnt/Bin/minigzip" (gzip through zlib), "/bin/ls" and the hand-over to "/mnt/Bin/copier".
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace UC {
namespace Board {
namespace BoardPrograms {

// Where the copier's acknowledgement goes: the bytes it writes to the USB controller.
using LineWriter = std::function<void(const std::vector<uint8_t>& inBytes)>;

void Install(LineWriter inUsbLine);
void Uninstall();

// "minigzip -o IN OUT": IN (gzip) unpacked into OUT; 0, or 1 when IN is no gzip file or OUT
// cannot be written. "minigzip IN OUT" packs.
int Minigzip(const std::vector<std::string>& inArgv);
// Whether this build of the board has zlib (the ARM build has none): without it minigzip fails.
bool HasGzip();
// Packs a file of the machine running the board (not a firmware path) with gzip; false on failure.
bool GzipFile(const std::string& inFrom, const std::string& inTo);
// "ls -la [--] PATH": one line per entry, as ls prints it.
int List(const std::vector<std::string>& inArgv);
// "copier TARGET SOURCE": SOURCE installed whole as TARGET, then the acknowledgement file (or the
// error one when that failed) sent to the host; 0 (the process counts as replaced).
int Copier(const std::vector<std::string>& inArgv, const LineWriter& inUsbLine);

}  // namespace BoardPrograms
}  // namespace Board
}  // namespace UC
