// The LFO's block (kind 8): the rate in Hz and as a tempo division, shape, width, delay and fade-in.
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ModulationGeneratorConversions.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterFields.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterWordRules.h"

namespace UC {
namespace ParametersHelpers {
namespace {

// Turns the LFO's stored parameters into the words of its DSP block, for a whole record or for one
// changed parameter. Parameters that map to a single word go through the rows of kRules, while the
// rate fills words 3, 4 and 12 and so has its own path through WriteRate. That path works in
// place: the unit value is put in words 3 and 4, LfoRate replaces it there with Hz and a tempo
// division, and LfoPeriod derives word 12 from the Hz. The type in word 2 has to be in the block
// before the rate is converted.
constexpr SoftSingle kRateTable[] = {
    SingleOf(0.04192169f), SingleOf(0.0459179f), SingleOf(0.085601784f), SingleOf(0.15797788f), SingleOf(0.32552084f),
    SingleOf(0.63508195f), SingleOf(1.1210762f), SingleOf(2.1349275f),   SingleOf(4.83559f),    SingleOf(8.305648f),
    SingleOf(16.50165f),   SingleOf(31.847134f), SingleOf(32.894737f),
};
constexpr SoftSingle kWidthTable[] = {
    SingleOf(0.01f), SingleOf(0.1f), SingleOf(0.2f), SingleOf(0.3f), SingleOf(0.4f),  SingleOf(0.5f),
    SingleOf(0.6f),  SingleOf(0.7f), SingleOf(0.8f), SingleOf(0.9f), SingleOf(0.99f),
};
// The delay and the fade in share their points (ms).
constexpr SoftSingle kDelayTable[] = {
    SingleOf(0.0f),    SingleOf(5.0f),    SingleOf(13.3f),    SingleOf(45.0f),   SingleOf(109.5f),
    SingleOf(240.0f),  SingleOf(700.0f),  SingleOf(1200.0f),  SingleOf(2000.0f), SingleOf(3000.0f),
    SingleOf(5000.0f), SingleOf(7500.0f), SingleOf(11173.0f),
};

// Tempo divisions by eighteenths of the rate's unit value.
constexpr SoftSingle kDivisionAtZero = SingleOf(1.0f / 32);
// Each pair holds a multiple of 1/18 of the unit range and its division. Both columns ascend, and
// kDivisionAtZero and kDivisionAtTop supply the divisions at the two ends.
constexpr DivisionStep kDivisions[] = {
    {SingleOf(1.0f / 18), SingleOf(1.0f / 16)}, {SingleOf(2.0f / 18), SingleOf(1.0f / 12)},
    {SingleOf(3.0f / 18), SingleOf(1.0f / 8)},  {SingleOf(4.0f / 18), SingleOf(1.0f / 6)},
    {SingleOf(5.0f / 18), SingleOf(1.0f / 4)},  {SingleOf(6.0f / 18), SingleOf(1.0f / 3)},
    {SingleOf(7.0f / 18), SingleOf(3.0f / 8)},  {SingleOf(8.0f / 18), SingleOf(1.0f / 2)},
    {SingleOf(9.0f / 18), SingleOf(2.0f / 3)},  {SingleOf(10.0f / 18), SingleOf(3.0f / 4)},
    {SingleOf(11.0f / 18), SingleOf(1.0f)},     {SingleOf(12.0f / 18), SingleOf(4.0f / 3)},
    {SingleOf(13.0f / 18), SingleOf(3.0f / 2)}, {SingleOf(14.0f / 18), SingleOf(2.0f)},
    {SingleOf(15.0f / 18), SingleOf(3.0f)},     {SingleOf(16.0f / 18), SingleOf(4.0f)},
    {SingleOf(17.0f / 18), SingleOf(8.0f)},
};
constexpr SoftSingle kDivisionAtTop = SingleOf(16.0f);

constexpr int32_t kFastType = 2;  // the type whose rate runs 1.824 times faster
constexpr SoftSingle kFastTypeFactor = SoftSingle::FromBits(0x3FE978D5);
constexpr SoftSingle kOne = SoftSingle::FromBits(0x3F800000);

// Word indices in the DSP block. They differ from the parameter numbers of the record below: rate
// parameter 8, for example, ends up in words 3, 4 and 12.
constexpr int32_t kTypeWord = 2;
constexpr int32_t kRateWord = 3;
constexpr int32_t kDivisionWord = 4;
constexpr int32_t kSyncWord = 7;
constexpr int32_t kPeriodWord = 12;
constexpr int32_t kFeedbackWord = 13;

constexpr int32_t kMessageRateParameter = 6;
constexpr int32_t kFeedbackInfoParameter = 7;
constexpr int32_t kRateParameter = 8;
constexpr int32_t kRateRangeParameter = 12;

// Parameters 6, 7 and 8 have no row because they don't map one to one: 6 and 7 share word 13, and
// 8 fills three words.
constexpr ParameterRow kRules[] = {
    {3, kTypeWord, &IntegerWord, &UnsignedWordDisplay, 8, RulePath::kBoth},
    {9, 5, &IntegerWord, &StoredValueDisplay, 8, RulePath::kBoth},
    {10, 6, &UnitCurveWord<&LfoWidth>, &WordDisplay, 11, RulePath::kBoth},
    {11, kSyncWord, &StoredFloatWord, &WordDisplay, 9, RulePath::kBoth},
    {kRateRangeParameter, 8, &UnitWord, &WordDisplay, 8, RulePath::kBoth},
    {13, 9, &UnitCurveWord<&LfoDelay>, &WordDisplay, kUnitMs, RulePath::kBoth},
    {14, 10, &UnitCurveWord<&LfoFadeIn>, &WordDisplay, kUnitMs, RulePath::kBoth},
    {15, 11, &UnitWord, nullptr, kUnitUntouched, RulePath::kWholeModule},
};

// Words 3 and 4 of a rate's unit value, then the period that follows from word 3.
void WriteRate(ModuleDspBlock ioBlock, SoftSingle inUnit)
{
    // Both words start from the same unit value because LfoRate reads each one back before
    // replacing it.
    ioBlock.SetSingle(kRateWord, inUnit);
    ioBlock.SetSingle(kDivisionWord, inUnit);
    LfoRate(ioBlock);
    // Has to follow LfoRate, since the period divides by the Hz that call leaves in word 3.
    LfoPeriod(ioBlock);
}

}  // namespace

SoftSingle LfoWidth(SoftSingle inUnit)
{
    return InterpolateTable(inUnit, kWidthTable);
}

// The points are closely spaced at the short end: the seventh of thirteen is 700 ms, the last
// 11173 ms.
SoftSingle LfoDelay(SoftSingle inUnit)
{
    return InterpolateTable(inUnit, kDelayTable);
}

SoftSingle LfoFadeIn(SoftSingle inUnit)
{
    return InterpolateTable(inUnit, kDelayTable);
}

// Call it once for each unit value written: it overwrites its own input, so a second call would
// take the Hz in word 3 for a unit value.
void LfoRate(ModuleDspBlock ioBlock)
{
    SoftSingle rate = InterpolateTable(ioBlock.Single(kRateWord), kRateTable);
    // The factor applies to the Hz only. The table's lowest rate of about 0.0419 Hz becomes about
    // 0.0765 Hz for this type, while the tempo division stays the same.
    if (static_cast<int32_t>(ioBlock.Word(kTypeWord)) == kFastType)
        rate = SoftSingle::Float32MulNearest(rate, kFastTypeFactor);
    ioBlock.SetSingle(kRateWord, rate);
    ioBlock.SetSingle(kDivisionWord,
                      DivisionOf(ioBlock.Single(kDivisionWord), kDivisionAtZero, kDivisions, kDivisionAtTop));
}

void LfoPeriod(ModuleDspBlock ioBlock)
{
    // Word 3 must already be in Hz. At 2 Hz and a sample rate of 48000, this gives 0.5 s and then
    // 24000 samples.
    const SoftSingle perSecond = SoftSingle::Float32DivNearest(kOne, ioBlock.Single(kRateWord));
    const SoftSingle samples = SoftSingle::Float32MulNearest(perSecond, AudioConstant(kAudioSampleRateWord));
    ioBlock.SetWord(kPeriodWord, SoftSingle::ToUint(samples));
}

void LfoModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock, const ModuleToDspConversionTable&)
{
    // The rows come first because they store the type in word 2, which the rate conversion reads.
    WriteParameterRows(kRules, inRecord, ioBlock);
    // Parameter 7 takes the low half and parameter 6 the high half, so 1 and 2 give 0x00020001.
    // The casts to uint16_t stop a negative value in the low half from spreading its sign into the
    // high half.
    ioBlock.SetWord(kFeedbackWord,
                    static_cast<uint16_t>(inRecord.Word(kFeedbackInfoParameter)) |
                        static_cast<uint32_t>(static_cast<uint16_t>(inRecord.Word(kMessageRateParameter))) << 16);
    WriteRate(ioBlock, ScaleParameterValue(inRecord.Word(kRateParameter)));
}

void LfoParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                       ModuleDspBlock ioBlock)
{
    if (inParameterIndex == kRateParameter) {
        WriteRate(ioBlock, ScaleParameterValue(inValue));
        // One stored value changes all three words, so each is reported.
        for (int32_t word : {kRateWord, kDivisionWord, kPeriodWord})
            ioResult.ReportWord(ioBlock, word);
        SetRateDisplay(ioResult, IsSingleSwitchOn(ioBlock.Single(kSyncWord)), ioBlock.Single(kDivisionWord),
                       ioBlock.Single(kRateWord), kUnitHz);
        return;
    }
    if (!ConvertParameterRow(kRules, inValue, inParameterIndex, ioResult, ioBlock))
        return;
    // A new rate range is sent with the rate words as they stand.
    if (inParameterIndex == kRateRangeParameter) {
        ioResult.ReportWord(ioBlock, kRateWord);
        ioResult.ReportWord(ioBlock, kDivisionWord);
    }
}

}  // namespace ParametersHelpers
}  // namespace UC
