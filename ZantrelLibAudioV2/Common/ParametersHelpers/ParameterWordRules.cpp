// The word rules of the effect and modulation conversions, and the rate and division steps they share.
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterWordRules.h"

namespace UC {
namespace ParametersHelpers {

uint32_t UnitWord(int16_t inStored)
{
    return ScaleParameterValue(inStored).Bits();
}

uint32_t IntegerWord(int16_t inStored)
{
    return static_cast<uint32_t>(static_cast<int32_t>(inStored));
}

uint32_t StoredFloatWord(int16_t inStored)
{
    return SoftSingle::FromInt(inStored).Bits();
}

SoftSingle WordDisplay(int16_t, uint32_t inWord)
{
    return SoftSingle::FromBits(inWord);
}

SoftSingle StoredValueDisplay(int16_t inStored, uint32_t)
{
    return SoftSingle::FromInt(inStored);
}

SoftSingle IntegerWordDisplay(int16_t, uint32_t inWord)
{
    return SoftSingle::FromInt(static_cast<int32_t>(inWord));
}

SoftSingle UnsignedWordDisplay(int16_t, uint32_t inWord)
{
    return SoftSingle::FromUintNearest(inWord);
}

void ApplyWholeModuleRules(const ParameterWordRule* inRules, size_t inCount, const ConversionRecord& inRecord,
                           ModuleDspBlock ioBlock)
{
    for (size_t i = 0; i < inCount; ++i) {
        const ParameterWordRule& rule = inRules[i];
        if (rule.mPath != RulePath::kOneParameter)
            ioBlock.SetWord(rule.mWord, rule.mWordOf(inRecord.Word(rule.mParameter)));
    }
}

bool ApplyParameterRules(const ParameterWordRule* inRules, size_t inCount, int16_t inValue, int32_t inParameter,
                         ParameterToDspResult& ioResult, ModuleDspBlock ioBlock)
{
    bool found = false;
    for (size_t i = 0; i < inCount; ++i) {
        const ParameterWordRule& rule = inRules[i];
        if (rule.mParameter != inParameter || rule.mPath == RulePath::kWholeModule)
            continue;
        found = true;
        const uint32_t word = rule.mWordOf(inValue);
        ioBlock.SetWord(rule.mWord, word);
        ioResult.ReportWord(ioBlock, rule.mWord);
        if (rule.mDisplayOf != nullptr)
            ioResult.SetDisplay(rule.mDisplayOf(inValue, word), rule.mUnit);
    }
    return found;
}


bool IsSingleSwitchOn(SoftSingle inWord)
{
    return (inWord.Bits() & 0x7FFFFFFFu) != 0;
}

void SetRateDisplay(ParameterToDspResult& ioResult, bool inSynced, SoftSingle inTempo, SoftSingle inFree,
                    int32_t inFreeUnit)
{
    if (inSynced)
        ioResult.SetDisplay(inTempo, kUnitTempo);
    else
        ioResult.SetDisplay(inFree, inFreeUnit);
}

void WriteRateAndTempoCode(ModuleDspBlock ioBlock, int32_t inRateWord, SoftSingle inUnit, const SoftSingle* inTable,
                           int inCount, TempoLadder inLadder)
{
    ioBlock.SetSingle(inRateWord + 1, TempoStepCode(inUnit, inLadder));
    ioBlock.SetSingle(inRateWord, InterpolateTable(inUnit, inTable, inCount));
}

void ReportRateAndTempoCode(ParameterToDspResult& ioResult, ModuleDspBlock ioBlock, int32_t inRateWord, bool inSynced)
{
    ioResult.ReportWord(ioBlock, inRateWord);
    ioResult.ReportWord(ioBlock, inRateWord + 1);
    SetRateDisplay(ioResult, inSynced, ioBlock.Single(inRateWord + 1), ioBlock.Single(inRateWord), kUnitHz);
}

SoftSingle DivisionOf(SoftSingle inX, SoftSingle inAtOrBelowZero, const DivisionStep* inSteps, size_t inCount,
                      SoftSingle inTop)
{
    if (inX.SignedBits() <= 0)
        return inAtOrBelowZero;
    for (size_t i = 0; i < inCount; ++i) {
        if (inX.SignedBits() < inSteps[i].mBelow.SignedBits())
            return inSteps[i].mDivision;
    }
    return inTop;
}

}  // namespace ParametersHelpers
}  // namespace UC
