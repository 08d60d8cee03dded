// The effect slot's block: a second descriptor at words 5..6 and the placed effect's words from word 7 on.
#include "ZantrelLibAudioV2/Common/ParametersHelpers/EffectSlotConversions.h"

#include <cstdio>

#include "Generated/KALVEX/ModulesConf.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ConversionCurves.h"

namespace UC {
namespace ParametersHelpers {
namespace {

constexpr int32_t kEffectKindRecordByte = 23;  // byte 3 of the effect chunk's header
constexpr int32_t kBypassParameter = 7;
constexpr int32_t kLevelParameter = 9;
constexpr uint8_t kInnerLevel = 3;  // the level of an effect inside its slot
constexpr int32_t kUnitBypass = 9;
constexpr int32_t kUnitLevel = 11;

}  // namespace

bool ConvertsInEffectSlot(int32_t inKind, const ModuleDspBlock& inTail)
{
    return HasConversionEntry(inKind) && inKind != KIND_EFFECT &&
           ModulesConf::GetModuleBlockSize(static_cast<ModuleKind>(inKind)) <= inTail.Size();
}

void EffectModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock,
                       const ModuleToDspConversionTable& inTable)
{
    const uint8_t effectKind = inRecord.Byte(kEffectKindRecordByte);
    // The effect's own descriptor, block bytes 20..27.
    ioBlock.SetByte(22, effectKind);
    ioBlock.SetByte(21, static_cast<uint8_t>((ioBlock.Byte(1) & 0xF0) | (ioBlock.Byte(21) & 0x0F)));
    ioBlock.SetByte(25, kInnerLevel);
    ioBlock.SetByte(26, ioBlock.Byte(6));
    ioBlock.SetByte(27, ioBlock.Byte(7));
    ioBlock.SetByte(8, effectKind);
    ioBlock.SetByte(9, static_cast<uint8_t>(inRecord.Word(kBypassParameter)));
    ioBlock.SetByte(10, static_cast<uint8_t>(ioBlock.Byte(21) >> 4));
    ioBlock.SetSingle(3, ScaleParameterValue(inRecord.Word(kLevelParameter)));
    ioBlock.SetByte(4, static_cast<uint8_t>((ioBlock.Byte(4) & 1) | 2));
    const ModuleDspBlock tail = ioBlock.FromWord(kEffectBlockWord);
    // A kind from the record that is no effect of this slot would write past the tail: none of it is converted.
    if (!ConvertsInEffectSlot(effectKind, tail)) {
        std::printf("EffectModuleToDsp: kind %d does not fit the effect slot, not converted\n", effectKind);
        return;
    }
    ModuleToDsp(inTable, effectKind, inRecord.FromWord(kEffectChunkWord), tail);
}

void EffectParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                          ModuleDspBlock ioBlock)
{
    if (inParameterIndex == kBypassParameter) {
        ioBlock.SetByte(9, static_cast<uint8_t>(inValue));
        ioResult.ReportWord(ioBlock, 2);
        ioResult.SetDisplay(SoftSingle::FromInt(inValue), kUnitBypass);
    } else if (inParameterIndex == kLevelParameter) {
        ioBlock.SetSingle(3, ScaleParameterValue(inValue));
        ioResult.ReportWord(ioBlock, 3);
        ioResult.SetDisplay(SoftSingle::FromInt(inValue), kUnitLevel);
    } else if (inParameterIndex >= kEffectParameterShift) {
        const uint8_t effectKind = ioBlock.Byte(8);
        const ModuleDspBlock tail = ioBlock.FromWord(kEffectBlockWord);
        if (!ConvertsInEffectSlot(effectKind, tail))
            return;
        ParameterToDsp(effectKind, inValue, inParameterIndex - kEffectParameterShift, ioResult, tail);
        for (uint8_t& index : ioResult.mWordIndexes)
            index = static_cast<uint8_t>(index != 0 ? index + kEffectBlockWord : 0);
    }
}

}  // namespace ParametersHelpers
}  // namespace UC
