// The shared conversion curves and tables: their worked values and their data against the rules
// that define them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ZantrelLibAudioV2/Common/ParametersHelpers/ConversionCurves.h"

using UC::SoftSingle;
using namespace UC::ParametersHelpers;

namespace {

// Pins single-precision conversion maths to exact bit patterns, so a change of one unit in the
// last place shows up. S turns a bit pattern into a software single, while NearestSingle and
// Decimal build expected patterns through the host's double and float types. Bit comparison is
// used where the result is fixed, printed decimals or a tolerance where a rounded value is enough.
// The tables are checked against literals or a formula, then the functions reading them are
// checked at range ends, breakpoints and signed zeros. The tests share constants but no changing
// state, so their order does not matter.
SoftSingle S(uint32_t inBits) { return SoftSingle::FromBits(inBits); }

// The narrowing cast rounds to the nearest single in the host's default rounding mode, unlike the
// cut toward zero expected of ScaleParameterValue. Copying the bytes reads the pattern without
// breaking aliasing rules.
uint32_t NearestSingle(double inValue)
{
    const float value = static_cast<float>(inValue);
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The text is rounded twice, first to double and then to single. Text that is not a number gives
// 0, because strtod's end position is not looked at.
uint32_t Decimal(const char* inText) { return NearestSingle(std::strtod(inText, nullptr)); }

// The value as printed with as many significant digits as the decimal that names it.
std::string Printed(SoftSingle inValue, int inDigits)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*g", inDigits, static_cast<double>(inValue.ToHostFloat()));
    return text;
}

// Both are what ScaleParameterValue gives for 8128 and 16256, one unit below 0.5 and 1.0. Later
// tests feed them back in as realistic inputs just under a breakpoint.
constexpr uint32_t kU8128 = 0x3EFFFFFF;   // 0.49999997
constexpr uint32_t kU16256 = 0x3F7FFFFF;  // 0.99999994

TEST(ParameterScale, UnitValuesRoundTowardZero)
{
    // The single expected for 1, 0x38810204, lies slightly below 1/16256. Multiplied by 16256 it
    // gives 1 - 2^-28, which rounding to nearest would turn into 1.0; cutting toward zero gives 1
    // - 2^-24 instead.
    EXPECT_EQ(ScaleParameterValue(16256).Bits(), kU16256);
    EXPECT_EQ(ScaleParameterValue(8128).Bits(), kU8128);
    EXPECT_EQ(ScaleParameterValue(0).Bits(), 0u);
    // Separates rounding toward zero from rounding down, which would give -1.0 (0xBF800000) here.
    EXPECT_EQ(ScaleParameterValue(-16256).Bits(), 0xBF7FFFFFu);
    EXPECT_EQ(ScaleParameterValue(1).Bits(), 0x38810204u);
}

TEST(InterpolateTable, ClampsAndInterpolates)
{
    const SoftSingle table[] = {S(0x00000000), S(0x42C80000), S(0x43480000)};  // 0, 100, 200
    struct Case
    {
        uint32_t x;
        uint32_t expected;
    } const cases[] = {
        {0x80000000, 0x00000000},  // -0 takes the first point
        {0xBF800000, 0x00000000},  // -1
        {0x3FC00000, 0x43480000},  // 1.5 takes the last point
        {0x3F800000, 0x43480000},  // 1.0
        {0x3F000000, 0x42C80000},  // 0.5 lands on the middle point
        {0x3E800000, 0x42480000},  // 0.25: 50
        // u(16256): p = 1.9999999, f = 1 - 2^-23, (1 - f) * 100 + f * 200 stays two units below 200.
        {kU16256, 0x4347FFFE},
    };
    // For the last row f * 200 falls 1.56 units below 200 and is cut to two. Adding 100 * 2^-23,
    // about 0.78 of a unit, does not reach the next single, so the cut sum stays at two below.
    for (const Case& c : cases) {
        EXPECT_EQ(InterpolateTable(S(c.x), table).Bits(), c.expected) << std::hex << c.x;
    }
}

TEST(InterpolateCurve, WorkedValues)
{
    EXPECT_EQ(InterpolateCurve(S(0x3F800000), kTimeCurve).Bits(), 0x3F800000u);
    EXPECT_EQ(InterpolateCurveTime(S(0x40000000)).Bits(), 0x3F800000u);  // above 1 is clamped
    EXPECT_EQ(InterpolateCurveTime(S(0xBF000000)).Bits(), 0u);           // below 0 is clamped
    EXPECT_EQ(InterpolateCurveTime(S(0x7FC00000)).Bits(), 0x3F800000u);  // a NaN compares above 1
    EXPECT_EQ(TimeCurve(S(0x3F800000)).Bits(), 0x46548000u);             // 13600.0
    // An input just under 0.5 sits almost on point 7 of the 14 segments, 0.05852766, and 13600
    // times that is 795.976.
    EXPECT_EQ(Printed(TimeCurve(S(kU8128)), 6), "795.976");
    // 14 x = 7 - 2^-21, so the curve stays 2^-29 below 2^-7 and 13600 times it four units below 106.25.
    EXPECT_EQ(TimeCurvePow2(S(kU8128)).Bits(), 0x42D47FFCu);
    EXPECT_EQ(Printed(TimeCurvePow2(S(kU8128)), 8), "106.24997");
    EXPECT_EQ(TimeCurvePow2(S(0x3F800000)).Bits(), 0x46548000u);
    EXPECT_EQ(TimeCurvePow2(S(0)).Bits(), 0u);
}

// The stored curves must be the nearest singles to these decimals. A table rebuilt with arithmetic
// that cuts toward zero could differ in the last bit.
TEST(ConversionTables, CurvesHoldTheirDecimals)
{
    const char* const timeCurve[kCurvePoints] = {"0",         "0.005138231", "0.007073466", "0.01156102", "0.01734153",
                                                 "0.02601229", "0.03901484",  "0.05852766",  "0.08779149", "0.1316872",
                                                 "0.1975308", "0.2962963",   "0.4444445",   "0.6666667",  "1"};
    for (int k = 0; k < kCurvePoints; ++k) {
        EXPECT_EQ(kTimeCurve[k].Bits(), Decimal(timeCurve[k])) << k;
        // Point 0 breaks the 2^(k - 14) rule: it is 0 rather than 2^-14, so the curve starts at
        // silence-free zero and its first segment runs up to 2^-13.
        EXPECT_EQ(kPowerOfTwoCurve[k].Bits(), k == 0 ? 0u : NearestSingle(std::ldexp(1.0, k - 14))) << k;
    }
    // Entries such as 0.1429, 0.1667 and 0.33 are short decimals, not 1/7, 1/6 and 1/3. Replacing
    // them with quotients would change the bits.
    const char* const tempo[kTempoDivEntries] = {"0.125", "0.1429", "0.1667", "0.2", "0.25", "0.33",
                                                 "0.5",   "1",      "2",      "4",   "6",    "8",
                                                 "12",    "16",     "24",     "32",  "48",   "64"};
    for (int i = 0; i < kTempoDivEntries; ++i) {
        EXPECT_EQ(TempoDivTable[i].Bits(), Decimal(tempo[i])) << i;
    }
    // Indexes one step outside either end, -1 and 18, must give the first and last entry rather
    // than read beyond the table.
    EXPECT_EQ(ClampedEntry(TempoDivTable, -1).Bits(), Decimal("0.125"));
    EXPECT_EQ(ClampedEntry(TempoDivTable, 18).Bits(), Decimal("64"));
}

TEST(ConversionTables, NoteRatiosFollowTheirRule)
{
    for (int i = 0; i < kNoteRatioEntries; ++i) {
        // Up to the centre the ratio is the true power of two rounded to six decimals: entry 0 is
        // 2^-10 = 0.0009765625, stored as 0.000977. Above it, powers of the rounded semitone
        // 1.059463 are used, so the error grows with distance: twelve steps give 1.9999979 and 192
        // give 65534.88 instead of 65536.
        const double ratio = i <= kNoteRatioCentre ? std::floor(std::exp2((i - 120) / 12.0) * 1e6 + 0.5) / 1e6
                                                   : std::pow(1.059463, i - 120);
        EXPECT_EQ(kNoteRatioTable[i], NearestSingle(ratio)) << i;
    }
    EXPECT_EQ(kNoteRatioTable[0], Decimal("0.000977"));
    EXPECT_EQ(kNoteRatioTable[119], Decimal("0.943874"));
    EXPECT_EQ(kNoteRatioTable[121], Decimal("1.059463"));
    EXPECT_EQ(Printed(S(kNoteRatioTable[132]), 8), "1.9999979");
    EXPECT_EQ(Printed(S(kNoteRatioTable[312]), 7), "65534.88");
}

TEST(ConversionTables, FastExp2MantissasAreBinMiddles)
{
    // The power lies between 1 and 2, so its exponent is constant and the mask keeps just the 23
    // fraction bits. Bin 0 holds 2^(0.5 / 2048) = 1.0001693, hence 0x58C rather than 0.
    for (int k = 0; k < kFastExp2Entries; ++k) {
        EXPECT_EQ(kFastExp2Mantissa[k], NearestSingle(std::exp2((k + 0.5) / 2048.0)) & 0x7FFFFFu) << k;
    }
    EXPECT_EQ(kFastExp2Mantissa[0], 0x58Cu);
    EXPECT_EQ(kFastExp2Mantissa[2047], 0x7FF4E9u);
}

// A semitone count s reads the table at s + 120. Whole semitones therefore return table entries
// bit for bit, including their rounding: 12 gives slightly less than 2.
TEST(NoteToFrequencyRatio, WorkedValues)
{
    struct Case
    {
        uint32_t semitones;
        uint32_t expected;
    } const cases[] = {
        {0x00000000, 0x3F800000},  // 0: 1.0
        {0x41400000, 0x3FFFFFEE},  // 12: entry 132
        {0x3F800000, 0x3F879C7C},  // 1: entry 121
        {0x43480000, 0x477FFEE1},  // 200 is clamped to entry 312
        {0x43400000, 0x477FFEE1},  // 192 is entry 312 itself
        {0xC3020000, 0x3A800EAE},  // -130 is clamped to entry 0
        {0xC2F00000, 0x3A800EAE},  // -120 is entry 0
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NoteToFrequencyRatio(S(c.semitones)).Bits(), c.expected) << std::hex << c.semitones;
    }
    // Half a semitone below the table extrapolates from entries 0 and 1, below entry 0.
    const SoftSingle below = NoteToFrequencyRatio(S(0xC2F10000));  // -120.5
    // Bit patterns of positive singles sort like their values, so integer comparison works. The
    // line through entries 0 (0.000977) and 1 (0.001035) gives about 0.000948 at half a step
    // below.
    EXPECT_LT(below.SignedBits(), static_cast<int32_t>(kNoteRatioTable[0]));
    EXPECT_GT(below.SignedBits(), 0);
    // Half a semitone up lies between its neighbours.
    const SoftSingle half = NoteToFrequencyRatio(S(0x3F000000));
    EXPECT_GT(half.SignedBits(), 0x3F800000);
    EXPECT_LT(half.SignedBits(), 0x3F879C7C);
}

