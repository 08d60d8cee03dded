// The built-in session of the runner: the instrument boots.
#include "Board/Runner/DemoScript.h"

namespace UC {
namespace Board {

const char* const kBootScript = R"(# rackzantrel boots on the simulated board (desktop model)
at 0    library
at 0    insmod MainIODriver
at 0    insmod Eeprom
at 0    insmod UsbLinkWatch
at 0    insmod PanelLight
at 0    start rackzantrel
at 2000 screenshot rzboard-boot.png
at 2000 end
)";

}  // namespace Board
}  // namespace UC
