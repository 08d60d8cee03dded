// The multi's block: per program slot its valid and mute nibbles, priority, polyphony, control channel, pattern,
// transpose and mix level.
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ConversionCurves.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/MultiZonesConversions.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterFields.h"

namespace UC {
namespace ParametersHelpers {
namespace {

using namespace ParameterFields;

constexpr int32_t kSlotCount = 4;
constexpr int32_t kFirstSlotParameter = 4;
constexpr int32_t kSlotParameterStride = 9;
constexpr int32_t kFirstSlotWord = 2;
constexpr int32_t kSlotWordStride = 5;

// Offsets inside a slot: of its parameters, and of its words from its first block word (which, like the next,
// is not written).
constexpr int32_t kCtrlMidiChan = 8;
constexpr int32_t kControlWord = 2;
constexpr int32_t kPatternWord = 3;
constexpr int32_t kChannelBit = 24;

constexpr int32_t kUnitSlot = 8;
constexpr int32_t kUnitMute = 9;

// In the order the whole block packs them. The slot's valid flag and process order go only with the whole
// block, valid alone.
constexpr ParameterRow kSlotRows[] = {
    BitField(0, kControlWord, 0, 4, nullptr, kUnitUntouched, RulePath::kWholeModule),  // valid
    {4, 4, &UnitWord, &WordDisplay, kUnitSlot},                                        // MixLevel
    BitField(2, kControlWord, 8, 8, &StoredValueDisplay, kUnitSlot),                        // Priority
    BitField(3, kControlWord, 16, 8, &StoredValueDisplay, kUnitSlot),                       // Polyphony
    BitField(6, kControlWord, 4, 4, &StoredValueDisplay, kUnitMute),                        // Muted
    BitField(kCtrlMidiChan, kControlWord, kChannelBit, 4, &StoredValueDisplay, kUnitSlot),  // CtrlMidiChan
    BitField(5, kPatternWord, 8, 8, &StoredValueDisplay, kUnitSlot),                        // Transpose
    BitField(7, kPatternWord, 0, 8, &StoredValueDisplay, kUnitSlot),                        // Pattern
};

}  // namespace

void MultiSlotPack(ModuleDspBlock inSlotBlock, const ConversionRecord& inRecord, int32_t inFirstParameter, int32_t)
{
    const GroupBase base{inFirstParameter, 0};
    WriteParameterRows(kSlotRows, inRecord, inSlotBlock, base);
    // The whole block sends the control channel less one; a change alone sends it as it is.
    const int32_t channel = inRecord.Word(inFirstParameter + kCtrlMidiChan);
    inSlotBlock.SetBits(kControlWord, kChannelBit, 4, static_cast<uint32_t>(channel - 1));
}

void MultiSlotsToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock)
{
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
        MultiSlotPack(ioBlock.FromWord(kFirstSlotWord + kSlotWordStride * slot), inRecord,
                      kFirstSlotParameter + kSlotParameterStride * slot, slot);
}

void MultiParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                         ModuleDspBlock ioBlock)
{
    int32_t slot = 0;
    int32_t offset = 0;
    if (!SplitGroups(inParameterIndex, kFirstSlotParameter, kSlotParameterStride, kSlotCount, slot, offset))
        return;
    const GroupBase base{kFirstSlotParameter + kSlotParameterStride * slot, kFirstSlotWord + kSlotWordStride * slot};
    ConvertParameterRow(kSlotRows, inValue, inParameterIndex, ioResult, ioBlock, base);
}

}  // namespace ParametersHelpers
}  // namespace UC
