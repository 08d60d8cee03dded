// The amplifier's block: pan, the smoothing coefficients of its level and the value of its unnamed parameter.
#include "ZantrelLibAudioV2/Common/ParametersHelpers/AmplifierMixerConversions.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ConversionCurves.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterFields.h"

namespace UC {
namespace ParametersHelpers {
namespace {

using namespace ParameterFields;

// Writes the pan, four smoothing words computed from the audio constants and one integer word. The
// whole-module path sets all six, but takes just the pan from the record. A single change reaches
// only the pan or the integer word and leaves the smoothing words 3 to 6 as they were.
constexpr int32_t kPanParameter = 7;
constexpr int32_t kPanWord = 2;
constexpr int32_t kUnnamedWord = 7;
constexpr int32_t kUnitPan = 16;
constexpr int32_t kUnitUnnamed = 9;

// Scales a base-two exponent so that FastExp2 yields a power of ten.
constexpr SoftSingle kLog2Of10 = SoftSingle::FromBits(0x40549A78);      // 3.321928
constexpr SoftSingle kDecayExponent = SoftSingle::FromBits(0xC1ED9999);  // -29.7
constexpr SoftSingle kReleaseScale = SoftSingle::FromBits(0x3B23D70A);   // 0.0025

SoftSingle Pan(int16_t inValue)
{
    // Moves the unit value to -0.5..+0.5, with 0 as the centre.
    return ScaleParameterValue(inValue) - kHalf;
}

}  // namespace

void VcaModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock, const ModuleToDspConversionTable&)
{
    ioBlock.SetSingle(kPanWord, Pan(inRecord.Word(kPanParameter)));
    // Ten to the power of -29.7 times the sample period: at 1/48000 s the result is about 0.9986,
    // and word 4 gets the remaining 0.0014.
    const SoftSingle decay = FastExp2(kLog2Of10, kDecayExponent * AudioConstant(kAudioSecondsPerSampleWord));
    ioBlock.SetSingle(3, decay);
    ioBlock.SetSingle(4, kOne - decay);
    const SoftSingle release = kOne - kReleaseScale * AudioConstant(kAudioSampleRateWord);
    ioBlock.SetSingle(6, release);
    // Equals 1 / (1 + x), where x is the product subtracted above, so a positive sample rate keeps
    // the divisor above 1; x = 1 gives 0.5.
    ioBlock.SetSingle(5, kOne / (kTwo - release));
    // A fixed integer 1, not a value from the record; a later single change can replace it.
    ioBlock.SetWord(kUnnamedWord, 1);
}

void VcaParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                       ModuleDspBlock ioBlock)
{
    if (inParameterIndex == kPanParameter) {
        ioBlock.SetSingle(kPanWord, Pan(inValue));
        ioResult.ReportWord(ioBlock, kPanWord);
        ioResult.SetDisplay(Pan(inValue), kUnitPan);
    } else if (inParameterIndex == kVcaUnnamedParameter) {
        ioBlock.SetWord(kUnnamedWord, IntegerWord(inValue));
        // The DSP takes this word under the parameter's own index, not under its word's.
        ioResult.Report(kVcaUnnamedParameter, IntegerWord(inValue));
        // Every 16-bit value fits a float exactly, so the rounding mode does not alter what is
        // shown.
        ioResult.SetDisplay(SoftSingle::FromIntNearest(inValue), kUnitUnnamed);
    }
}

}  // namespace ParametersHelpers
}  // namespace UC
