// The shared curves, tempo ladders and dB curve of the module-to-DSP conversions.
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ConversionCurves.h"

namespace UC {
namespace ParametersHelpers {

namespace {

// Supplies the arithmetic that module conversions share: a stored integer is first scaled to a
// unit value, which then goes through a table, a curve, a tempo ladder or the dB pieces.
// Everything is computed in SoftSingle, and ranges are tested on the bit patterns as signed
// integers. The order of operations and the rounding are part of the result, so an algebraically
// equal rewrite can change the words produced. The functions keep no state; they read constant
// tables only.
constexpr SoftSingle kOne = SoftSingle::FromBits(0x3F800000);
constexpr SoftSingle kOneOver16256 = SoftSingle::FromBits(0x38810204);  // just below 1/16256
constexpr SoftSingle kFourteen = SoftSingle::FromBits(0x41600000);
constexpr SoftSingle kSixteen = SoftSingle::FromBits(0x41800000);
constexpr SoftSingle kCurveTimeScale = SoftSingle::FromBits(0x46548000);      // 13600 ms
constexpr SoftSingle kNoteCentre = SoftSingle::FromBits(0x42F00000);          // 120 semitones
constexpr SoftSingle kFastExp2Scale = SoftSingle::FromBits(0x4B000000);       // 2^23
constexpr SoftSingle kFastExp2Bias = SoftSingle::FromBits(0x4E7E0000);        // 1065353216, the pattern of 1.0

// Three pieces a * u - b, chosen by the pattern of u; the last one holds everything above.
struct LevelDbPiece
{
    int32_t below;  // the piece holds u below this pattern
    SoftSingle slope;
    SoftSingle offset;
};

// Must stay in ascending order of the bound, because LevelDb stops at the first piece whose bound
// lies above u. The 0 in the last entry is never compared.
constexpr LevelDbPiece kLevelDbPieces[] = {
    {0x3D4CCCCD, SoftSingle::FromBits(0x43C80000), SoftSingle::FromBits(0x42C80000)},  // below 0.05: 400u - 100
    {0x3F000000, SoftSingle::FromBits(0x43171C72), SoftSingle::FromBits(0x42AF1C72)},  // below 0.5: 151.11111u - 87.555557
    {0, SoftSingle::FromBits(0x42400000), SoftSingle::FromBits(0x42100000)},            // 48u - 36
};
constexpr size_t kLevelDbPieceCount = sizeof kLevelDbPieces / sizeof kLevelDbPieces[0];

// The codes of a ladder: for exactly 0, for negative values, then by sixteenth k = 0..14 and from 15/16 up.
struct TempoLadderCodes
{
    int8_t zero;
    int8_t negative;
    int8_t bySixteenth[16];
};

// TempoStepCode picks entry 1 for kVortan and entry 0 otherwise, so the order is fixed. Both
// ladders step from -2 straight to 1.
constexpr TempoLadderCodes kTempoLadders[] = {
    {-16, -15, {-15, -14, -13, -12, -11, -10, -9, -8, -7, -6, -5, -4, -3, -2, 1, 2}},  // phaser and chorus
    {0, 0, {-8, -7, -6, -5, -4, -3, -2, 1, 2, 3, 4, 5, 6, 7, 8, 9}},                    // Vortan
};

// The index is not checked here; NoteToFrequencyRatio keeps it between 0 and kNoteRatioEntries -
// 1.
SoftSingle NoteRatio(int32_t inIndex) { return SoftSingle::FromBits(kNoteRatioTable[inIndex]); }

}  // namespace

// A constexpr at namespace scope would normally be private to this source file; the extern
// declaration in the included header is what makes this table, and the others declared there,
// visible elsewhere.
constexpr SoftSingle kPowerOfTwoCurve[kCurvePoints] = {
    SoftSingle::FromBits(0x00000000),  // 0
    SoftSingle::FromBits(0x39000000),  // 2^-13
    SoftSingle::FromBits(0x39800000),  // 2^-12
    SoftSingle::FromBits(0x3A000000),  // 2^-11
    SoftSingle::FromBits(0x3A800000),  // 2^-10
    SoftSingle::FromBits(0x3B000000),  // 2^-9
    SoftSingle::FromBits(0x3B800000),  // 2^-8
    SoftSingle::FromBits(0x3C000000),  // 2^-7
    SoftSingle::FromBits(0x3C800000),  // 2^-6
    SoftSingle::FromBits(0x3D000000),  // 2^-5
    SoftSingle::FromBits(0x3D800000),  // 2^-4
    SoftSingle::FromBits(0x3E000000),  // 2^-3
    SoftSingle::FromBits(0x3E800000),  // 0.25
    SoftSingle::FromBits(0x3F000000),  // 0.5
    SoftSingle::FromBits(0x3F800000),  // 1
};

// The nearest singles to the decimals; entries 2 and 6 are not powers of 2/3.
constexpr SoftSingle kTimeCurve[kCurvePoints] = {
    SoftSingle::FromBits(0x00000000),  // 0
    SoftSingle::FromBits(0x3BA85E9B),  // 0.005138231
    SoftSingle::FromBits(0x3BE7C889),  // 0.007073466
    SoftSingle::FromBits(0x3C3D6A6F),  // 0.01156102
    SoftSingle::FromBits(0x3C8E0FD3),  // 0.01734153
    SoftSingle::FromBits(0x3CD517BA),  // 0.02601229
    SoftSingle::FromBits(0x3D1FCE06),  // 0.03901484
    SoftSingle::FromBits(0x3D6FBAB3),  // 0.05852766
    SoftSingle::FromBits(0x3DB3CC06),  // 0.08779149
    SoftSingle::FromBits(0x3E06D902),  // 0.1316872
    SoftSingle::FromBits(0x3E4A4584),  // 0.1975308
    SoftSingle::FromBits(0x3E97B426),  // 0.2962963
    SoftSingle::FromBits(0x3EE38E3B),  // 0.4444445
    SoftSingle::FromBits(0x3F2AAAAB),  // 0.6666667
    SoftSingle::FromBits(0x3F800000),  // 1
};

constexpr SoftSingle TempoDivTable[kTempoDivEntries] = {
    SoftSingle::FromBits(0x3E000000),  // 0.125
    SoftSingle::FromBits(0x3E125461),  // 0.1429
    SoftSingle::FromBits(0x3E2AB368),  // 0.1667
    SoftSingle::FromBits(0x3E4CCCCD),  // 0.2
    SoftSingle::FromBits(0x3E800000),  // 0.25
    SoftSingle::FromBits(0x3EA8F5C3),  // 0.33
    SoftSingle::FromBits(0x3F000000),  // 0.5
    SoftSingle::FromBits(0x3F800000),  // 1
    SoftSingle::FromBits(0x40000000),  // 2
    SoftSingle::FromBits(0x40800000),  // 4
    SoftSingle::FromBits(0x40C00000),  // 6
    SoftSingle::FromBits(0x41000000),  // 8
    SoftSingle::FromBits(0x41400000),  // 12
    SoftSingle::FromBits(0x41800000),  // 16
    SoftSingle::FromBits(0x41C00000),  // 24
    SoftSingle::FromBits(0x42000000),  // 32
    SoftSingle::FromBits(0x42400000),  // 48
    SoftSingle::FromBits(0x42800000),  // 64
};

// The factor lies just below 1/16256 and the product is truncated, so full scale stays under 1.
// Nothing is clamped: 32767 gives about 2.016 and negative values stay negative, which the
// look-ups have to handle.
SoftSingle ScaleParameterValue(int16_t inValue)
{
    return SoftSingle::FromInt(inValue) * kOneOver16256;
}

// The subtraction is done in int and then narrowed, so stored values below -24640 wrap round to
// positive results. In the normal range, 16256 gives 0.49999997 and 0 gives -0.49999997.
SoftSingle CentredUnit(int16_t inValue)
{
    return ScaleParameterValue(static_cast<int16_t>(inValue - kMiddleParameterValue));
}

// With 9 points and x = 0.3 the position is 2.4, so the result is 0.6 * T[2] + 0.4 * T[3].
SoftSingle InterpolateTable(SoftSingle inX, const SoftSingle* inTable, int inCount)
{
    // Patterns of non-negative singles sort like integers and a set sign bit makes the integer
    // negative, so integer compares are enough; -0.0 takes the first entry. Together the two tests
    // keep index + 1 inside the table.
    if (inX.SignedBits() >= kOne.SignedBits()) {
        return inTable[inCount - 1];
    }
    if (inX.SignedBits() < 0) {
        return inTable[0];
    }
    // x below 1 keeps the product, truncated toward zero, below inCount - 1.
    const SoftSingle position = SoftSingle::FromInt(inCount - 1) * inX;
    const int32_t index = SoftSingle::ToInt(position);
    const SoftSingle fraction = position - SoftSingle::FromInt(index);
    return (kOne - fraction) * inTable[index] + fraction * inTable[index + 1];
}

// For x = 0.75 on kPowerOfTwoCurve the position is 10.5, halfway from 0.0625 to 0.125, which gives
// 0.09375. The factored form can round differently from InterpolateTable, so the two are not
// interchangeable bit for bit.
SoftSingle InterpolateCurve(SoftSingle inX, const SoftSingle (&inTable)[kCurvePoints])
{
    SoftSingle x = inX;
    if (x.SignedBits() < 0) {
        x = SoftSingle();
    }
    if (x.SignedBits() > kOne.SignedBits()) {
        x = kOne;
    }
    const SoftSingle position = kFourteen * x;
    const int32_t index = SoftSingle::ToInt(position);
    // An x of exactly 1 reaches index 14; without this return the next line would read T[15], past
    // the end.
    if (index >= kCurvePoints - 1) {
        return inTable[kCurvePoints - 1];
    }
    const SoftSingle fraction = position - SoftSingle::FromInt(index);
    return (inTable[index + 1] - inTable[index]) * fraction + inTable[index];
}

SoftSingle InterpolateCurveTime(SoftSingle inX)
{
    return InterpolateCurve(inX, kTimeCurve);
}

// An x of 0.75 gives 13600 * 0.09375 = 1275 ms.
SoftSingle TimeCurvePow2(SoftSingle inX)
{
    return kCurveTimeScale * InterpolateCurve(inX, kPowerOfTwoCurve);
}

// Rises earlier than TimeCurvePow2: an x of 0.75 gives about 0.2469 of full scale, or 3358 ms.
SoftSingle TimeCurve(SoftSingle inX)
{
    return kCurveTimeScale * InterpolateCurve(inX, kTimeCurve);
}

// Adding 120 turns semitones into a table position: 12.5 becomes 132.5, the mean of the entries
// for 12 and 13 semitones. From 192 semitones up the last entry is returned.
SoftSingle NoteToFrequencyRatio(SoftSingle inSemitones)
{
    const SoftSingle offset = inSemitones + kNoteCentre;
    const int32_t index = SoftSingle::ToInt(offset);
    if (index >= kNoteRatioEntries - 1) {
        return NoteRatio(kNoteRatioEntries - 1);
    }
    if (index < 0) {
        return NoteRatio(0);
    }
    // Between -1 and 0 the fraction is negative and entries 0 and 1 extrapolate.
    const SoftSingle fraction = offset - SoftSingle::FromInt(index);
    return (kOne - fraction) * NoteRatio(index) + fraction * NoteRatio(index + 1);
}

// Builds the result's bit pattern directly: s * y scaled by 2^23 lands in the exponent field, and
// the bias adds the pattern of 1.0. For s = 1 and y = 1.5 the sum is 0x40400000, so the exponent
// part is 2.0 and bin 1024 supplies the fraction, giving about 2.83. There is no clamp, so s * y
// has to stay within a single's exponent range.
SoftSingle FastExp2(SoftSingle inS, SoftSingle inY)
{
    const SoftSingle scaled = kFastExp2Scale * inS;
    const SoftSingle biased = scaled * inY + kFastExp2Bias;
    const uint32_t n = static_cast<uint32_t>(SoftSingle::ToInt(biased));
    // The top 11 of the 23 fraction bits select one of the 2048 entries; the lower 12 are dropped.
    return SoftSingle::FromBits((n & 0xFF800000u) | kFastExp2Mantissa[(n & 0x007FFFFFu) >> 12]);
}

SoftSingle TempoStepCode(SoftSingle inX, TempoLadder inLadder)
{
    const TempoLadderCodes& ladder = kTempoLadders[inLadder == TempoLadder::kVortan ? 1 : 0];
    // Exact zero has its own code, so it is tested before the ladder: in the phaser and chorus
    // ladder 0 gives -16 but 0.01 gives -15. A -0.0 fails this test and counts as negative.
    if (inX.Bits() == 0) {
        return SoftSingle::FromInt(ladder.zero);
    }
    if (inX.SignedBits() < 0) {
        return SoftSingle::FromInt(ladder.negative);
    }
    // 16x is exact, so its truncation is the sixteenth whose strict upper bound x stays below.
    const int32_t sixteenth = SoftSingle::ToInt(inX * kSixteen);
    // The cap sends x of 1 and above to the last code. An x of 0.9 gives sixteenth 14, which is
    // code 1 in the first ladder and 8 in the second.
    return SoftSingle::FromInt(ladder.bySixteenth[sixteenth < 15 ? sixteenth : 15]);
}

// A u of 0.25 falls in the second piece: 151.11 * 0.25 - 87.56 is about -49.8 dB. The ends are
// -100 dB at 0 and 12 dB at 1; negative values continue the first line below -100.
SoftSingle LevelDb(SoftSingle inUnit)
{
    size_t piece = 0;
    while (piece + 1 < kLevelDbPieceCount && inUnit.SignedBits() >= kLevelDbPieces[piece].below) {
        ++piece;
    }
    return kLevelDbPieces[piece].slope * inUnit - kLevelDbPieces[piece].offset;
}

// Words 2 and 4 to 11 are derived from the 44100 Hz in word 1, so they have to change together
// with it.
constexpr uint32_t AudioConstants[kAudioConstantWords] = {
    0x00000000,  // 0
    0x472C4400,  // 44100.0: sampling rate
    0x37BE37C6,  // 1/44100: seconds per sample
    0x00000000,  // not written
    0x47AC4400,  // 88200.0
    0x373E37C6,  // 1/88200
    0x42306666,  // 44.1: samples per millisecond
    0x3CB9C278,  // 0.022675738: milliseconds per sample
    0x3A3E37C6,  // 32/44100
    0x44AC4400,  // 1378.125: 44100/32
    0x3F39C277,  // 32/44.1
    0x3FB06666,  // 44.1/32
    0x42F00000,  // 120.0
};

// Reduces an integer to a switch: -5 and 0 give 0, 7 gives 1.
int32_t ClampToBit(int32_t inValue)
{
    if (inValue < 0) {
        return 0;
    }
    return inValue >= 1 ? 1 : inValue;
}

}  // namespace ParametersHelpers
}  // namespace UC
