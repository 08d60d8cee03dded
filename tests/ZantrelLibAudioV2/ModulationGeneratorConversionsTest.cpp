// The LFO, the three-axis LFO and the CV modulator: their blocks, their one-parameter changes and where
// the two conversions part.
#include <gtest/gtest.h>

#include "ConversionCases.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ModulationGeneratorConversions.h"

using namespace UC;
using namespace UC::ParametersHelpers;
using namespace ConversionCases;
using ConversionTestKit::GuardedBlock;

namespace {

const KindCase kCases[] = {
    {"lfo of type 2 at the top rate",
     KIND_LFO,
     {{3, 2}, {6, 0x12}, {7, 0x345}, {8, 16256}, {9, 3}, {10, 8128}, {11, 0}, {12, 4000}, {13, 16256}, {14, 8128},
      {15, 16256}},
     {
         {2, 2},
         {3, 0x426FFFFD},  // 32.89473 x 1.824 = 59.999989 Hz
         {4, 0x41800000},  // division 16
         {5, 3},
         {6, 0x3EFFFFFE},  // width 0.49999994
         {7, 0x00000000},
         {8, 0x3E7BF7EF},  // u(4000)
         {9, 0x462E93FC},  // delay 11172.996 ms
         {10, 0x442EFFFB},  // fade in 699.99969 ms
         {11, 0x3F7FFFFF},
         {12, 735},         // samples per period
         {13, 0x00120345},  // message rate above, feedback info below
     },
     {
         // Free: the rate in Hz, unit 1; the period follows.
         {0, 8, {{3, 0x3D9C99C4}, {4, 0x3D000000}, {12, 576733}}, 0x3D9C99C4, 1},
         {1, 11, {{7, 0x3F800000}}, 0x3F800000, 9},
         // Synced: the division, unit 3.
         {16256, 8, {{3, 0x426FFFFD}, {4, 0x41800000}, {12, 735}}, 0x41800000, 3},
         // The rate range is sent with the rate words as they stand.
         {8128, 12, {{8, 0x3EFFFFFF}, {3, 0x426FFFFD}, {4, 0x41800000}}, 0x3EFFFFFF, 8},
         {2, 3, {{2, 2}}, 0x40000000, 8},
         {-1, 3, {{2, 0xFFFFFFFF}}, 0x4F800000, 8},  // shown as unsigned: 4294967296
         {5, 9, {{5, 5}}, 0x40A00000, 8},
         {16256, 10, {{6, 0x3F7D70A2}}, 0x3F7D70A2, 11},
         {0, 13, {{9, 0}}, 0, 5},
         {16256, 14, {{10, 0x462E93FC}}, 0x462E93FC, 5},
     }},
    {"lfo of type 0 at the top rate", KIND_LFO, {{8, 16256}}, {{3, 0x42039434}, {4, 0x41800000}, {12, 1340}}, {}},
    {"lfo at rate 0", KIND_LFO, {{8, 0}}, {{3, 0x3D2BB614}, {4, 0x3D000000}, {12, 1051961}}, {}},
    {"vortan",
     KIND_VORTAN,
     {{7, 1}, {8, 2}, {9, 5}, {10, 8128}, {11, 0}, {12, 16256}, {16, 8128}, {17, 0}, {18, 16256}, {19, 16256},
      {20, 8128}, {21, 0}, {22, 16256}, {23, 1}, {24, 1}},
     {
         {2, 0x40C90E55},  // phase 6.2829995
         // X: rate u(8128) in Hz and code 1, shape, 0.5, sync, delay as a unit value, free run.
         {6, 0x3F7FFFFC},
         {7, 0x3F800000},
         {8, 1},
         {9, 0x3F000000},
         {10, 0x3F800000},
         {12, 0x3EFFFFFF},
         {14, 0x3F800000},
         // Y: rate 0 gives 0 Hz and code 0.
         {20, 0},
         {21, 0},
         {22, 2},
         {23, 0x3F000000},
         {24, 0x3F800000},
         {26, 0},
         {28, 0x3F800000},
         // Z: the top rate, code 9.
         {34, 0x4247FFFA},
         {35, 0x41100000},
         {36, 5},
         {37, 0x3F000000},
         {38, 0x3F800000},
         {40, 0x3F7FFFFF},
         {42, 0x3F800000},
         // Amounts X, Y, Z; the words between the sections are not written.
         {45, 0x3F7FFFFF},
         {46, 0x3EFFFFFF},
         {47, 0},
         {3, kUntouched},
         {11, kUntouched},
         {48, kUntouched},
     },
     {
         {8128, 10, {{6, 0x3F7FFFFC}, {7, 0x3F800000}}, 0x3F800000, 3},  // synced: code 1
         {0, 23, {{10, 0}, {24, 0}, {38, 0}}, 0, 9},
         {8128, 10, {{6, 0x3F7FFFFC}, {7, 0x3F800000}}, 0x3F7FFFFC, 1},  // free: Hz
         {3, 8, {{22, 3}}, 0x40400000, 8},
         {8128, 17, {{26, 0x45FE0000}}, 0x45FE0000, 5},  // the stored value itself: 8128.0
         {4064, 21, {{47, 0x3E7FFFFF}}, 0x3E7FFFFF, 4},
         {16256, 22, {{2, 0x40C90E55}}, 0x43B3FFFF, 12},  // shown 359.99997 degrees
         {0, 24, {{14, 0}, {28, 0}, {42, 0}}, 0, 9},
         {1, 23, {{10, 0x3F800000}, {24, 0x3F800000}, {38, 0x3F800000}}, 0x3F800000, 9},
         {16256, 12, {{34, 0x4247FFFA}, {35, 0x41100000}}, 0x41100000, 3},
     }},
    {"cv modulator",
     KIND_CVMODULATOR,
     {{7, 16256}, {8, 0}, {9, 8128}},
     {{2, 0x3F7FFFFF}, {3, 0}, {4, 0x3EFFFFFF}},
     {
         {16256, 7, {{2, 0x3F7FFFFF}}, 0x3F7FFFFF, 4},
         {0, 8, {{3, 0}}, 0xBF800000, 13},              // offsets shown from -1.0
         {16256, 9, {{4, 0x3F7FFFFF}}, 0x3F7FFFFE, 13},  // to 0.99999988
     }},
    {"lfo parameters that reach no word",
     KIND_LFO,
     {},
     {},
     {NoChange(2), NoChange(4), NoChange(6), NoChange(7), NoChange(16), NoChange(17), NoChange(18)}},
    {"vortan parameters that reach no word",
     KIND_VORTAN,
     {},
     {},
     {NoChange(6), NoChange(13), NoChange(14), NoChange(15), NoChange(25)}},
    {"cv modulator parameters that reach no word", KIND_CVMODULATOR, {}, {}, {NoChange(3), NoChange(6), NoChange(10)}},
};

TEST(ModulationGeneratorConversions, RecordsAndChangesGiveTheirWords)
{
    for (const KindCase& c : kCases)
        RunKindCase(c);
}

TEST(ModulationGeneratorConversions, WorkedValues)
{
    GuardedBlock lfo(BlockBytes(KIND_LFO), kFill);
    ModuleToDsp(KIND_LFO, MakeRecord(KIND_LFO, {{3, 2}, {8, 16256}}).View(), lfo.View());
    EXPECT_EQ(Printed(lfo.View().Word(3), 8), "59.999989");
    ModuleToDsp(KIND_LFO, MakeRecord(KIND_LFO, {{8, 16256}}).View(), lfo.View());
    EXPECT_EQ(Printed(lfo.View().Word(3), 7), "32.89473");

    GuardedBlock vortan(BlockBytes(KIND_VORTAN), kFill);
    const ParameterToDspResult phi = Convert(KIND_VORTAN, 16256, 22, vortan.View());
    EXPECT_EQ(Printed(phi.mWords[0], 8), "6.2829995");
    EXPECT_EQ(Printed(phi.mDisplayValue.Bits(), 8), "359.99997");

    GuardedBlock cv(BlockBytes(KIND_CVMODULATOR), kFill);
    EXPECT_EQ(Printed(Convert(KIND_CVMODULATOR, 16256, 8, cv.View()).mDisplayValue.Bits(), 8), "0.99999988");
}

// The division ladder of the LFO, at and around its bounds k/18.
TEST(ModulationGeneratorConversions, LfoDivisionLadder)
{
    struct Case
    {
        uint32_t unit;
        uint32_t division;
    } const cases[] = {
        {0x00000000, 0x3D000000},  // 0: 1/32
        {0x80000000, 0x3D000000},  // -0: 1/32
        {0xBF000000, 0x3D000000},  // negative: 1/32
        {0x00000001, 0x3D800000},  // just above 0: 1/16
        {0x3D638E38, 0x3D800000},  // just below 1/18: 1/16
        {0x3D638E39, 0x3DAAAAAB},  // 1/18: 1/12
        {0x3EFFFFFF, 0x3F2AAAAB},  // u(8128), below 9/18: 2/3
        {0x3F000000, 0x3F400000},  // 9/18: 3/4
        {0x3F1C71C7, 0x3FAAAAAB},  // 11/18: 4/3
        {0x3F71C71B, 0x41000000},  // just below 17/18: 8
        {0x3F71C71C, 0x41800000},  // 17/18: 16
    };
    GuardedBlock block(BlockBytes(KIND_LFO), kFill);
    for (const Case& c : cases) {
        block.View().SetWord(3, c.unit);
        block.View().SetWord(4, c.unit);
        LfoRate(block.View());
        EXPECT_EQ(block.View().Word(4), c.division) << std::hex << c.unit;
    }
}

// Where the whole-module and the one-parameter conversions part, as the DSP may rely on it.
const KindCase kPathDifferences[] = {
    {"lfo: the free run comes with the whole module only",
     KIND_LFO,
     {{15, 16256}},
     {{11, 0x3F7FFFFF}},
     {NoChange(15), NoChange(15, 0)}},
    // The rate range change sends word 3 as it stands: the new type did not rescale it.
    {"lfo: a change of the type alone leaves the rate",
     KIND_LFO,
     {{8, 16256}},
     {{3, 0x42039434}, {12, 1340}},
     {{2, 3, {{2, 2}}, 0x40000000, 8}, {8128, 12, {{8, 0x3EFFFFFF}, {3, 0x42039434}, {4, 0x41800000}}, 0x3EFFFFFF, 8}}},
    {"vortan: the delay is a unit value from the whole module, the stored value from a change",
     KIND_VORTAN,
     {{16, 16256}, {17, 8128}, {18, 1}},
     {{12, 0x3F7FFFFF}, {26, 0x3EFFFFFF}, {40, 0x38810204}},
     {{16256, 16, {{12, 0x467E0000}}, 0x467E0000, 5}, {1, 18, {{40, 0x3F800000}}, 0x3F800000, 5}}},
};

TEST(ModulationGeneratorConversions, PathDifferencesArePinned)
{
    for (const KindCase& c : kPathDifferences)
        RunKindCase(c);
}

}  // namespace
