// One program slot in memory: its module records, found by module id, and their DSP parameter blocks.
#pragma once

#include <cstdint>

#include "Generated/KALVEX/ModuleDspBlocks.h"
#include "Generated/KALVEX/ModuleKind.h"

namespace UC {

class CProgramPreset
{
public:
    static constexpr int32_t kEffectSlotCount = 3;
    static constexpr int32_t kEffectKindByte = 23;     // the loaded effect's kind, in the slot record's file bytes
    static constexpr int32_t kModuleAreaWords = 1773;  // every record once, checked against the record rooms

    // Slot index 0..3 is program slot 1..4.
    explicit CProgramPreset(int32_t inSlotIndex);
    CProgramPreset(const CProgramPreset&) = delete;
    CProgramPreset& operator=(const CProgramPreset&) = delete;

    uint8_t GetSlot() const { return mSlot; }
    void SetSlot(uint8_t inSlot) { mSlot = inSlot; }

    // The record of a module id and its size word; null (and size 0) for ids without a record.
    int16_t* GetModule(int32_t inModuleId, int32_t* outSize = nullptr) const;
    // The words the record of a module id has room for; 0 for ids without a record.
    static int32_t GetModuleRoom(int32_t inModuleId);
    // Word n of a module's record; null beyond the record's room.
    int16_t* GetModuleWordPtr(int32_t inModuleId, int32_t inWord) const;
    void SetModuleWord(int32_t inModuleId, int32_t inWord, int16_t inValue);
    // Word 3, or -1 when the id has no record.
    int16_t GetModuleType(int32_t inModuleId) const;

    int16_t* GetMacroRecord() const { return GetModule(65); }
    int16_t* GetEffectRecord(int32_t inSlot) const;
    // Byte 23 of the effect slot's record; -1 for a slot other than 0..2.
    int32_t GetEffectKind(int32_t inSlot) const;

    ModuleDspBlocks& GetModuleDspBlocks() { return mModuleDspBlocks; }
    const ModuleDspBlocks& GetModuleDspBlocks() const { return mModuleDspBlocks; }

    void BuildModuleTable();

private:
    uint8_t mSlot;
    int16_t mModuleArea[kModuleAreaWords];
    ModuleDspBlocks mModuleDspBlocks;
    int16_t mArpeggioRecord[14];
    int16_t* mModuleTable[MAX_MODULE_ID];
};

}  // namespace UC
