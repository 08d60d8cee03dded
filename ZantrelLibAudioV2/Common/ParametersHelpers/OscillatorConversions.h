// Conversions of the tone sources: 3 Oscillator, 67 WaveTableOsc, 72 ToneWheels.
#pragma once

#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterFields.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParametersHelpers.h"

namespace UC {
namespace ParametersHelpers {

// How a tone source tunes: its words, the coarse-tune steps over the full value scale (twice its span),
// its range word, and what changes of the range and the fine tune show.
struct ToneTuning
{
    int32_t mRangeWord;
    int32_t mFineWord;
    int32_t mCoarseWord;
    int32_t mFactorWord;
    int32_t mCoarseSteps;
    SoftSingle (*mRangeOf)(const ModuleDspBlock& inBlock, int16_t inRange);
    DisplayFn mRangeDisplay;  // of the range word as written; null leaves the display value
    int32_t mFineUnit;
    bool mFineCentred;  // the ratio comes from the centred unit value, which is shown
};

// Record words of the tuning parameters, the same in the three kinds.
constexpr int32_t kToneRangeParameter = 7;
constexpr int32_t kToneFineParameter = 9;
constexpr int32_t kToneCoarseParameter = 10;

// Coarse tune in whole semitones: trunc((steps * v - steps * 8128) / 16256), integer division toward zero.
int32_t CoarseTuneSemitones(int16_t inValue, int32_t inCoarseSteps);
// 0.5946 x ((coarse ratio x NTF(range word)) x fine ratio), from the words in the block.
SoftSingle ToneFrequencyFactor(const ModuleDspBlock& inBlock, const ToneTuning& inTuning);
// 12 x float(v) semitones.
SoftSingle ToneRangeSemitones(int32_t inRange);
// The range, fine and coarse words of the record, then the frequency factor.
void WriteToneTuning(const ConversionRecord& inRecord, const ToneTuning& inTuning, ModuleDspBlock ioBlock);
// A change of range, fine or coarse tune: its word and the frequency factor, both reported; false for
// any other parameter.
bool ConvertToneTuning(int16_t inValue, int32_t inParameterIndex, const ToneTuning& inTuning,
                       ParameterToDspResult& ioResult, ModuleDspBlock ioBlock);

// Oscillator helpers; the model is word 2 of its block.
// The range word of a stored range: model 2 takes its offset table at range + 1, the others 12 x range.
SoftSingle OscillatorRangeWord(int32_t inModel, int16_t inRange);
SoftSingle OscillatorWidthCurve(int32_t inModel, SoftSingle inUnit);
// The fine ratio of a unit value, NTF((u - 0.5) x 2.0): one semitone each way.
SoftSingle OscillatorFineTune(SoftSingle inUnit);
SoftSingle OscillatorModelConstant(int32_t inModel);
SoftSingle OscillatorFrequencyFactor(const ModuleDspBlock& inBlock);
// Model 3 maps wave values 8, 9 and 1 of output inOutput (0..3) to 1 and sets the width; *outTouchedWidth tells.
void OscillatorWaveRemap(ModuleDspBlock ioBlock, int32_t inOutput, bool* outTouchedWidth = nullptr);
SoftSingle OscillatorPwmRate(SoftSingle inUnit);

// 12 x float(v - 2) semitones: range 2 is the unshifted footage.
SoftSingle ToneWheelsRange(int16_t inRange);

void OscillatorModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock,
                           const ModuleToDspConversionTable& inTable);
void OscillatorParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                              ModuleDspBlock ioBlock);
void WaveTableOscModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock,
                             const ModuleToDspConversionTable& inTable);
void WaveTableOscParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                                ModuleDspBlock ioBlock);
void ToneWheelsModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock,
                           const ModuleToDspConversionTable& inTable);
void ToneWheelsParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                              ModuleDspBlock ioBlock);

inline constexpr ConversionRow kOscillatorConversions[] = {
    {KIND_OSCILLATOR, &OscillatorModuleToDsp, &OscillatorParameterToDsp},
    {KIND_WAVETABLEOSC, &WaveTableOscModuleToDsp, &WaveTableOscParameterToDsp},
    {KIND_TONEWHEELS, &ToneWheelsModuleToDsp, &ToneWheelsParameterToDsp},
};

}  // namespace ParametersHelpers
}  // namespace UC
