// The ring modulators' blocks: the effect (kind 11) with its envelope, and the plain modulator (kind 13).
#include "ZantrelLibAudioV2/Common/ParametersHelpers/DistortionEqModConversions.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterFields.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterWordRules.h"

namespace UC {
namespace ParametersHelpers {
namespace {

// Two modulators are converted side by side, each with its own row table and a pair of entry
// points for loading and for single edits. All rows are marked for both paths, so a loaded value
// and an edited one go through the same curve to the same word. The curves interpolate in shared
// point tables, so changing a table can alter more than one parameter.
constexpr SoftSingle kRateTable[] = {
    SingleOf(0.02f),   SingleOf(1.0f),    SingleOf(6.0f),    SingleOf(60.0f),   SingleOf(180.0f),  SingleOf(600.0f),
    SingleOf(1200.0f), SingleOf(2400.0f), SingleOf(4000.0f), SingleOf(5400.0f), SingleOf(6000.0f),
};
// The attack and the release share their points (ms).
constexpr SoftSingle kEnvelopeTimeTable[] = {
    SingleOf(6.0f),   SingleOf(12.0f),   SingleOf(20.0f),   SingleOf(28.0f),   SingleOf(119.0f),  SingleOf(322.0f),
    SingleOf(763.0f), SingleOf(3045.0f), SingleOf(4550.0f), SingleOf(5850.0f), SingleOf(5850.0f),
};
// Each point is half the rate table's point at the same position, for example 300 against 600 and
// 3000 against 6000. Keep the two in step if that ratio is to hold.
constexpr SoftSingle kEnvelopeAmountTable[] = {
    SingleOf(0.01f),  SingleOf(0.5f),    SingleOf(3.0f),    SingleOf(30.0f),   SingleOf(90.0f),   SingleOf(300.0f),
    SingleOf(600.0f), SingleOf(1200.0f), SingleOf(2000.0f), SingleOf(2700.0f), SingleOf(3000.0f),
};

// Parameters 7 to 11 go to words 3 to 7, so the word is the parameter index less 4. The first two
// rows match the plain modulator's layout.
constexpr ParameterRow kEffectRules[] = {
    {7, 3, &UnitWord, &WordDisplay, 11, RulePath::kBoth},
    {8, 4, &UnitCurveWord<&RingModFxRate>, &WordDisplay, 15, RulePath::kBoth},
    {9, 5, &UnitCurveWord<&RingModFxAttack>, &WordDisplay, kUnitMs, RulePath::kBoth},
    {10, 6, &UnitCurveWord<&RingModFxRelease>, &WordDisplay, kUnitMs, RulePath::kBoth},
    {11, 7, &UnitCurveWord<&RingModFxAmount>, &WordDisplay, 15, RulePath::kBoth},
};

constexpr ParameterRow kModulatorRules[] = {
    {7, 3, &UnitWord, &WordDisplay, 11, RulePath::kBoth},
    {8, 4, &UnitCurveWord<&RingModRate>, &WordDisplay, 15, RulePath::kBoth},
};

}  // namespace

SoftSingle RingModRate(SoftSingle inUnit)
{
    return InterpolateTable(inUnit, kRateTable);
}

SoftSingle RingModFxRate(SoftSingle inUnit)
{
    // This reads the same points as RingModRate, so an edit to the table moves both modulators'
    // rates.
    return InterpolateTable(inUnit, kRateTable);
}

SoftSingle RingModFxAttack(SoftSingle inUnit)
{
    // The last two points are both 5850, so the curve is flat at its top end.
    return InterpolateTable(inUnit, kEnvelopeTimeTable);
}

SoftSingle RingModFxRelease(SoftSingle inUnit)
{
    // The release stays equal to the attack for the same input only while both use this table.
    return InterpolateTable(inUnit, kEnvelopeTimeTable);
}

SoftSingle RingModFxAmount(SoftSingle inUnit)
{
    return InterpolateTable(inUnit, kEnvelopeAmountTable);
}

void RingModFxModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock, const ModuleToDspConversionTable&)
{
    WriteParameterRows(kEffectRules, inRecord, ioBlock);
}

void RingModFxParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                             ModuleDspBlock ioBlock)
{
    ConvertParameterRow(kEffectRules, inValue, inParameterIndex, ioResult, ioBlock);
}

void RingModModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock, const ModuleToDspConversionTable&)
{
    WriteParameterRows(kModulatorRules, inRecord, ioBlock);
}

void RingModParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                           ModuleDspBlock ioBlock)
{
    ConvertParameterRow(kModulatorRules, inValue, inParameterIndex, ioResult, ioBlock);
}

}  // namespace ParametersHelpers
}  // namespace UC
