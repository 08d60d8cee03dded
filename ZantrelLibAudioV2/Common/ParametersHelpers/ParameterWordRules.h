// Steps shared by the effect and modulation conversions: float constants, rate and tempo words, division ladders.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ZantrelLibAudioV2/Common/ParametersHelpers/ConversionCurves.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParametersHelpers.h"

namespace UC {
namespace ParametersHelpers {

// The pattern of a float constant, worked out by the compiler, so that tables read as their decimals.
// Only for normal values and zero, which is all the tables hold.
constexpr SoftSingle SingleOf(float inValue)
{
    if (inValue == 0.0f)
        return SoftSingle();
    const uint32_t sign = inValue < 0.0f ? 0x80000000u : 0u;
    float magnitude = inValue < 0.0f ? -inValue : inValue;
    int32_t exponent = 127;
    while (magnitude >= 2.0f) {
        magnitude /= 2.0f;
        ++exponent;
    }
    while (magnitude < 1.0f) {
        magnitude *= 2.0f;
        --exponent;
    }
    const uint32_t fraction = static_cast<uint32_t>(magnitude * 8388608.0f) & 0x007FFFFFu;
    return SoftSingle::FromBits(sign | static_cast<uint32_t>(exponent) << 23 | fraction);
}

// Unit codes of the parameter texts that the shared steps choose between.
constexpr int32_t kUnitHz = 1;
constexpr int32_t kUnitTempo = 3;
constexpr int32_t kUnitMs = 5;

// A switch word held as a single: anything but +0 and -0 is on.
bool IsSingleSwitchOn(SoftSingle inWord);

// A rate sent both as a free value and as a tempo word: the tempo word (unit 3) is shown while the
// module follows the MIDI clock, the free value with its own unit otherwise.
void SetRateDisplay(ParameterToDspResult& ioResult, bool inSynced, SoftSingle inTempo, SoftSingle inFree,
                    int32_t inFreeUnit);

// Writes a rate in Hz from a table into inRateWord and its tempo code into the next word.
void WriteRateAndTempoCode(ModuleDspBlock ioBlock, int32_t inRateWord, SoftSingle inUnit, const SoftSingle* inTable,
                           int inCount, TempoLadder inLadder);
template <size_t N>
void WriteRateAndTempoCode(ModuleDspBlock ioBlock, int32_t inRateWord, SoftSingle inUnit,
                           const SoftSingle (&inTable)[N], TempoLadder inLadder)
{
    WriteRateAndTempoCode(ioBlock, inRateWord, inUnit, inTable, static_cast<int>(N), inLadder);
}
// Reports such a pair, shown as SetRateDisplay does with the free rate in Hz.
void ReportRateAndTempoCode(ParameterToDspResult& ioResult, ModuleDspBlock ioBlock, int32_t inRateWord, bool inSynced);

// A step of a division ladder: the value for x below mBelow (a strict pattern compare).
struct DivisionStep
{
    SoftSingle mBelow;
    SoftSingle mDivision;
};

// inAtOrBelowZero for x <= 0 (patterns, so also -0 and every negative value), then the first step
// whose bound x stays below, and inTop from the last bound up.
SoftSingle DivisionOf(SoftSingle inX, SoftSingle inAtOrBelowZero, const DivisionStep* inSteps, size_t inCount,
                      SoftSingle inTop);
template <size_t N>
SoftSingle DivisionOf(SoftSingle inX, SoftSingle inAtOrBelowZero, const DivisionStep (&inSteps)[N], SoftSingle inTop)
{
    return DivisionOf(inX, inAtOrBelowZero, inSteps, N, inTop);
}

}  // namespace ParametersHelpers
}  // namespace UC
