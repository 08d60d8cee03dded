// The three-axis LFO's block (kind 42): a section of words per axis X, Y, Z, the amounts and the phase.
#include <array>

#include "ZantrelLibAudioV2/Common/ParametersHelpers/ModulationGeneratorConversions.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterFields.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterWordRules.h"

namespace UC {
namespace ParametersHelpers {
namespace {

constexpr SoftSingle kRateTable[] = {
    SingleOf(0.0f), SingleOf(0.02f), SingleOf(0.05f), SingleOf(0.1f),  SingleOf(0.5f),  SingleOf(1.0f),
    SingleOf(3.5f), SingleOf(9.0f),  SingleOf(15.0f), SingleOf(30.0f), SingleOf(50.0f),
};

constexpr SoftSingle kTwoPi = SoftSingle::FromBits(0x40C90E56);  // 6.283
constexpr SoftSingle kFullTurnDegrees = SingleOf(360.0f);
constexpr SoftSingle kSectionHalf = SingleOf(0.5f);

constexpr int32_t kAxes = 3;
constexpr int32_t kPhaseWord = 2;

// Words of an axis from its section base.
constexpr int32_t SectionBase(int32_t inAxis)
{
    return 6 + 14 * inAxis;
}
constexpr int32_t kRateOffset = 0;  // b + 1 holds the tempo code
constexpr int32_t kShapeOffset = 2;
constexpr int32_t kHalfOffset = 3;
constexpr int32_t kSyncOffset = 4;
constexpr int32_t kDelayOffset = 6;
constexpr int32_t kFreeRunOffset = 8;
constexpr int32_t kAmountWord = 45;  // and the next two

constexpr int32_t kShapeParameter = 7;  // X; Y and Z follow, likewise for each group of three
constexpr int32_t kRateParameter = 10;
constexpr int32_t kDelayParameter = 16;
constexpr int32_t kAmountParameter = 19;
constexpr int32_t kPhiParameter = 22;
constexpr int32_t kSyncParameter = 23;
constexpr int32_t kFreeRunParameter = 24;

SoftSingle PhaseDegrees(SoftSingle inUnit)
{
    return SoftSingle::Float32MulNearest(kFullTurnDegrees, inUnit);
}

uint32_t WholeModuleDelayWord(int16_t inStored)
{
    return VortanDelay(inStored).Bits();
}

constexpr int32_t kRulesPerAxis = 6;

// The axis words: shape, delay (a unit value from the whole module, the stored value from one change),
// amount, and the switches that each section repeats.
constexpr std::array<ParameterRow, kAxes * kRulesPerAxis> AxisRules()
{
    std::array<ParameterRow, kAxes * kRulesPerAxis> rules{};
    for (int32_t axis = 0; axis < kAxes; ++axis) {
        const int32_t base = SectionBase(axis);
        ParameterRow* row = &rules[static_cast<size_t>(axis * kRulesPerAxis)];
        row[0] = {kShapeParameter + axis, base + kShapeOffset, &IntegerWord, &StoredValueDisplay, 8, RulePath::kBoth};
        row[1] = {kDelayParameter + axis, base + kDelayOffset, &WholeModuleDelayWord, nullptr, kUnitUntouched,
                  RulePath::kWholeModule};
        row[2] = {kDelayParameter + axis, base + kDelayOffset, &StoredFloatWord, &StoredValueDisplay, kUnitMs,
                  RulePath::kOneParameter};
        row[3] = {kAmountParameter + axis, kAmountWord + axis, &UnitWord, &WordDisplay, 4, RulePath::kBoth};
        row[4] = {kSyncParameter, base + kSyncOffset, &StoredFloatWord, &StoredValueDisplay, 9, RulePath::kBoth};
        row[5] = {kFreeRunParameter, base + kFreeRunOffset, &StoredFloatWord, &StoredValueDisplay, 9, RulePath::kBoth};
    }
    return rules;
}

// Rows of one parameter stay in section order X, Y, Z, so the switches report words b + 4 (b + 8) of X, Y, Z.
constexpr std::array<ParameterRow, kAxes* kRulesPerAxis> kAxisRules = AxisRules();

constexpr ParameterRow kPhaseRules[] = {
    {kPhiParameter, kPhaseWord, &UnitCurveWord<&VortanPhase>, &UnitCurveDisplay<&PhaseDegrees>, 12, RulePath::kBoth},
};

void WriteRate(ModuleDspBlock ioBlock, int32_t inAxis, int16_t inStored)
{
    WriteRateAndTempoCode(ioBlock, SectionBase(inAxis) + kRateOffset, ScaleParameterValue(inStored), kRateTable,
                          TempoLadder::kVortan);
}

bool IsAxisParameter(int32_t inParameter, int32_t inFirst)
{
    return inParameter >= inFirst && inParameter < inFirst + kAxes;
}

}  // namespace

SoftSingle VortanPhase(SoftSingle inUnit)
{
    return kTwoPi * inUnit;
}

SoftSingle VortanDelay(int16_t inStored)
{
    return ScaleParameterValue(inStored);
}

void VortanModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock, const ModuleToDspConversionTable&)
{
    for (int32_t axis = 0; axis < kAxes; ++axis) {
        WriteRate(ioBlock, axis, inRecord.Word(kRateParameter + axis));
        ioBlock.SetSingle(SectionBase(axis) + kHalfOffset, kSectionHalf);
    }
    WriteParameterRows(kAxisRules, inRecord, ioBlock);
    WriteParameterRows(kPhaseRules, inRecord, ioBlock);
}

void VortanParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                          ModuleDspBlock ioBlock)
{
    if (IsAxisParameter(inParameterIndex, kRateParameter)) {
        const int32_t axis = inParameterIndex - kRateParameter;
        const int32_t base = SectionBase(axis);
        WriteRate(ioBlock, axis, inValue);
        ReportRateAndTempoCode(ioResult, ioBlock, base + kRateOffset,
                               IsSingleSwitchOn(ioBlock.Single(base + kSyncOffset)));
        return;
    }
    if (!ConvertParameterRow(kAxisRules, inValue, inParameterIndex, ioResult, ioBlock))
        ConvertParameterRow(kPhaseRules, inValue, inParameterIndex, ioResult, ioBlock);
}

}  // namespace ParametersHelpers
}  // namespace UC