// The first argument is the base's log2 and the second the exponent. The whole part of their
// product goes into the exponent bits and the fraction picks one of 2048 bins, so even whole
// powers carry the factor 1.0001693.
TEST(FastExp2, ExponentFromBitsFractionFromBinMiddle)
{
    const SoftSingle one = S(0x3F800000);
    EXPECT_EQ(FastExp2(one, S(0)).Bits(), 0x3F80058Cu);  // 1.0001693, not 1.0
    EXPECT_EQ(Printed(FastExp2(one, S(0)), 8), "1.0001693");
    EXPECT_EQ(Printed(FastExp2(one, one), 8), "2.0003386");
    EXPECT_EQ(Printed(FastExp2(one, S(0x41200000)), 8), "1024.1733");
    // y = 0.5 lands in bin 1024 of the fraction.
    EXPECT_EQ(FastExp2(one, S(0x3F000000)).Bits(), 0x3F800000u | kFastExp2Mantissa[1024]);
    // log2 10 times 2 is close to 100.
    const float hundred = FastExp2(S(0x40549A78), S(0x40000000)).ToHostFloat();
    // Half a bin is a relative error of about 0.00017, or 0.017 at 100, so the tolerance of 0.1
    // leaves room for it.
    EXPECT_NEAR(hundred, 100.0f, 0.1f);
}

