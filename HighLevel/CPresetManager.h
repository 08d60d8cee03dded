// The preset manager: the program slots, the current multi and the module identity and storage lookups.
#pragma once

#include <atomic>
#include <cstdint>

#include "Generated/KALVEX/ModuleKind.h"

namespace UC {

class CProgramPreset;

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
    // Command codes that address parameter storage.
    static constexpr int32_t kSetParameter = 12;
    static constexpr int32_t kSetConnectionAmount = 13;
    static constexpr int32_t kSetConnectionMapping = 14;
    static constexpr int32_t kSetConnectionPolarity = 44;

    // The program slot 1..4 pages, controllers and LEDs act on.
    static std::atomic<int32_t> sCurrentSlot;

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
};

}  // namespace UC
