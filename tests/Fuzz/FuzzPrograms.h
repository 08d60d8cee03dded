// What the targets of the program model and the preset manager share: the slots emptied, the DSP
// link recorded, the thread checks off, and the folders of the preset files under the root.
#pragma once

#include <cstdint>

#include "tests/HighLevel/DspMessageRecorder.h"

namespace UC {
namespace Fuzz {

// Once per process: the root's preset folders, the recorder as the DSP link, the EEPROM on the
// scripted driver, loads allowed.
void PreparePrograms();
// Before each input: every slot's records and blocks zeroed, the current multi emptied, nothing recorded.
void EmptyPrograms();
DspMessageRecorder& DspRecorder();

}  // namespace Fuzz
}  // namespace UC
