// The stereo delay's block (kind 28): times in samples and as tempo divisions, feedbacks, filter and lock.
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterFields.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterWordRules.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/TimeEffectConversions.h"

namespace UC {
namespace ParametersHelpers {
namespace {

// Turns the stereo delay's stored parameters into block words, for a whole record or for one
// changed parameter. Parameters that fill a single word go through the rows of kRules. A time
// fills two words, so WriteTimes puts its unit value into both and ConvertTimes then replaces them
// in place with a sample count and a tempo division. A one-parameter change also fills in the
// result's reported words and display, and a change of the lock copies channel 1's converted words
// to channel 2.
constexpr SoftSingle kTimeTable[] = {
    SingleOf(200.0f),  SingleOf(400.0f),   SingleOf(800.0f),   SingleOf(1600.0f),  SingleOf(3200.0f),
    SingleOf(6400.0f), SingleOf(12800.0f), SingleOf(17000.0f), SingleOf(22050.0f),
};
// The curve is not monotonic: it stays at 0.01 over the first four points, peaks at 1.03 and comes
// back to 1.0 for the last two.
constexpr SoftSingle kResonanceTable[] = {
    SingleOf(0.01f), SingleOf(0.01f), SingleOf(0.01f), SingleOf(0.01f), SingleOf(0.5f), SingleOf(0.76f),
    SingleOf(0.99f), SingleOf(1.01f), SingleOf(1.03f), SingleOf(1.0f),  SingleOf(1.0f),
};

// Tempo divisions by sixteenths of the time's unit value.
constexpr SoftSingle kDivisionAtZero = SingleOf(32.0f);
// The thresholds must stay in ascending order. The divisions fall from 16 to 1/3 along them, and
// lie between the 32 used at zero and the 0.25 used at the top.
constexpr DivisionStep kDivisions[] = {
    {SingleOf(1.0f / 16), SingleOf(16.0f)},     {SingleOf(2.0f / 16), SingleOf(12.0f)},
    {SingleOf(3.0f / 16), SingleOf(8.0f)},      {SingleOf(4.0f / 16), SingleOf(6.0f)},
    {SingleOf(5.0f / 16), SingleOf(4.0f)},      {SingleOf(6.0f / 16), SingleOf(3.0f)},
    {SingleOf(7.0f / 16), SingleOf(8.0f / 3)},  {SingleOf(8.0f / 16), SingleOf(2.0f)},
    {SingleOf(9.0f / 16), SingleOf(1.5f)},      {SingleOf(10.0f / 16), SingleOf(4.0f / 3)},
    {SingleOf(11.0f / 16), SingleOf(1.0f)},     {SingleOf(12.0f / 16), SingleOf(0.75f)},
    {SingleOf(13.0f / 16), SingleOf(2.0f / 3)}, {SingleOf(14.0f / 16), SingleOf(0.5f)},
    {SingleOf(15.0f / 16), SingleOf(1.0f / 3)},
};
constexpr SoftSingle kDivisionAtTop = SingleOf(0.25f);

constexpr SoftSingle kTwo = SingleOf(2.0f);
constexpr SoftSingle kMillisecond = SingleOf(0.001f);

// Channel c (0 or 1) keeps its time in samples in word 2 + c and its division in word 4 + c.
constexpr int32_t kTimeWord = 2;
// Until ConvertTimes has run, this word holds the raw unit value, just as the time word does.
constexpr int32_t kDivisionWord = 4;
constexpr int32_t kFeedbackWord = 6;       // 6, 7: feedback of channels 1 and 2
constexpr int32_t kCrossFeedbackWord = 8;  // 8, 9: cross feedback
constexpr int32_t kSyncWord = 14;

constexpr int32_t kTimeParameter = 9;  // and 10 for channel 2
constexpr int32_t kLockParameter = 18;

// The two time parameters, 9 and 10, have no row because each fills two words. Rows marked
// kOneParameter serve single changes, not the conversion of a whole record.
constexpr ParameterRow kRules[] = {
    {kLockParameter, 13, &IntegerWord, &StoredValueDisplay, 9, RulePath::kBoth},
    {11, kFeedbackWord, &UnitWord, &WordDisplay, 4, RulePath::kBoth},
    {12, kFeedbackWord + 1, &UnitWord, &WordDisplay, 4, RulePath::kBoth},
    {13, kCrossFeedbackWord, &UnitWord, &WordDisplay, 4, RulePath::kBoth},
    {14, kCrossFeedbackWord + 1, &UnitWord, &WordDisplay, 4, RulePath::kBoth},
    {19, kSyncWord, &StoredFloatWord, &WordDisplay, 9, RulePath::kBoth},
    {20, 15, &StoredFloatWord, &WordDisplay, 9, RulePath::kBoth},
    {7, 16, &UnitWord, &WordDisplay, 9, RulePath::kBoth},
    {16, 11, &UnitWord, &WordDisplay, 11, RulePath::kBoth},
    {15, 10, &IntegerWord, &StoredValueDisplay, 8, RulePath::kOneParameter},
    {17, 12, &UnitCurveWord<&DelayFilterResonance>, &WordDisplay, 4, RulePath::kOneParameter},
};

// Reads its input from the words it overwrites, so it must run once for each fresh unit value; a
// second run would take samples and divisions for unit values.
void ConvertTimes(ModuleDspBlock ioBlock, int32_t inChannel)
{
    const SoftSingle samples = InterpolateTable(ioBlock.Single(kTimeWord + inChannel), kTimeTable);
    // The table holds half the sample count: its last entry, 22050, becomes 44100 samples.
    ioBlock.SetSingle(kTimeWord + inChannel, SoftSingle::Float32MulNearest(kTwo, samples));
    ioBlock.SetSingle(kDivisionWord + inChannel, DivisionOf(ioBlock.Single(kDivisionWord + inChannel), kDivisionAtZero,
                                                            kDivisions, kDivisionAtTop));
}

void WriteTimes(ModuleDspBlock ioBlock, int32_t inChannel, int16_t inStored)
{
    const SoftSingle unit = ScaleParameterValue(inStored);
    // Both words get the same unit value because ConvertTimes reads each input from its own word.
    ioBlock.SetSingle(kTimeWord + inChannel, unit);
    ioBlock.SetSingle(kDivisionWord + inChannel, unit);
    ConvertTimes(ioBlock, inChannel);
}

void ReportTimes(ParameterToDspResult& ioResult, ModuleDspBlock ioBlock, int32_t inChannel)
{
    ioResult.ReportWord(ioBlock, kTimeWord + inChannel);
    ioResult.ReportWord(ioBlock, kDivisionWord + inChannel);
    // Samples over the sample rate give seconds, and dividing by 0.001 gives milliseconds: 44100
    // samples at a rate of 44100 show as about 1000 ms.
    const SoftSingle milliseconds =
        (ioBlock.Single(kTimeWord + inChannel) / AudioConstant(kAudioSampleRateWord)) / kMillisecond;
    // The sync switch is read from the block, so the display follows the sync state already
    // written there, while both time words are reported either way.
    SetRateDisplay(ioResult, IsSingleSwitchOn(ioBlock.Single(kSyncWord)), ioBlock.Single(kDivisionWord + inChannel),
                   milliseconds, kUnitMs);
}

}  // namespace

// Expects the unit values to be in words 2 and 4 already, and leaves samples and a division there.
void DelayTimesChannel1(ModuleDspBlock ioBlock)
{
    ConvertTimes(ioBlock, 0);
}

void DelayTimesChannel2(ModuleDspBlock ioBlock)
{
    ConvertTimes(ioBlock, 1);
}

SoftSingle DelayFilterResonance(SoftSingle inUnit)
{
    return InterpolateTable(inUnit, kResonanceTable);
}

void DelayLockCopy(ModuleDspBlock ioBlock)
{
    // The words are copied as converted, so no curve is applied a second time.
    ioBlock.SetWord(kTimeWord + 1, ioBlock.Word(kTimeWord));
    ioBlock.SetWord(kFeedbackWord + 1, ioBlock.Word(kFeedbackWord));
    ioBlock.SetWord(kCrossFeedbackWord + 1, ioBlock.Word(kCrossFeedbackWord));
}

void DelayModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock, const ModuleToDspConversionTable&)
{
    WriteParameterRows(kRules, inRecord, ioBlock);
    // Each channel's time comes from its own parameter here, even when the stored lock is on.
    WriteTimes(ioBlock, 0, inRecord.Word(kTimeParameter));
    WriteTimes(ioBlock, 1, inRecord.Word(kTimeParameter + 1));
}

void DelayParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                         ModuleDspBlock ioBlock)
{
    // Times are caught before the row lookup, since kRules does not know them. The offset from
    // parameter 9 is the channel, so parameter 10 gives channel 1, whose words are 3 and 5.
    if (inParameterIndex == kTimeParameter || inParameterIndex == kTimeParameter + 1) {
        const int32_t channel = inParameterIndex - kTimeParameter;
        WriteTimes(ioBlock, channel, inValue);
        ReportTimes(ioResult, ioBlock, channel);
        return;
    }
    if (!ConvertParameterRow(kRules, inValue, inParameterIndex, ioResult, ioBlock))
        return;
    // Every change of the lock, off as well as on, takes channel 1's settings into channel 2.
    if (inParameterIndex == kLockParameter) {
        // The copy also changes words that belong to other parameters, so those are added to the
        // report below.
        DelayLockCopy(ioBlock);
        for (int32_t word : {kTimeWord + 1, kFeedbackWord + 1, kCrossFeedbackWord + 1})
            ioResult.ReportWord(ioBlock, word);
    }
}

}  // namespace ParametersHelpers
}  // namespace UC
