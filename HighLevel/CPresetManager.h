// The preset manager's state as the threads' loops use it: the current slot and preset, the pending
// preset, the load in progress and the external-control flag, with the entries of a load; the
// program slots and the current multi with the module identity and storage lookups. The loading
// itself comes with the preset storage.
#pragma once

#include <atomic>
#include <cstdint>

#include "Generated/KALVEX/ModuleKind.h"

namespace UC {

class CProgramPreset;
class LowLevelIOMgr;

// The current multi: MultiInfo, MultiPresetChunk and ZonesConfigPresetChunk back to back.
struct CurrentMultiRecord
{
    static constexpr int32_t kMultiChunkWords = 40;
    static constexpr int32_t kZonesChunkWords = 67;

    uint8_t mMultiInfo[102];
    int16_t mMultiChunk[kMultiChunkWords];
    int16_t mZonesChunk[kZonesChunkWords];
};
static_assert(sizeof(CurrentMultiRecord) == 316, "the current multi is 316 bytes");

class CPresetManager
{
public:
    static int GetCurrentSlot() { return sCurrentSlot.load(std::memory_order_relaxed); }
    static int GetPendingPresetNumber() { return sPendingPresetNumber.load(std::memory_order_relaxed); }
    static void SetPendingPresetNumber(int inNumber) { sPendingPresetNumber.store(inNumber, std::memory_order_relaxed); }
    static bool IsExternalControl() { return sExternalControl.load(std::memory_order_relaxed) != 0; }

    // UI thread: starts the load of a preset 0 to 1255 unless one is in progress (then the number
    // waits as the pending preset); the current preset number afterwards.
    static int LoadPreset(int inNumber, int inFlag = 1);
    // IO thread, on PRESET_LOADED: the load is finished.
    static void EndPresetLoad();
    // Posts the load-preset event of the first preset to the UI thread.
    static void LoadADefaultPreset();

    // Command codes that address parameter storage.
    static constexpr int32_t kSetParameter = 12;
    static constexpr int32_t kSetConnectionAmount = 13;
    static constexpr int32_t kSetConnectionMapping = 14;
    static constexpr int32_t kSetConnectionPolarity = 44;

    // The program of slot 1..4; null for any other slot.
    static CProgramPreset* GetProgram(int32_t inSlot);
    static CurrentMultiRecord& GetCurrentMulti();

    // Kind of a module; with inResolveEffects an effect slot answers the kind of the effect loaded in it.
    static ModuleKind GetModuleKind(int32_t inTarget, int32_t inModuleId, bool inResolveEffects);
    static int32_t GetModuleInstance(int32_t inModuleId);
    static int32_t GetModuleLevel(int32_t inModuleId);
    static int32_t GetModuleId(int32_t inLevel, ModuleKind inKind, int32_t inInstance);
    // The type word of a voice module of a program slot; 0 otherwise.
    static int16_t GetVoiceModuleType(int32_t inTarget, int32_t inModuleId);

    // Writes the 8-byte descriptor at the head of a module's DSP block and answers the kind written.
    static ModuleKind FillModuleDescriptor(int32_t inModuleId, int32_t inTarget, uint8_t* ioBlock);
    // A module's DSP parameter block and its size in bytes; null and 0 where it has none.
    static uint8_t* GetModuleDescriptor(int32_t inTarget, int32_t inModuleId);
    static int32_t GetModuleDescriptorSize(int32_t inTarget, int32_t inModuleId);

    // The 16-bit storage of one parameter, or null.
    static int16_t* GetParameterAddress(int32_t inCommand, int32_t inTarget, int32_t inModuleId, int32_t inParameter);
    // Whether a parameter is offered for assignment.
    static bool IsParameterEnabled(int32_t inTarget, int32_t inModuleId, int32_t inParameter);

    static int16_t* GetCurrentEncoderRecord();
    static int16_t* GetCurrentMacroRecord();

    static std::atomic<int32_t> sCurrentMode;
    static std::atomic<int32_t> sCurrentSlot;
    static std::atomic<int16_t> sCurrentPresetNumber;
    static std::atomic<int32_t> sPendingPresetNumber;
    static std::atomic<uint8_t> sLoadInProgress;
    static std::atomic<uint16_t> sExternalControl;
    static std::atomic<LowLevelIOMgr*> sLowLevelIOMgr;
};

}  // namespace UC
