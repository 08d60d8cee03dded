// The bit crusher, distortion, equaliser, ring modulators and frequency shifter: their blocks, their
// one-parameter changes and where the two conversions part.
#include <gtest/gtest.h>

#include "ConversionCases.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ConversionCurves.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/DistortionEqModConversions.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/EffectSlotConversions.h"

using namespace UC;
using namespace UC::ParametersHelpers;
using namespace ConversionCases;
using ConversionTestKit::GuardedBlock;
using ConversionTestKit::TestRecord;

namespace {

// Feeds stored parameter records and single parameter changes through the conversions to DSP block
// words and pins the results bit for bit. A row gives a kind, the record words to set, the block
// words expected from them, and then changes written as value, parameter index, block words, shown
// value and unit. The changes build on one another in one block, so their order matters: the
// frequency shifter's switch to range 1 gives almost +5 Hz because the change before it moved the
// frequency to the top. Separate tests cover decimal readings, the norm factor and the effect
// slot.
const KindCase kCases[] = {
    {"bit crusher",
     KIND_BITCRUSHER,
     {{7, 16256}, {8, 8128}, {9, 0}, {10, 3}, {11, 1}},
     {{2, 1}, {3, 3}, {4, 0x3F7FFFFF}, {5, 1}, {6, kUntouched}, {7, 0x3EFFFFFF}, {8, kUntouched}},
     {
         {7, 9, {{2, 8}}, 0x41000000, 8},  // depth 7 sends and shows 8
         {0, 8, {{7, 0}}, 0, 11},          // the out gain leaves the dry wet word alone
         {16256, 7, {{4, 0x3F7FFFFF}}, 0x3F7FFFFF, 11},
         {10, 10, {{3, 10}}, 0x41200000, 8},
         {0, 11, {{5, 0}}, 0, 11},
         {-1, 9, {{2, 0}}, 0, 8},
     }},
    {"distortion",
     KIND_DISTORTION,
     {{7, 16256},
      {8, 5000},
      {9, 8128},
      {10, 16256},
      {11, 1},
      {12, 4000},
      {13, 16256},
      {14, 2},
      {15, 1},
      {16, 0},
      {17, 8128}},
     {
         {2, 0x3E4CCCC9},  // feedback curve
         {3, 0x3F7FFFFF},
         {4, kUntouched},
         {5, 1},
         {6, 0x3E7BF7EF},
         {7, 0x409FFFF7},  // feedback frac just below 5
         {8, 2},
         {9, 1},
         {10, 0x3F7FFFFF},
         {11, 0x3A83126F},  // dc offset 0.001
         {12, 0x358637BD},  // function 1 forces 1e-06 over u(8128)
     },
     {
         // A change of the function alone leaves the norm factor; the next norm factor change applies it.
         {0, 11, {{5, 0}}, 0, 8},
         {16256, 17, {{12, 0x3E99999A}}, 0x3E99999A, 4},  // function 0: 0.3
         {2, 11, {{5, 2}}, 0x40000000, 8},
         {8128, 17, {{12, 0x3F800000}}, 0x3F800000, 4},  // functions 2 to 5: 1.0
         {7, 11, {{5, 7}}, 0x40E00000, 8},
         {5000, 17, {{12, 0x3E9D7AF5}}, 0x3E9D7AF5, 4},  // other functions keep u(v)
         {16256, 9, {{2, 0x3F7FFFFE}}, 0x3F7FFFFE, 4},
         {0, 10, {{3, 0}}, 0, 4},
         {8128, 12, {{6, 0x3EFFFFFF}}, 0x3EFFFFFF, 4},
         {8128, 13, {{7, 0x3E4CCCC9}}, 0x3E4CCCC9, 4},
         {16256, 16, {{11, 0x3F7FFFFE}}, 0x3F7FFFFE, 4},
         {1, 14, {{8, 1}}, 0x3F800000, 8},
         {0, 15, {{9, 0}}, 0, 9},
         {8128, 7, {{10, 0x3EFFFFFF}}, 0x3EFFFFFF, 11},
     }},
    {"equaliser",
     KIND_PARAMEQ,
     {{9, 0},
      {10, 8128},
      {11, 16256},
      {12, 0},
      {13, 8128},
      {14, 8128},
      {15, 16256},
      {16, 16256},
      {17, 16256},
      {18, 4000},
      {19, -3},
      {20, 0},
      {21, 1},
      {22, 5}},
     {
         {2, 0x41A006EF},  // low shelf 20.003386 Hz
         {3, 0x3F7FF4E9},  // gain 0.99983078, the bin below 1.0
         {4, 0x469C3A3B},  // 19997.115 Hz
         {5, 0x3DCCC968},  // -20 dB: 0.09999353
         {6, 0x3FD62780},
         {7, 0x441E16CF},
         {8, 0x404A600D},  // +10 dB: 3.1621125
         {9, 0x407FF853},
         {10, 0x469C3A3B},
         {11, 0x3E9EFC15},
         {12, kUntouched},
         {13, kUntouched},
         {14, 0},  // band switches clamped to 0 or 1
         {15, 0},
         {16, 1},
         {17, 1},
     },
     {
         {16256, 9, {{2, 0x4479FD74}}, 0x4479FD74, 15},
         {0, 10, {{3, 0x3DCCC968}}, 0xC1A00000, 0},      // shown -20 dB
         {16256, 12, {{5, 0x404A600D}}, 0x411FFFFE, 0},  // 9.9999981 dB
         {8128, 15, {{8, 0x3F7FF4E9}}, 0xB6000000, 0},   // -1.9073486e-06 dB
         {0, 13, {{6, 0x3F333AF6}}, 0x3F333AF6, 4},
         {0, 11, {{4, 0x41A006EF}}, 0x41A006EF, 15},
         {0, 14, {{7, 0x41A006EF}}, 0x41A006EF, 15},
         {0, 17, {{10, 0x41A006EF}}, 0x41A006EF, 15},
         {16256, 18, {{11, 0x404A600D}}, 0x411FFFFE, 0},
         {16256, 16, {{9, 0x407FF853}}, 0x407FF853, 4},
         {2, 19, {{14, 1}}, 0x3F800000, 15},
         {-1, 22, {{17, 0}}, 0, 15},
         {1, 20, {{15, 1}}, 0x3F800000, 15},
     }},
    {"ring modulator effect",
     KIND_RINGMODFX,
     {{7, 16256}, {8, 8128}, {9, 0}, {10, 16256}, {11, 8128}},
     {{2, kUntouched}, {3, 0x3F7FFFFF}, {4, 0x4415FFFC}, {5, 0x40C00000}, {6, 0x45B6CFFF}, {7, 0x4395FFFC}},
     {
         {0, 7, {{3, 0}}, 0, 11},
         {16256, 8, {{4, 0x45BB7FFE}}, 0x45BB7FFE, 15},
         {16256, 9, {{5, 0x45B6CFFF}}, 0x45B6CFFF, 5},
         {0, 10, {{6, 0x40C00000}}, 0x40C00000, 5},
         {16256, 11, {{7, 0x453B7FFE}}, 0x453B7FFE, 15},
     }},
    {"ring modulator",
     KIND_RINGMOD,
     {{7, 8128}, {8, 16256}},
     {{2, kUntouched}, {3, 0x3EFFFFFF}, {4, 0x45BB7FFE}},
     {
         {16256, 7, {{3, 0x3F7FFFFF}}, 0x3F7FFFFF, 11},
         {0, 8, {{4, 0x3CA3D70A}}, 0x3CA3D70A, 15},
     }},
    {"frequency shifter",
     KIND_VARSHIFT,
     {{7, 100}, {8, 200}, {9, 0}, {10, 0}, {11, 16256}},
     {{2, 0}, {3, 0}, {4, 0x3F80058C}, {5, 0x3F7FFFFF}},  // range 0 at freq 0: 1.0001693 Hz
     {
         {16256, 10, {{3, 0x3F7FFFFF}, {4, 0x447FF4E9}}, 0x447FF4E9, 15},
         {1, 9, {{2, 1}, {4, 0x409FFFFE}}, 0x3F800000, 8},
         {0, 10, {{3, 0}, {4, 0xC0A00000}}, 0xC0A00000, 1},  // range 1 is shown with unit 1
         {8128, 10, {{3, 0x3EFFFFFF}, {4, 0xB4A00000}}, 0xB4A00000, 1},
         {2, 9, {{2, 2}, {4, 0xB6480000}}, 0x40000000, 8},
         {5, 9, {{2, 5}, {4, 0}}, 0x40A00000, 8},  // ranges beyond 4 shift by 0 Hz
         {-1, 9, {{2, 0xFFFFFFFF}, {4, 0}}, 0xBF800000, 8},
         {4, 9, {{2, 4}, {4, 0xB99C4000}}, 0x40800000, 8},
         {16256, 10, {{3, 0x3F7FFFFF}, {4, 0x459C3FFE}}, 0x459C3FFE, 15},
         {3, 9, {{2, 3}, {4, 0x43F9FFFE}}, 0x40400000, 8},
         {0, 11, {{5, 0}}, 0, 4},
     }},
    {"bit crusher parameters that reach no word", KIND_BITCRUSHER, {}, {}, {NoChange(3), NoChange(6), NoChange(12)}},
    {"distortion parameters that reach no word", KIND_DISTORTION, {}, {}, {NoChange(6), NoChange(8), NoChange(18)}},
    {"equaliser parameters that reach no word", KIND_PARAMEQ, {}, {}, {NoChange(7), NoChange(8), NoChange(23)}},
    {"ring modulator effect parameters that reach no word", KIND_RINGMODFX, {}, {}, {NoChange(6), NoChange(12)}},
    {"ring modulator parameters that reach no word", KIND_RINGMOD, {}, {}, {NoChange(6), NoChange(9)}},
    {"frequency shifter parameters that reach no word",
     KIND_VARSHIFT,
     {},
     {},
     {NoChange(7), NoChange(8), NoChange(12)}},
};

// The last six rows leave record and expected words empty and hold indexes just outside a kind's
// parameters or in gaps between them. The distortion's 8 and the frequency shifter's 7 and 8 are
// set in their records too, so an index can have a stored value and still reach no word.
TEST(DistortionEqModConversions, RecordsAndChangesGiveTheirWords)
{
    for (const KindCase& c : kCases)
        RunKindCase(c);
}

// Reads the pinned bit patterns back as decimals. The equaliser gain has two slopes around the
// centre: stored 0 is -20 dB, 8128 is almost 0 dB and 16256 almost +10 dB. The linear gains come
// out slightly below the exact powers, for example 3.1621125 where 10 dB is 3.1622777, so
// replacing the curve with an exact one would change these words.
TEST(DistortionEqModConversions, WorkedValues)
{
    struct Case
    {
        uint32_t bits;
        // Significant digits to print; the -20 dB gain uses 7 because 0.09999353 has no eighth
        // digit to show.
        int digits;
        const char* decimal;
    } const cases[] = {
        {EqGainDb(ScaleParameterValue(8128)).Bits(), 8, "-1.9073486e-06"},
        {EqGainLinear(ScaleParameterValue(8128)).Bits(), 8, "0.99983078"},
        {EqGainDb(ScaleParameterValue(0)).Bits(), 8, "-20"},
        {EqGainLinear(ScaleParameterValue(0)).Bits(), 7, "0.09999353"},
        {EqGainDb(ScaleParameterValue(16256)).Bits(), 8, "9.9999981"},
        {EqGainLinear(ScaleParameterValue(16256)).Bits(), 8, "3.1621125"},
        {ShifterFrequency(0, ScaleParameterValue(0)).Bits(), 8, "1.0001693"},
        {ShifterFrequency(5, ScaleParameterValue(16256)).Bits(), 8, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Printed(c.bits, c.digits), c.decimal);
    // Positive floats sort in the same order as their bit patterns, so integer comparisons can
    // bound the curve. At the top it must stay under 5.0, which is 0x40A00000.
    EXPECT_LT(DistortionFeedbackFracCurve(ScaleParameterValue(16256)).Bits(), 0x40A00000u);
    // The lower bound is 256 float steps under 5.0, about 4.99988; the table above pins the same
    // top value at 0x409FFFF7, nine steps under.
    EXPECT_GT(DistortionFeedbackFracCurve(ScaleParameterValue(16256)).Bits(), 0x409FFF00u);
}

// The norm factor follows the function at the whole module and at a norm factor change, never at a
// change of the function alone; functions beyond 0..5, negative ones included, keep u(norm factor).
TEST(DistortionEqModConversions, DistortionNormFactorRule)
{
    // The stored norm factor is 8128 in every case, so differences in word 12 come from the
    // function alone: 0 gives 0.3, 1 gives 1e-06, 2 and 5 give 1.0, while 6 and -1 let the scaled
    // value, just under 0.5, through.
    struct Case
    {
        int16_t function;
        uint32_t normFactor;
    } const cases[] = {
        {0, 0x3E99999A}, {1, 0x358637BD}, {2, 0x3F800000}, {5, 0x3F800000}, {6, 0x3EFFFFFF}, {-1, 0x3EFFFFFF},
    };
    for (const Case& c : cases) {
        // A fresh block for each function keeps the change made at the end of one pass from
        // reaching the next.
        GuardedBlock block(BlockBytes(KIND_DISTORTION), kFill);
        ModuleToDsp(KIND_DISTORTION, MakeRecord(KIND_DISTORTION, {{11, c.function}, {17, 8128}}).View(), block.View());
        EXPECT_EQ(block.View().Word(12), c.normFactor) << c.function;
        // Moves the function to 1 by a single change, which must report word 5 and no other. If
        // the change also applied the rule, word 12 would become 1e-06.
        ExpectChange(KIND_DISTORTION, block.View(), {1, 11, {{5, 1}}, 0x3F800000, 8});
        // Word 12 must still hold what the whole record gave. The case that starts at function 1
        // cannot tell the two behaviours apart, since both give 1e-06; the other five can.
        EXPECT_EQ(block.View().Word(12), c.normFactor) << c.function;
    }
}

// The bit crusher has no block of its own: it lives in an effect slot, its words from slot word 7 on.
TEST(DistortionEqModConversions, BitCrusherLivesInsideAnEffectSlot)
{
    // The slot's record carries the effect's own record shifted by 10 words, so 10 + 9 is the bit
    // crusher's word 9, its depth, and 10 + 8 its word 8.
    TestRecord slot(40, KIND_EFFECT);
    // Word 11 holds the effect's kind in the high byte, which is how the slot conversion learns
    // that these words belong to a bit crusher.
    slot.Set(11, static_cast<int16_t>(KIND_BITCRUSHER << 8 | 0x02)).Set(10 + 9, 15).Set(10 + 8, 16256);
    GuardedBlock block(BlockBytes(KIND_EFFECT), kFill);
    // The table passed in gives the slot conversion access to the whole-module conversions of the
    // kinds it may hold.
    EffectModuleToDsp(slot.View(), block.View(), ModuleToDspTable);
    // Stored depth 15 is sent as 16. The bit crusher's block word 2 lands in slot word 7, so its
    // block words are shifted by 5.
    EXPECT_EQ(block.View().Word(7), 16u);
    // The same shift of 5 puts the bit crusher's block word 7 into slot word 12.
    EXPECT_EQ(block.View().Word(12), 0x3F7FFFFFu);
    // A single change uses the slot's indexes as well: parameter 18 stands for the bit crusher's
    // parameter 8.
    const ParameterToDspResult gain = Convert(KIND_EFFECT, 0, 10 + 8, block.View());
    // Stops the test here if the count is wrong, because the next line reads the first reported
    // index.
    ASSERT_EQ(gain.Count(), 1);
    // The reported index counts from the start of the slot's block, so it is 12 and not the bit
    // crusher's own 7.
    EXPECT_EQ(gain.mWordIndexes[0], 12);
    EXPECT_TRUE(block.GuardsIntact());
}

}  // namespace
