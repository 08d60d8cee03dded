// The dual phaser's block (kind 40): two phasers with an LFO each, rates in Hz and as tempo codes.
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterFields.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterWordRules.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/TimeEffectConversions.h"

namespace UC {
namespace ParametersHelpers {
namespace {

// Turns the stored parameters of the dual phaser into words of its DSP block, either from a whole
// record or for one edited parameter. Ordinary parameters take one row of kRules each and fill one
// word. The two LFO rates go through kLfoRates and WriteRate instead, because each fills a pair of
// words. Only the one-parameter path fills a result, and for a rate that report depends on the
// sync switch already held in the block.
constexpr SoftSingle kRateTable[] = {
    SingleOf(0.001f), SingleOf(0.02f), SingleOf(0.05f), SingleOf(0.1f),  SingleOf(0.5f),  SingleOf(1.0f),
    SingleOf(3.5f),   SingleOf(5.0f),  SingleOf(8.0f),  SingleOf(10.0f), SingleOf(12.0f),
};

// Each phaser's LFO rate: its parameter and the word of its rate in Hz (the tempo code follows it).
struct PhaserRate
{
    int32_t mParameter;
    int32_t mWord;
};
constexpr PhaserRate kLfoRates[] = {{14, 7}, {19, 13}};

constexpr int32_t kSyncWord = 17;  // one integer switch for both rates

// Parameters 14 and 19 have no row because a row names a single word. Their words 7, 8, 13 and 14
// are left free here, so rows and rates don't overwrite each other.
constexpr ParameterRow kRules[] = {
    {10, 3, &UnitWord, &WordDisplay, 4, RulePath::kBoth},
    {12, 5, &UnitWord, &WordDisplay, 4, RulePath::kBoth},
    {13, 6, &IntegerWord, &StoredValueDisplay, 8, RulePath::kBoth},
    {15, 9, &UnitWord, &WordDisplay, 4, RulePath::kBoth},
    {17, 11, &UnitWord, &WordDisplay, 4, RulePath::kBoth},
    {18, 12, &IntegerWord, &StoredValueDisplay, 4, RulePath::kBoth},
    {22, kSyncWord, &IntegerWord, &StoredValueDisplay, 9, RulePath::kBoth},
    {23, 18, &IntegerWord, &StoredValueDisplay, 9, RulePath::kBoth},
    {25, 19, &UnitWord, &WordDisplay, 4, RulePath::kOneParameter},
    {26, 20, &UnitWord, &WordDisplay, 4, RulePath::kOneParameter},
    {7, 21, &UnitWord, &WordDisplay, 4, RulePath::kBoth},
    {27, 22, &UnitWord, &WordDisplay, 4, RulePath::kBoth},
    {28, 23, &IntegerWord, &StoredValueDisplay, 9, RulePath::kOneParameter},
};

// Both entry points come through here, so a loaded rate and an edited rate are scaled and looked
// up alike. The sync switch is not passed on: it matters to the report, not to this call.
void WriteRate(ModuleDspBlock ioBlock, const PhaserRate& inRate, int16_t inStored)
{
    WriteRateAndTempoCode(ioBlock, inRate.mWord, ScaleParameterValue(inStored), kRateTable, TempoLadder::kPhaserChorus);
}

}  // namespace

void AnalogDualPhaserModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock,
                                 const ModuleToDspConversionTable&)
{
    WriteParameterRows(kRules, inRecord, ioBlock);
    for (const PhaserRate& rate : kLfoRates)
        WriteRate(ioBlock, rate, inRecord.Word(rate.mParameter));
}

void AnalogDualPhaserParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                                    ModuleDspBlock ioBlock)
{
    for (const PhaserRate& rate : kLfoRates) {
        if (rate.mParameter == inParameterIndex) {
            WriteRate(ioBlock, rate, inValue);
            // The switch is read from the block, not from the arguments, so the report follows
            // whatever parameter 22 last put in word 17.
            ReportRateAndTempoCode(ioResult, ioBlock, rate.mWord, ioBlock.Word(kSyncWord) != 0);
            return;
        }
    }
    ConvertParameterRow(kRules, inValue, inParameterIndex, ioResult, ioBlock);
}

}  // namespace ParametersHelpers
}  // namespace UC
