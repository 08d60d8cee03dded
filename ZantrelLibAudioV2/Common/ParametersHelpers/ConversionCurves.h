// Shared numeric tools of the module-to-DSP conversions: unit scaling, interpolation over short
// tables, the 15-point curves, note ratios, the bit-built power of two, tempo codes and the dB curve.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ZantrelLibAudioV2/Common/ParametersHelpers/SoftSingle.h"

namespace UC {
namespace ParametersHelpers {

// The stored parameter scale: 0 .. 16256, 8128 in the middle.
constexpr int32_t kFullParameterValue = 16256;
constexpr int32_t kMiddleParameterValue = kFullParameterValue / 2;

constexpr int kCurvePoints = 15;
constexpr int kNoteRatioEntries = 313;
constexpr int kNoteRatioCentre = 120;  // the entry of 0 semitones
constexpr int kFastExp2Entries = 2048;
constexpr int kTempoDivEntries = 18;

// The two curves, points at x = k / 14.
extern const SoftSingle kPowerOfTwoCurve[kCurvePoints];
extern const SoftSingle kTimeCurve[kCurvePoints];
// Patterns of the note-to-frequency-ratio table and fraction bits of FastExp2.
extern const uint32_t kNoteRatioTable[kNoteRatioEntries];
extern const uint32_t kFastExp2Mantissa[kFastExp2Entries];
// Tempo factors indexed by a stored integer.
extern const SoftSingle TempoDivTable[kTempoDivEntries];

// The two ladders of TempoStepCode.
enum class TempoLadder
{
    kPhaserChorus,
    kVortan,
};

// u(v) = float(v) * 1/16256, rounded toward zero: u(16256) is 0.99999994.
SoftSingle ScaleParameterValue(int16_t inValue);
// u(v - 8128), the difference taken as a signed 16-bit value: -0.5 .. +0.5 around the middle value.
SoftSingle CentredUnit(int16_t inValue);

// Piecewise-linear look-up in inCount (at least 2) points spread over x = 0..1, as
// (1 - f) * T[i] + f * T[i + 1]; x is clamped by pattern compares.
SoftSingle InterpolateTable(SoftSingle inX, const SoftSingle* inTable, int inCount);
template <size_t N>
SoftSingle InterpolateTable(SoftSingle inX, const SoftSingle (&inTable)[N])
{
    static_assert(N >= 2, "an interpolation table has two points at least");
    return InterpolateTable(inX, inTable, static_cast<int>(N));
}

// The same over a 15-point curve, as (T[i + 1] - T[i]) * f + T[i].
SoftSingle InterpolateCurve(SoftSingle inX, const SoftSingle (&inTable)[kCurvePoints]);
SoftSingle InterpolateCurveTime(SoftSingle inX);
// Times in milliseconds, 0 to 13600.
SoftSingle TimeCurvePow2(SoftSingle inX);
SoftSingle TimeCurve(SoftSingle inX);

// The ratio of a number of semitones, interpolated in the table and clamped to its ends.
SoftSingle NoteToFrequencyRatio(SoftSingle inSemitones);

// Close to 2^(s * y): the exponent from the integer part, the fraction from the middle of its bin.
SoftSingle FastExp2(SoftSingle inS, SoftSingle inY);

// The code of the tempo division that holds the unit value inX (in sixteenths), as a single.
SoftSingle TempoStepCode(SoftSingle inX, TempoLadder inLadder);

// The level in dB shown for a unit value: three straight pieces meeting at -80 and -12 dB.
SoftSingle LevelDb(SoftSingle inUnit);

// 0 for negative values, 1 from 1 up.
int32_t ClampToBit(int32_t inValue);

// An entry of a table indexed by a stored integer, the index held inside the table.
template <typename T, size_t N>
const T& ClampedEntry(const T (&inTable)[N], int32_t inIndex)
{
    const int32_t last = static_cast<int32_t>(N) - 1;
    return inTable[inIndex < 0 ? 0 : (inIndex > last ? last : inIndex)];
}

// The program-wide audio-rate constants, one 32-bit word each; word 3 is never written and stays 0.
constexpr int kAudioConstantWords = 13;
constexpr int kAudioSampleRateWord = 1;        // 44100.0 Hz
constexpr int kAudioSecondsPerSampleWord = 2;  // 1/44100
constexpr int kAudioMsPerSampleWord = 7;       // 1/44.1
extern const uint32_t AudioConstants[kAudioConstantWords];
inline SoftSingle AudioConstant(int inWord)
{
    return SoftSingle::FromBits(AudioConstants[inWord]);
}

}  // namespace ParametersHelpers
}  // namespace UC