// With n as the whole sixteenths in x, the phaser rows fit n - 15 up to n = 13 and n - 13 from 14
// on, jumping from -2 to 1. The Vortan rows fit n - 8 at n = 0 and 1, and n - 6 from n = 7 on.
TEST(TempoStepCode, BothLadders)
{
    struct Case
    {
        uint32_t x;
        int phaser;
        int vortan;
    } const cases[] = {
        {0x00000000, -16, 0},   // exactly 0
        {0x80000000, -15, 0},   // -0 counts as negative
        {0xBE99999A, -15, 0},   // -0.3
        {0x00000001, -15, -8},  // the smallest positive value
        {0x3D7FFFFF, -15, -8},  // just below 1/16
        {0x3D800000, -14, -7},  // 1/16
        {kU8128, -8, 1},        // in the eighth sixteenth
        {0x3EE00000, -8, 1},    // 7/16
        {0x3F000000, -7, 2},    // 1/2
        {0x3F5FFFFF, -2, 7},    // just below 14/16
        {0x3F600000, 1, 8},     // 14/16
        {0x3F700000, 2, 9},     // 15/16
        {kU16256, 2, 9},
        {0x40000000, 2, 9},     // above 1
    };
    for (const Case& c : cases) {
        // Codes come back as singles, so the expected integers are converted before the bits are
        // compared.
        EXPECT_EQ(TempoStepCode(S(c.x), TempoLadder::kPhaserChorus).Bits(), SoftSingle::FromInt(c.phaser).Bits())
            << std::hex << c.x;
        EXPECT_EQ(TempoStepCode(S(c.x), TempoLadder::kVortan).Bits(), SoftSingle::FromInt(c.vortan).Bits())
            << std::hex << c.x;
    }
}

