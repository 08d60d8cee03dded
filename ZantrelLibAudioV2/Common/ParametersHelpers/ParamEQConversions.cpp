// The parametric equaliser's block (kind 34): shelf and peak cutoffs, gains, bandwidths and band switches.
#include "ZantrelLibAudioV2/Common/ParametersHelpers/DistortionEqModConversions.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterFields.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterWordRules.h"

namespace UC {
namespace ParametersHelpers {
namespace {

// Turns stored equaliser settings into block words through one table of rows, which the
// whole-module and the one-parameter conversion share, so both write the same word for the same
// value. A curve row scales the stored value to a unit value and writes the pattern of its curve;
// a switch row writes an integer. Cutoffs and bandwidths show the word written, while gains are
// written as amplitudes and shown in decibels, worked out again from the stored value.
constexpr SoftSingle kCutoffBase = SingleOf(20.0f);                         // Hz
constexpr SoftSingle kLowShelfExponent = SoftSingle::FromBits(0x40B49A78);  // 5.643856: up to 1000 Hz
constexpr SoftSingle kPeakExponent = SoftSingle::FromBits(0x411F73DA);      // 9.965784: up to 20000 Hz
constexpr SoftSingle kBandwidthBase = SingleOf(0.7f);
constexpr SoftSingle kBandwidthExponent = SoftSingle::FromBits(0x4020EEC4);  // 2.514573: up to 4
constexpr SoftSingle kLog2Of10 = SoftSingle::FromBits(0x40549A78);           // 3.321928
constexpr SoftSingle kHalf = SingleOf(0.5f);
constexpr SoftSingle kCutSlope = SingleOf(40.0f);  // dB per unit below the centre
constexpr SoftSingle kCutFloor = SingleOf(-20.0f);
constexpr SoftSingle kBoostSlope = SingleOf(20.0f);
constexpr SoftSingle kTwentieth = SingleOf(0.05f);  // dB to the exponent of 10 of an amplitude

uint32_t BandSwitchWord(int16_t inStored)
{
    return static_cast<uint32_t>(ClampToBit(inStored));
}

// Parameters 9 to 18 go seven words lower and 19 to 22 five lower, so words 12 and 13 keep their
// content. The switch words hold integers and need IntegerWordDisplay: WordDisplay would read a 1
// as a tiny denormal.
constexpr ParameterRow kRules[] = {
    {9, 2, &UnitCurveWord<&EqLowShelfCutoff>, &WordDisplay, 15, RulePath::kBoth},
    {10, 3, &UnitCurveWord<&EqGainLinear>, &UnitCurveDisplay<&EqGainDb>, 0, RulePath::kBoth},
    {11, 4, &UnitCurveWord<&EqPeakCutoff>, &WordDisplay, 15, RulePath::kBoth},
    {12, 5, &UnitCurveWord<&EqGainLinear>, &UnitCurveDisplay<&EqGainDb>, 0, RulePath::kBoth},
    {13, 6, &UnitCurveWord<&EqBandwidth>, &WordDisplay, 4, RulePath::kBoth},
    {14, 7, &UnitCurveWord<&EqPeakCutoff>, &WordDisplay, 15, RulePath::kBoth},
    {15, 8, &UnitCurveWord<&EqGainLinear>, &UnitCurveDisplay<&EqGainDb>, 0, RulePath::kBoth},
    {16, 9, &UnitCurveWord<&EqBandwidth>, &WordDisplay, 4, RulePath::kBoth},
    {17, 10, &UnitCurveWord<&EqHighShelfCutoff>, &WordDisplay, 15, RulePath::kBoth},
    {18, 11, &UnitCurveWord<&EqGainLinear>, &UnitCurveDisplay<&EqGainDb>, 0, RulePath::kBoth},
    {19, 14, &BandSwitchWord, &IntegerWordDisplay, 15, RulePath::kBoth},
    {20, 15, &BandSwitchWord, &IntegerWordDisplay, 15, RulePath::kBoth},
    {21, 16, &BandSwitchWord, &IntegerWordDisplay, 15, RulePath::kBoth},
    {22, 17, &BandSwitchWord, &IntegerWordDisplay, 15, RulePath::kBoth},
};

}  // namespace

SoftSingle EqLowShelfCutoff(SoftSingle inUnit)
{
    // Equal steps of the unit value multiply the cutoff equally: 0 gives 20 Hz, 0.5 about 141 Hz,
    // 1 about 1000 Hz.
    return kCutoffBase * FastExp2(kLowShelfExponent, inUnit);
}

SoftSingle EqPeakCutoff(SoftSingle inUnit)
{
    return kCutoffBase * FastExp2(kPeakExponent, inUnit);
}

SoftSingle EqHighShelfCutoff(SoftSingle inUnit)
{
    return EqPeakCutoff(inUnit);
}

SoftSingle EqBandwidth(SoftSingle inUnit)
{
    return kBandwidthBase * FastExp2(kBandwidthExponent, inUnit);
}

SoftSingle EqGainDb(SoftSingle inUnit)
{
    // Comparing patterns as integers also sends negative units to the cut branch. The slopes meet
    // at 0 dB: 0.25 gives 40 x 0.25 - 20 = -10 dB and 0.75 gives +5 dB; the ends are -20 and +10
    // dB.
    if (inUnit.SignedBits() < kHalf.SignedBits())
        return kCutSlope * inUnit + kCutFloor;
    return (inUnit - kHalf) * kBoostSlope;
}

SoftSingle EqGainLinear(SoftSingle inUnit)
{
    // This is 10^(dB / 20) as a power of two: -20 dB makes the exponent -1 and the amplitude about
    // 0.1.
    return FastExp2(kLog2Of10, kTwentieth * EqGainDb(inUnit));
}

void ParamEQModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock, const ModuleToDspConversionTable&)
{
    WriteParameterRows(kRules, inRecord, ioBlock);
}

void ParamEQParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                           ModuleDspBlock ioBlock)
{
    ConvertParameterRow(kRules, inValue, inParameterIndex, ioResult, ioBlock);
}

}  // namespace ParametersHelpers
}  // namespace UC
