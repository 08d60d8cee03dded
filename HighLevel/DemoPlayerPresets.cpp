// The demo player's view of the preset manager and the parameter model.
#include "HighLevel/DemoPlayerPresets.h"

#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/MidiMapping.h"
#include "HighLevel/UIParameter/UIParameterManager.h"

namespace UC {

int32_t DemoPlayerPresets::GetCurrentPresetNumber()
{
    return CPresetManager::sCurrentPresetNumber.load(std::memory_order_relaxed);
}

void DemoPlayerPresets::LoadMulti(int32_t inNumber)
{
    // A song's multi loads after the load in progress (the return of a stopped song to the preset
    // before it), not as a pending preset whose load would stop the song once it plays.
    CPresetManager::WaitForLoadEnd();
    CPresetManager::LoadMulti(inNumber);
}

void DemoPlayerPresets::LoadPreset(int32_t inNumber)
{
    CPresetManager::LoadPreset(inNumber);
}

bool DemoPlayerPresets::IsLoading()
{
    return CPresetManager::sLoadInProgress.load() != 0;
}

uint32_t DemoPlayerPresets::GetSlotsForMidiEvent(int32_t inChannel, int32_t inStatus, int32_t inFirstData)
{
    return CPresetManager::GetSlotsForMidiEvent(inChannel, inStatus, inFirstData, false);
}

uint32_t DemoPlayerPresets::GetSlotsOfZone(int32_t inZone)
{
    return CPresetManager::GetSlotsOfZone(inZone);
}

const uint8_t* DemoPlayerPresets::GetProgramInfo(int32_t inNumber)
{
    return CPresetManager::GetProgramInfo(inNumber);
}

const uint8_t* DemoPlayerPresets::GetMultiInfo(int32_t inNumber)
{
    return CPresetManager::GetMultiInfo(inNumber);
}

const int16_t* DemoPlayerPresets::GetZonesChunk()
{
    return CPresetManager::GetCurrentMulti().mZonesChunk;
}

const MidiCCEntry* DemoPlayerPresets::GetCCEntry(int32_t inSlot, int32_t inCC)
{
    CProgramPreset* program = CPresetManager::GetProgram(inSlot);
    return program != nullptr ? CCEntry(program->GetMidiMapping(), inCC) : nullptr;
}

int32_t DemoPlayerPresets::GetModuleId(int32_t inLevel, int32_t inKind, int32_t inInstance)
{
    return CPresetManager::GetModuleId(inLevel, inKind, inInstance);
}

UIParameter* DemoPlayerPresets::GetParameter(int32_t inSlot, int32_t inModuleId, int32_t inIndex)
{
    return UIParameterManager::GetInstance()->GetUIParameter(inSlot, inModuleId, inIndex);
}

}  // namespace UC
