// Conversions of the multi and keyboard zones: 10 ZonesConfig, 46 Multi.
#pragma once

#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParametersHelpers.h"

namespace UC {
namespace ParametersHelpers {

// The multi's block from its record: the four program slots. The multi's table entry does nothing; the preset
// manager calls this when it loads a multi.
void MultiSlotsToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock);
// One slot: inSlotBlock starts at the slot's first block word (2 + 5s), its parameters at inFirstParameter.
void MultiSlotPack(ModuleDspBlock inSlotBlock, const ConversionRecord& inRecord, int32_t inFirstParameter,
                   int32_t inSlot);
void MultiParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                         ModuleDspBlock ioBlock);

// The zones' block from its record; also the kind's table entry, which takes no conversion table.
void ZonesModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock,
                      const ModuleToDspConversionTable& inTable = ModuleToDspTable);
// One zone: inZoneBlock starts at the zone's first block word (10 + 4z), its parameters at inFirstParameter.
void ZonePack(ModuleDspBlock inZoneBlock, const ConversionRecord& inRecord, int32_t inFirstParameter, int32_t inZone);
void ZonesParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                         ModuleDspBlock ioBlock);

// This family's rows of the conversion tables.
inline constexpr ConversionRow kMultiZonesConversions[] = {
    {KIND_ZONESCONFIG, &ZonesModuleToDsp, &ZonesParameterToDsp},
    {KIND_MULTI, &NoModuleToDsp, &MultiParameterToDsp},
};

}  // namespace ParametersHelpers
}  // namespace UC
