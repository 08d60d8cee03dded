// The chorus, delay, reverb, dual phaser and rotary speaker: their blocks, their one-parameter changes and
// where the two conversions part.
#include <gtest/gtest.h>

#include "ConversionCases.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/EffectSlotConversions.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/TimeEffectConversions.h"

using namespace UC;
using namespace UC::ParametersHelpers;
using namespace ConversionCases;
using ConversionTestKit::GuardedBlock;
using ConversionTestKit::TestRecord;

namespace {

// Each row holds a name, a kind, stored parameters as index and value, the words expected from the
// whole module, and then the changes. A change reads as value, parameter index, the words it
// writes, the bits of the shown value and a final number. For the chorus, {0, 13, {{17,
// 0x43660000}}, 0x40A6E4B8, 5} gives parameter 13 the value 0 and expects 230.0 in word 17.
// Expected floats are exact bit patterns: 0x3F7FFFFF, which a stored 16256 often yields, is the
// float just below 1.0, so a result rounded up to 0x3F800000 fails.
const KindCase kCases[] = {
    {"chorus",
     KIND_CHORUS,
     {{7, 16256}, {8, 5000}, {9, 8128}, {10, 16256}, {11, 1}, {12, 8128}, {13, 0}, {14, 4064}, {15, 0}},
     {
         {4, 0x3F333331},  // 0.69999987 Hz
         {5, 0xC1000000},  // code -8
         {6, 0x3F3FFFFF},  // depth 0.75 x u
         {7, 1},
         {8, 0x3E7FFFFF},
         {10, 0x3CA3D708},  // spread
         {15, 0x3F7FFFFF},
         {17, 0x43660000},  // 0.5 x 300 + 80 = 230 samples
         {18, 0},
         {9, kUntouched},
         {16, kUntouched},
     },
     {
         {0, 13, {{17, 0x43660000}}, 0x40A6E4B8, 5},  // shown 5.2154198 ms
         {16256, 9, {{4, 0x409FFFFD}, {5, 0x40000000}}, 0x409FFFFD, 1},
         {1, 15, {{18, 1}}, 0x3F800000, 9},
         {0, 9, {{4, 0x3C23D70A}, {5, 0xC1800000}}, 0xC1800000, 3},  // exactly 0: code -16
         {8128, 7, {{15, 0x3EFFFFFF}}, 0x3EFFFFFF, 11},
         {16256, 10, {{6, 0x3F3FFFFF}}, 0x3F3FFFFF, 4},
         {2, 11, {{7, 2}}, 0x40000000, 8},
         {16256, 12, {{10, 0x3F7FFFFB}}, 0x3F7FFFFB, 4},
         {16256, 14, {{8, 0x3F7FFFFF}}, 0x3F7FFFFF, 4},
     }},
    {"delay",
     KIND_DELAY,
     {{7, 16256},
      {9, 16256},
      {10, 8128},
      {11, 4000},
      {12, 8000},
      {13, 12000},
      {14, 16000},
      {15, 2},
      {16, 8192},
      {17, 16256},
      {18, 1},
      {19, 0},
      {20, 1}},
     {
         {2, 0x472C43FE},  // 44099.992 samples
         {3, 0x45C7FFFD},  // 6399.9985: the whole module copies no channel, whatever the lock
         {4, 0x3E800000},  // division 0.25
         {5, 0x40000000},  // 2
         {6, 0x3E7BF7EF},
         {7, 0x3EFBF7EF},
         {8, 0x3F3CF9F3},
         {9, 0x3F7BF7EF},
         {10, kUntouched},  // filter type and resonance come with one-parameter changes only
         {11, 0x3F010204},
         {12, kUntouched},
         {13, 1},
         {14, 0},
         {15, 0x3F800000},
         {16, 0x3F7FFFFF},
     },
     {
         {16256, 9, {{2, 0x472C43FE}, {4, 0x3E800000}}, 0x4479FFFC, 5},  // shown 999.99976 ms
         {0, 10, {{3, 0x43C80000}, {5, 0x42000000}}, 0x41111FEC, 5},
         {1, 19, {{14, 0x3F800000}}, 0x3F800000, 9},
         {0, 9, {{2, 0x43C80000}, {4, 0x42000000}}, 0x42000000, 3},  // synced: division 32
         {16256, 10, {{3, 0x472C43FE}, {5, 0x3E800000}}, 0x3E800000, 3},
         {2, 15, {{10, 2}}, 0x40000000, 8},
         {16256, 17, {{12, 0x3F800000}}, 0x3F800000, 4},
         // Switching the lock off still copies channel 1's time, feedback and cross feedback.
         {0, 18, {{13, 0}, {3, 0x43C80000}, {7, 0x3E7BF7EF}, {9, 0x3F3CF9F3}}, 0, 9},
         {8192, 16, {{11, 0x3F010204}}, 0x3F010204, 11},
         {8128, 7, {{16, 0x3EFFFFFF}}, 0x3EFFFFFF, 9},
         {1, 20, {{15, 0x3F800000}}, 0x3F800000, 9},
         {5000, 11, {{6, 0x3E9D7AF5}}, 0x3E9D7AF5, 4},
         {0, 19, {{14, 0}}, 0, 9},
         {8128, 10, {{3, 0x45C7FFFD}, {5, 0x40000000}}, 0x43111FEA, 5},
     }},
    {"reverb",
     KIND_REVERB,
     {{7, 8128}, {9, 12000}, {10, 16256}, {11, 14000}, {12, 0}, {13, 16256}, {14, 8128}, {15, 0}},
     {
         {2, 0x3F3CF9F3},  // feedbacks as unit values
         {3, 0x3F7FFFFF},
         {4, 0x441ADAB4},  // damping 619.41724 Hz
         {5, 0x42DC0988},  // 110.01862 Hz
         {6, 0x45BB7FFD},
         {7, 0x42AEFFFE},
         {8, 0x3EFFFFFF},
         {9, kUntouched},
         {10, 1},  // stereo, whatever parameter 15 holds
         {11, kUntouched},
     },
     {
         {12000, 9, {{2, 0x3F33870D}}, 0x3F33870D, 4},  // 0.95 x u
         {16256, 10, {{3, 0x3F733332}}, 0x3F733332, 4},
         {0, 15, {{10, 0}}, 0, 9},
         {-1, 15, {{10, 0xFFFFFFFF}}, 0x4F800000, 9},  // shown as unsigned
         {16256, 11, {{4, 0x444C982F}}, 0x444C982F, 15},
         {0, 12, {{5, 0x42DC0988}}, 0x42DC0988, 15},
         {8128, 13, {{6, 0x449C3FFE}}, 0x449C3FFE, 1},
         {16256, 14, {{7, 0x4347FFFD}}, 0x4347FFFD, 5},
         {16256, 7, {{8, 0x3F7FFFFF}}, 0x3F7FFFFF, 11},
     }},
    {"dual phaser",
     KIND_ANALOGDUALPHASER,
     {{7, 16256},
      {10, 8128},
      {12, 8128},
      {13, 1},
      {14, 0},
      {15, 4000},
      {17, 16256},
      {18, 0},
      {19, 8128},
      {22, 0},
      {23, 1},
      {25, 16256},
      {26, 16256},
      {27, 16256},
      {28, 1}},
     {
         {2, kUntouched},
         {3, 0x3EFFFFFF},
         {4, kUntouched},
         {5, 0x3EFFFFFF},
         {6, 1},
         {7, 0x3A83126F},  // 0.001 Hz
         {8, 0xC1800000},  // code -16
         {9, 0x3E7BF7EF},
         {10, kUntouched},
         {11, 0x3F7FFFFF},
         {12, 0},
         {13, 0x3F7FFFFC},
         {14, 0xC1000000},  // code -8
         {15, kUntouched},
         {16, kUntouched},
         {17, 0},
         {18, 1},
         {19, kUntouched},  // stage mix, drive and oversampling come with one-parameter changes only
         {20, kUntouched},
         {21, 0x3F7FFFFF},
         {22, 0x3F7FFFFF},
         {23, kUntouched},
     },
     {
         {0, 14, {{7, 0x3A83126F}, {8, 0xC1800000}}, 0x3A83126F, 1},
         {1, 22, {{17, 1}}, 0x3F800000, 9},
         {8128, 19, {{13, 0x3F7FFFFC}, {14, 0xC1000000}}, 0xC1000000, 3},
         {16256, 25, {{19, 0x3F7FFFFF}}, 0x3F7FFFFF, 4},
         {8128, 26, {{20, 0x3EFFFFFF}}, 0x3EFFFFFF, 4},
         {2, 28, {{23, 2}}, 0x40000000, 9},
         {1, 13, {{6, 1}}, 0x3F800000, 8},
         {1, 18, {{12, 1}}, 0x3F800000, 4},
         {0, 23, {{18, 0}}, 0, 9},
         {8128, 7, {{21, 0x3EFFFFFF}}, 0x3EFFFFFF, 4},
         {100, 10, {{3, 0x3BC99326}}, 0x3BC99326, 4},
         {4000, 12, {{5, 0x3E7BF7EF}}, 0x3E7BF7EF, 4},
         {0, 15, {{9, 0}}, 0, 4},
         {16256, 17, {{11, 0x3F7FFFFF}}, 0x3F7FFFFF, 4},
         {0, 27, {{22, 0}}, 0, 4},
     }},
    {"rotary speaker",
     KIND_WURVEL,
     {{7, 16256}, {8, 8128}, {9, 16256}, {10, 1}, {11, 0}, {12, 16256}, {13, 16256}, {14, 0}, {15, 8128}, {16, 16256}},
     {
         {2, 0x3F3FFFFF},  // mix 0.5 + u(4064)
         {3, 0x4430C9C3},  // crossover 707.15253 Hz
         {4, 0x40DFFABB},  // treble slow
         {5, 0x3DCCD5AD},  // treble fast
         {6, 0x3DCCD5AD},  // bass slow
         {7, 0x411FFE5F},  // bass fast
         {8, 0x3F563178},
         {9, 0x40DFFABB},
         {10, 0x3F7FFFFF},
         {11, 1},
     },
     {
         {0, 7, {{10, 0}}, 0, 11},
         {16256, 8, {{3, 0x461C3E68}}, 0x461C3E68, 15},
         {0, 9, {{2, 0x3F000000}}, 0x3F000000, 13},
         {-3, 9, {{2, 0x3EFFF7EF}}, 0x3EFFF7EF, 13},  // the shift keeps the sign: u(-1)
         {0, 10, {{11, 0}}, 0, 14},
         {16256, 11, {{6, 0x40DFFABB}}, 0x40DFFABB, 1},
         {0, 12, {{7, 0x3DCCD5AD}}, 0x3DCCD5AD, 1},
         {0, 13, {{4, 0x3DCCD5AD}}, 0x3DCCD5AD, 1},
         {16256, 14, {{5, 0x411FFE5F}}, 0x411FFE5F, 1},
         {0, 15, {{8, 0x3DCCD5AD}}, 0x3DCCD5AD, 13},
         {8128, 16, {{9, 0x3F563178}}, 0x3F563178, 13},
     }},
    // Both phaser rates follow the one integer sync switch.
    {"dual phaser rates and the sync switch",
     KIND_ANALOGDUALPHASER,
     {{22, 1}},
     {{17, 1}},
     {
         {8128, 14, {{7, 0x3F7FFFFC}, {8, 0xC1000000}}, 0xC1000000, 3},
         {8128, 19, {{13, 0x3F7FFFFC}, {14, 0xC1000000}}, 0xC1000000, 3},
         {0, 22, {{17, 0}}, 0, 9},
         {8128, 14, {{7, 0x3F7FFFFC}, {8, 0xC1000000}}, 0x3F7FFFFC, 1},
         {8128, 19, {{13, 0x3F7FFFFC}, {14, 0xC1000000}}, 0x3F7FFFFC, 1},
     }},
    {"chorus parameters that reach no word",
     KIND_CHORUS,
     {},
     {},
     {NoChange(3), NoChange(4), NoChange(5), NoChange(6), NoChange(8), NoChange(16)}},
    {"delay parameters that reach no word", KIND_DELAY, {}, {}, {NoChange(3), NoChange(6), NoChange(8), NoChange(21)}},
    {"reverb parameters that reach no word", KIND_REVERB, {}, {}, {NoChange(6), NoChange(8), NoChange(16)}},
    {"dual phaser parameters that reach no word",
     KIND_ANALOGDUALPHASER,
     {},
     {},
     {NoChange(6), NoChange(8), NoChange(9), NoChange(11), NoChange(16), NoChange(20), NoChange(21), NoChange(24),
      NoChange(29)}},
    {"rotary speaker parameters that reach no word", KIND_WURVEL, {}, {}, {NoChange(3), NoChange(6), NoChange(17)}},
};

// The changes of a case build on one another, so their order matters. In the delay case parameter
// 9 is first shown in ms; once {1, 19} has set word 14, the same parameter is shown as a tempo
// division, 32 for a stored 0. That change also leaves 400.0 (0x43C80000) in word 2, which is why
// the later {0, 18} expects 400.0 in word 3. Moving a row can change what the rows after it must
// expect.
TEST(TimeEffectConversions, RecordsAndChangesGiveTheirWords)
{
    // A new situation needs only a new row, since the row is all that RunKindCase is given. A kind
    // may have several rows: the dual phaser has a second one that starts with its sync switch
    // already on.
    for (const KindCase& c : kCases)
        RunKindCase(c);
}

// Checks a few results a second way, as decimal text and as bounds, so that an expected pattern
// copied from a wrong result does not go unnoticed.
TEST(TimeEffectConversions, WorkedValues)
{
    // No whole-module conversion runs first, so the change has to give its result from a block
    // that holds nothing but the fill.
    GuardedBlock chorus(BlockBytes(KIND_CHORUS), kFill);
    // The stored value comes before the parameter index: this is value 0 for parameter 13. Both
    // are plain integers, so swapping them would still compile.
    const ParameterToDspResult delay = Convert(KIND_CHORUS, 0, 13, chorus.View());
    EXPECT_EQ(Printed(delay.mWords[0], 3), "230");
    // The word counts samples but the shown value is in ms. At 44100 samples a second, 230 x 1000
    // / 44100 = 5.21542, which is 5.2154 to five significant digits.
    EXPECT_EQ(Printed(delay.mDisplayValue.Bits(), 5), "5.2154");

    // The top time stays just below a second, in samples and in ms.
    GuardedBlock stereoDelay(BlockBytes(KIND_DELAY), 0);
    // The block starts as zeros, so word 14, the sync switch, is off and the shown value is a time
    // in ms. With the switch on it would be the tempo division, and the ms bounds below would not
    // apply.
    const ParameterToDspResult top = Convert(KIND_DELAY, 16256, 9, stereoDelay.View());
    // Bit patterns of positive floats sort in the same order as their values, so unsigned
    // comparisons work as bounds. 0x472C4400 is 44100.0 and 0x472C4000 is 44096.0; the expected
    // 44099.992 lies between them.
    EXPECT_LT(top.mWords[0], 0x472C4400u);
    EXPECT_GT(top.mWords[0], 0x472C4000u);
    // The same bounds in ms: 0x447A0000 is 1000.0 and 0x4479F000 is 999.75, around the expected
    // 999.99976.
    EXPECT_LT(top.mDisplayValue.Bits(), 0x447A0000u);
    EXPECT_GT(top.mDisplayValue.Bits(), 0x4479F000u);

    GuardedBlock rotary(BlockBytes(KIND_WURVEL), kFill);
    // The stored value is shifted right by two before scaling: 16256 becomes 4064, a quarter of
    // full scale, and 0.5 + 0.25 falls one float step short of 0.75. Eight digits are needed to
    // see that step; fewer would print 0.75.
    EXPECT_EQ(Printed(Convert(KIND_WURVEL, 16256, 9, rotary.View()).mWords[0], 8), "0.74999994");
}

// Where the whole-module and the one-parameter conversions part, as the DSP may rely on it; the delay's
// words 10 and 12 and the phaser's words 19, 20 and 23 (one-parameter changes only) are pinned above.
const KindCase kPathDifferences[] = {
    // Channel 2 keeps its own tempo division (word 5).
    {"delay: the lock copies channel 1 into channel 2 on a change only",
     KIND_DELAY,
     {{9, 0}, {10, 16256}, {18, 1}},
     {{3, 0x472C43FE}, {4, 0x42000000}, {5, 0x3E800000}},
     {{1, 18, {{13, 1}, {3, 0x43C80000}, {7, 0}, {9, 0}}, 0x3F800000, 9}}},
    {"reverb: feedbacks are unit values from the whole module, 0.95 times them from a change",
     KIND_REVERB,
     {{9, 16256}, {10, 16256}},
     {{2, 0x3F7FFFFF}, {3, 0x3F7FFFFF}},
     {
         {16256, 9, {{2, 0x3F733332}}, 0x3F733332, 4},
         {16256, 10, {{3, 0x3F733332}}, 0x3F733332, 4},
         {100, 10, {{3, 0x3BBF7EFE}}, 0x3BBF7EFE, 4},  // the product rounds to nearest
     }},
    {"reverb: stereo is 1 from the whole module, the stored value from a change",
     KIND_REVERB,
     {{15, 5}},
     {{10, 1}},
     {{0, 15, {{10, 0}}, 0, 9}, {5, 15, {{10, 5}}, 0x40A00000, 9}}},
};

// The differences are part of the expected behaviour, so making the two conversions agree fails
// this test. With 16256 stored, a reverb feedback is 0x3F7FFFFF from the whole module but
// 0x3F733332, just under 0.95, from a change. With 5 stored in parameter 15, word 10 is 1 from the
// whole module but 5 from a change.
TEST(TimeEffectConversions, PathDifferencesArePinned)
{
    for (const KindCase& c : kPathDifferences)
        RunKindCase(c);
}

// The phaser, the largest of the effects, works inside an effect slot: its word 23 is slot word 28.
TEST(TimeEffectConversions, PhaserWorksInsideAnEffectSlot)
{
    // The phaser's highest parameter, 28, sits at slot index 38, so a record of 40 words has room
    // for all of its parameters.
    TestRecord slot(40, KIND_EFFECT);
    // Word 11 of the slot's record carries the effect's kind in its high byte. The effect's own
    // parameters start at an offset of 10, so phaser parameter 7 is stored at 17.
    slot.Set(11, static_cast<int16_t>(KIND_ANALOGDUALPHASER << 8 | 0x02)).Set(10 + 7, 16256);
    GuardedBlock block(BlockBytes(KIND_EFFECT), kFill);
    // This must run before the change below, which is given only KIND_EFFECT and the block.
    // Nothing in that call names the phaser, so it relies on what this conversion leaves in the
    // block.
    EffectModuleToDsp(slot.View(), block.View(), ModuleToDspTable);
    // Effect words sit 5 further on in the slot's block, a different offset from the 10 used for
    // parameters. Phaser parameter 7 sets phaser word 21, hence slot word 26.
    EXPECT_EQ(block.View().Word(5 + 21), 0x3F7FFFFFu);
    const ParameterToDspResult oversample = Convert(KIND_EFFECT, 1, 10 + 28, block.View());
    // A fatal check, because the next line reads the first entry, which means nothing if no word
    // was reported.
    ASSERT_EQ(oversample.Count(), 1);
    // The reported index is counted from the start of the slot's block, 23 + 5 = 28, so a caller
    // can use it without knowing the effect's offset.
    EXPECT_EQ(oversample.mWordIndexes[0], 28);
    // The word holds the integer 1, not the float 1.0, whose bits would be 0x3F800000.
    EXPECT_EQ(block.View().Word(28), 1u);
    // Checked last so that it covers the writes of both the whole-slot conversion and the change.
    EXPECT_TRUE(block.GuardsIntact());
}

}  // namespace
