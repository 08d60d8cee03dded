// What the demo player asks of the preset manager and the parameter model; the player's tables
// are tested over a fake of it.
#pragma once

#include <cstdint>

namespace UC {

struct MidiCCEntry;
class UIParameter;

class DemoPlayerPresets
{
public:
    virtual ~DemoPlayerPresets() = default;

    virtual int32_t GetCurrentPresetNumber();
    virtual void LoadMulti(int32_t inNumber);
    virtual void LoadPreset(int32_t inNumber);
    // The preset manager's loading flag, cleared on the IO thread when the DSPs report the load done.
    virtual bool IsLoading();
    virtual uint32_t GetSlotsForMidiEvent(int32_t inChannel, int32_t inStatus, int32_t inFirstData);
    virtual uint32_t GetSlotsOfZone(int32_t inZone);
    // Header records of the header tables; null outside them.
    virtual const uint8_t* GetProgramInfo(int32_t inNumber);
    virtual const uint8_t* GetMultiInfo(int32_t inNumber);
    // The ZonesConfigPresetChunk words of the current multi.
    virtual const int16_t* GetZonesChunk();
    // The entry of a CC 1..127 in the MIDI mapping of program slot 1..4; null for none.
    virtual const MidiCCEntry* GetCCEntry(int32_t inSlot, int32_t inCC);
    virtual int32_t GetModuleId(int32_t inLevel, int32_t inKind, int32_t inInstance);
    // IO thread: the parameter of a module of program slot 1..4; null when there is none.
    virtual UIParameter* GetParameter(int32_t inSlot, int32_t inModuleId, int32_t inIndex);
};

}  // namespace UC