// The pieces run from -100 to -80 dB up to 0.05, to -12 dB at 0.5, then 48 dB per unit. Inputs on
// both sides of a break must agree, or the level would jump there.
TEST(LevelDb, ThreePieces)
{
    EXPECT_EQ(LevelDb(S(0)).Bits(), 0xC2C80000u);           // -100 dB
    EXPECT_EQ(LevelDb(S(0x3F400000)).Bits(), 0u);           // 0.75: 0 dB
    EXPECT_EQ(LevelDb(S(0x3F000000)).Bits(), 0xC1400000u);  // 0.5: -12 dB
    // Exactly, 48 * 2^-24 is three units below 12; the expected pattern is four below, so rounding
    // inside the calculation counts.
    EXPECT_EQ(LevelDb(S(kU16256)).Bits(), 0x413FFFFCu);     // 11.999996 dB
    EXPECT_EQ(Printed(LevelDb(S(kU16256)), 8), "11.999996");
    EXPECT_NEAR(LevelDb(S(0x3D4CCCCC)).ToHostFloat(), -80.0f, 1e-3f);  // just below 0.05
    EXPECT_NEAR(LevelDb(S(0x3D4CCCCD)).ToHostFloat(), -80.0f, 1e-3f);  // 0.05
    EXPECT_NEAR(LevelDb(S(0x3EFFFFFF)).ToHostFloat(), -12.0f, 1e-3f);  // just below 0.5
    EXPECT_EQ(LevelDb(S(0x7FC00000)).Bits(), 0x7FC00000u);  // a NaN goes through the last piece
}

TEST(ClampToBit, ZeroOrOne)
{
    // The extreme integers catch a clamp built on subtraction or negation, which could overflow.
    const int32_t cases[][2] = {{-5, 0}, {0, 0}, {1, 1}, {7, 1}, {INT32_MIN, 0}, {INT32_MAX, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(ClampToBit(c[0]), c[1]) << c[0];
    }
}

}  // namespace
