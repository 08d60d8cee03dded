// The tuning shared by the three tone sources: range, fine and coarse ratios and their frequency factor.
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ConversionCurves.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/OscillatorConversions.h"

namespace UC {
namespace ParametersHelpers {
namespace {

// Turns the range, fine and coarse settings of a tone source into three block words and multiplies
// them into a fourth, the frequency factor. WriteToneTuning fills all four from a record;
// ConvertToneTuning takes one changed setting, stores its word, recomputes the factor, reports
// both and sets the display. The factor is computed from the block, so the two words that did not
// change must already hold converted values.
constexpr int32_t kUnitRange = 14;
constexpr int32_t kUnitCoarseTune = 6;
constexpr SoftSingle kHalf = SoftSingle::FromBits(0x3F000000);
constexpr SoftSingle kTwo = SoftSingle::FromBits(0x40000000);
constexpr SoftSingle kTwelve = SoftSingle::FromBits(0x41400000);
constexpr SoftSingle kFactorScale = SoftSingle::FromBits(0x3F1837B5);  // 0.5946

SoftSingle CoarseTuneRatio(int16_t inValue, int32_t inCoarseSteps)
{
    return NoteToFrequencyRatio(SoftSingle::FromInt(CoarseTuneSemitones(inValue, inCoarseSteps)));
}

// Reports a changed tuning word after the frequency factor that depends on it.
void ReportTuningWord(int32_t inWord, const ToneTuning& inTuning, ParameterToDspResult& ioResult,
                      ModuleDspBlock ioBlock)
{
    // The factor is read from the block, so the caller must have stored its changed word first;
    // otherwise the old tuning would be reported.
    ioBlock.SetSingle(inTuning.mFactorWord, ToneFrequencyFactor(ioBlock, inTuning));
    ioResult.ReportWord(ioBlock, inWord);
    ioResult.ReportWord(ioBlock, inTuning.mFactorWord);
}

void ConvertRange(int16_t inValue, const ToneTuning& inTuning, ParameterToDspResult& ioResult, ModuleDspBlock ioBlock)
{
    // The range word holds semitones, not a ratio as the fine and coarse words do;
    // ToneFrequencyFactor converts it.
    ioBlock.SetSingle(inTuning.mRangeWord, inTuning.mRangeOf(ioBlock, inValue));
    ReportTuningWord(inTuning.mRangeWord, inTuning, ioResult, ioBlock);
    SetDisplay(ioResult, inTuning.mRangeDisplay, inValue, ioBlock.Word(inTuning.mRangeWord), kUnitRange);
}

void ConvertFineTune(int16_t inValue, const ToneTuning& inTuning, ParameterToDspResult& ioResult,
                     ModuleDspBlock ioBlock)
{
    if (inTuning.mFineCentred) {
        // The centred unit value is shown; the ratio is taken from it moved back by one half.
        const SoftSingle centred = CentredUnit(inValue);
        ioBlock.SetSingle(inTuning.mFineWord, OscillatorFineTune(centred + kHalf));
        ReportTuningWord(inTuning.mFineWord, inTuning, ioResult, ioBlock);
        ioResult.SetDisplay(centred, inTuning.mFineUnit);
        return;
    }
    ioBlock.SetSingle(inTuning.mFineWord, OscillatorFineTune(ScaleParameterValue(inValue)));
    ReportTuningWord(inTuning.mFineWord, inTuning, ioResult, ioBlock);
    // Without centring, the display is the ratio just stored, not the unit value it came from.
    ioResult.SetDisplay(ioBlock.Single(inTuning.mFineWord), inTuning.mFineUnit);
}

void ConvertCoarseTune(int16_t inValue, const ToneTuning& inTuning, ParameterToDspResult& ioResult,
                       ModuleDspBlock ioBlock)
{
    ioBlock.SetSingle(inTuning.mCoarseWord, CoarseTuneRatio(inValue, inTuning.mCoarseSteps));
    ReportTuningWord(inTuning.mCoarseWord, inTuning, ioResult, ioBlock);
    // The word holds a ratio, so the semitones for the display are worked out again from the
    // stored value.
    ioResult.SetDisplay(SoftSingle::FromInt(CoarseTuneSemitones(inValue, inTuning.mCoarseSteps)), kUnitCoarseTune);
}

}  // namespace

int32_t CoarseTuneSemitones(int16_t inValue, int32_t inCoarseSteps)
{
    // The middle value gives 0. Multiplying before the integer division keeps the steps, and the
    // division truncates toward zero, so values less than one step above or below the middle both
    // give 0.
    return (inCoarseSteps * inValue - inCoarseSteps * kMiddleParameterValue) / kFullParameterValue;
}

SoftSingle ToneRangeSemitones(int32_t inRange)
{
    // Twelve semitones per range step: 2 gives 24 and -1 gives -12.
    return kTwelve * SoftSingle::FromInt(inRange);
}

SoftSingle OscillatorFineTune(SoftSingle inUnit)
{
    // Maps 0..1 to -1..+1 semitone around the centre: 0.5 gives 0 and 0.75 gives +0.5.
    return NoteToFrequencyRatio((inUnit - kHalf) * kTwo);
}

SoftSingle ToneFrequencyFactor(const ModuleDspBlock& inBlock, const ToneTuning& inTuning)
{
    const SoftSingle rangeRatio = NoteToFrequencyRatio(inBlock.Single(inTuning.mRangeWord));
    const SoftSingle coarseAndRange = inBlock.Single(inTuning.mCoarseWord) * rangeRatio;
    // SoftSingle products round toward zero, so another grouping of these factors could change the
    // lowest bits of the word.
    return kFactorScale * (coarseAndRange * inBlock.Single(inTuning.mFineWord));
}

void WriteToneTuning(const ConversionRecord& inRecord, const ToneTuning& inTuning, ModuleDspBlock ioBlock)
{
    ioBlock.SetSingle(inTuning.mRangeWord, inTuning.mRangeOf(ioBlock, inRecord.Word(kToneRangeParameter)));
    ioBlock.SetSingle(inTuning.mFineWord, OscillatorFineTune(ScaleParameterValue(inRecord.Word(kToneFineParameter))));
    const int16_t coarse = inRecord.Word(kToneCoarseParameter);
    ioBlock.SetSingle(inTuning.mCoarseWord, CoarseTuneRatio(coarse, inTuning.mCoarseSteps));
    // Must come last, because it reads the three words written above.
    ioBlock.SetSingle(inTuning.mFactorWord, ToneFrequencyFactor(ioBlock, inTuning));
}

bool ConvertToneTuning(int16_t inValue, int32_t inParameterIndex, const ToneTuning& inTuning,
                       ParameterToDspResult& ioResult, ModuleDspBlock ioBlock)
{
    switch (inParameterIndex) {
    case kToneRangeParameter:
        ConvertRange(inValue, inTuning, ioResult, ioBlock);
        return true;
    case kToneFineParameter:
        ConvertFineTune(inValue, inTuning, ioResult, ioBlock);
        return true;
    case kToneCoarseParameter:
        ConvertCoarseTune(inValue, inTuning, ioResult, ioBlock);
        return true;
    default:
        // Any other index leaves the block and the result untouched, and false tells the caller
        // that the value was not a tuning one.
        return false;
    }
}

}  // namespace ParametersHelpers
}  // namespace UC
