// The program slots and the preset folders of the fuzz targets.
#include "tests/Fuzz/FuzzPrograms.h"

#include <cstring>
#include <filesystem>

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "LowLevel/ThreadOwnership.h"
#include "tests/Fuzz/FuzzRoot.h"
#include "tests/Support/IOCycleBoard.h"

namespace UC {
namespace Fuzz {

// Sets up the state the program targets share once per process, and empties it again between
// inputs. PreparePrograms installs the recorder returned here as the DSP link, and EmptyPrograms
// clears what that same object has gathered, so both must go through this one static.
DspMessageRecorder& DspRecorder()
{
    static DspMessageRecorder sRecorder;
    return sRecorder;
}

void PreparePrograms()
{
    // The initialiser of a static local runs on the first call only, so later calls cost nothing
    // and change nothing.
    static const bool sPrepared = [] {
        std::error_code error;
        for (const char* folder : {"/mnt/DataFiles/Programs", "/mnt/DataFiles/Multis", "/mnt/DataFiles/MidiMappings"})
            std::filesystem::create_directories(FuzzRoot() + folder, error);
        // The EEPROM records (the UID counter, the reboot mode) go to the scripted driver.
        CGlobalSettings::SetLowLevelIOMgr(TestSupport::IOCycleBoard::Instance().lowLevel.get());
        SetThreadAssertionsEnabled(false);
        SetDspLinkSender(&DspRecorder());
        CGlobalSettings::mLoadDone = 1;
        return true;
    }();
    (void)sPrepared;
}

void EmptyPrograms()
{
    for (int32_t slot = 1; slot <= 4; ++slot) {
        CProgramPreset& program = *CPresetManager::GetProgram(slot);
        // An id without a record gives null and is skipped. The room counts 16-bit words, hence
        // the doubling: a room of 10 clears 20 bytes.
        for (int32_t id = 0; id < MAX_MODULE_ID; ++id)
            if (int16_t* record = program.GetModule(id))
                std::memset(record, 0, 2 * static_cast<size_t>(CProgramPreset::GetModuleRoom(id)));
        program.GetModuleDspBlocks().Clear();
    }
    std::memset(&CPresetManager::GetCurrentMulti(), 0, sizeof(CurrentMultiRecord));
    DspRecorder().mSent.clear();
}

}  // namespace Fuzz
}  // namespace UC
