// The amplifier, mini mixer, effect mixer and global kernel conversions: whole blocks and one-parameter changes.
#include <gtest/gtest.h>

#include "ConversionTestKit.h"
#include "ParameterCaseKit.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/AmplifierMixerConversions.h"

using namespace UC;
using namespace UC::ParametersHelpers;
using namespace ParameterCaseKit;
using ConversionTestKit::GuardedBlock;
using ConversionTestKit::TestRecord;

namespace {

// Checks how module parameters become the words sent to the DSP, compared as exact bit patterns.
// ModuleToDsp converts a whole record into a block, while a ParameterCase changes one parameter
// and lists the words expected and the bits of the float reported with them. Blocks start from a
// fill pattern, so a word that has to stay can be told from one that was written. Many inputs are
// the quarter points 0, 4064, 8128, 12192 and 16256, whose results are often a rounding step off
// the round number.
constexpr uint32_t kMinus100Db = 0xC2C80000;
constexpr uint32_t kJustBelow0Db = 0xB6800000;  // -3.8e-06 dB, LevelDb(u(12192))
constexpr uint32_t kTopDb = 0x413FFFFC;         // 11.999996 dB

TEST(VcaConversionTest, WholeBlockSendsPanAndTheLevelSmoothingOfTheStandardRate)
{
    const struct
    {
        int16_t mPan;
        // The pan runs from -0.5 to just under 0.5. The middle, 8128, gives -2^-25 and not 0, and
        // 16256 gives 0.49999994, so these patterns pin the rounding as well.
        uint32_t mWord2;
    } cases[] = {{0, 0xBF000000}, {4064, 0xBE800000}, {8128, 0xB3000000}, {16256, 0x3EFFFFFE}};
    for (const auto& c : cases) {
        TestRecord record(8, KIND_VCA);
        record.Set(7, c.mPan);
        // 32 bytes are words 0 to 7, so the last word sent is also the last of the block and a
        // write one word further would leave it.
        GuardedBlock block(32, kFill);
        ModuleToDsp(KIND_VCA, record.View(), block.View());
        SCOPED_TRACE(c.mPan);
        // Words 3 to 7 are the same for every pan; words 3 and 4 add up to 1.
        ExpectWords(block.View(), {{2, c.mWord2},
                                   {3, 0x3F7F9C43},   // 0.99847811
                                   {4, 0x3AC77A00},   // 0.0015218854
                                   {5, 0x3C13459C},   // 0.0089887641
                                   {6, 0xC2DA7FFF},   // -109.24999
                                   {7, 1}});
        ExpectOthersUntouched(block.View(), {2, 3, 4, 5, 6, 7}, kFill);
        EXPECT_TRUE(block.GuardsIntact());
    }
}

TEST(VcaConversionTest, OneParameterChanges)
{
    // The fifth column holds the float bits of the value reported: 5 goes out as the integer 5 and
    // is reported as 5.0, and -1 as -1.0. An empty word list means that the parameter is not
    // converted; 8 and 223 lie just beside converted indexes.
    ExpectCasesOnFreshBlocks(KIND_VCA, {
        {"pan", 7, 0, {{2, 0xBF000000}}, 0xBF000000, 16},
        {"pan", 7, 16256, {{2, 0x3EFFFFFE}}, 0x3EFFFFFE, 16},
        {"unnamed", kVcaUnnamedParameter, 5, {{224, 5}}, 0x40A00000, 9},
        {"unnamed", kVcaUnnamedParameter, -1, {{224, 0xFFFFFFFF}}, 0xBF800000, 9},
        {"not converted", 8, 100, {}},
        {"not converted", 3, 100, {}},
        {"not converted", 223, 100, {}},
    }, 32, kFill);
}

// The whole block sends 1 in word 7; the unnamed parameter sends its value there, reported under its own index.
TEST(VcaConversionTest, UnnamedParameterWritesWordSevenButReportsItsIndex)
{
    GuardedBlock block(32, kFill);
    ExpectCase(KIND_VCA, {"unnamed", kVcaUnnamedParameter, 7, {{224, 7}}, 0x40E00000, 9}, block.View());
    EXPECT_EQ(block.View().Word(7), 7u);
    ExpectOthersUntouched(block.View(), {7}, kFill);
    // The same block is used again on purpose: word 7 holds 7 from the single change, so finding 1
    // afterwards shows that the whole block overwrites it.
    ModuleToDsp(KIND_VCA, TestRecord(8, KIND_VCA).View(), block.View());
    EXPECT_EQ(block.View().Word(7), 1u);
}

TEST(MiniMixerConversionTest, WholeBlockSendsTheGainsAndLeavesTheSynthTypeWord)
{
    TestRecord record(12, KIND_MINIMIXER);
    // The gains at 7 to 11 land four lower, in words 3 to 7. The synth type is set to 2 so that
    // word 2 would lose its fill if the whole block sent it.
    record.Set(3, 2).Set(7, 0).Set(8, 4064).Set(9, 8128).Set(10, 12192).Set(11, 16256);
    GuardedBlock block(32, kFill);
    ModuleToDsp(KIND_MINIMIXER, record.View(), block.View());
    ExpectWords(block.View(), {{2, kFillWord}, {3, kU0}, {4, kU4064}, {5, kU8128}, {6, kU12192}, {7, kU16256}});
    EXPECT_TRUE(block.GuardsIntact());
}

TEST(MiniMixerConversionTest, OneParameterChanges)
{
    // For a gain, the word sent and the number reported differ: the word is the kU value, the
    // report is in dB. It runs from -100 dB at 0 through almost 0 dB at 12192, three quarters of
    // the range, to almost 12 dB at 16256.
    ExpectCasesOnFreshBlocks(KIND_MINIMIXER, {
        {"synth type, written only alone", 3, 2, {{2, 2}}, 0x40000000, 8},
        {"gain ch1 just below 0 dB", 7, 12192, {{3, kU12192}}, kJustBelow0Db, 0},
        {"gain ch3 at the top", 9, 16256, {{5, kU16256}}, kTopDb, 0},
        {"gain ch5 at 0", 11, 0, {{7, kU0}}, kMinus100Db, 0},
        {"not converted", 6, 100, {}},
        {"not converted", 12, 100, {}},
    }, 32, kFill);
}

TEST(FXMixerConversionTest, WholeBlockSendsProcessOrderSlicesModesMixesAndLevel)
{
    // Five different values repeat over the 16 slice parameters, so neighbouring words differ and
    // a shift by one to four places would show.
    const int16_t units[] = {0, 4064, 8128, 12192, 16256};
    const uint32_t unitWords[] = {kU0, kU4064, kU8128, kU12192, kU16256};
    TestRecord record(29, KIND_FXMIXER);
    // Bit 7 is set so that the mask shows: 0x85 AND 0x7F is 5.
    record.Set(4, 0x85);
    for (int32_t i = 0; i < 16; ++i)
        record.Set(7 + i, units[i % 5]);
    // The -2 checks that a mode goes out as a signed integer, 0xFFFFFFFE, and not as a float.
    record.Set(23, 3).Set(24, -2).Set(25, 16256).Set(26, 8128).Set(27, 4064).Set(28, 12192);
    GuardedBlock block(96, kFill);
    // The fill byte 0xEE has bit 0 clear, so bit 0 is set here to show that the conversion keeps
    // it.
    block.Bytes()[4] = 0x01;
    ModuleToDsp(KIND_FXMIXER, record.View(), block.View());

    // Bits 1..7 of descriptor byte 4 take the order AND 0x7F; bit 0 and the other descriptor bytes stay.
    EXPECT_EQ(block.View().Word(1), 0xEEEEEE0Bu);
    EXPECT_EQ(block.View().Word(0), kFillWord);
    for (int32_t i = 0; i < 16; ++i)
        EXPECT_EQ(block.View().Word(2 + i), unitWords[i % 5]) << "slice word " << 2 + i;
    ExpectWords(block.View(), {{18, 3}, {19, 0xFFFFFFFE}, {20, kU16256}, {21, kU8128}, {22, kU4064}, {23, kU12192}});
    EXPECT_TRUE(block.GuardsIntact());
}

TEST(FXMixerConversionTest, OneParameterChanges)
{
    // The word is the index less 5, from 7 in word 2 to 28 in word 23. Levels are reported in dB,
    // effect sends and dry/wet as the value sent, and modes as the float of their integer.
    ExpectCasesOnFreshBlocks(KIND_FXMIXER, {
        {"SLICE1 LEVEL", 7, 12192, {{2, kU12192}}, kJustBelow0Db, 0},
        {"SLICE1 FX1", 8, 8128, {{3, kU8128}}, kU8128, 11},
        {"SLICE4 LEVEL", 19, 0, {{14, kU0}}, kMinus100Db, 0},
        {"SLICE4 FX3", 22, 16256, {{17, kU16256}}, kU16256, 11},
        {"fx mode", 23, 2, {{18, 2}}, 0x40000000, 8},
        {"send mode", 24, 1, {{19, 1}}, 0x3F800000, 8},
        {"FX1 DRY WET", 25, 4064, {{20, kU4064}}, kU4064, 11},
        {"OUTPUT LEVEL", 28, 16256, {{23, kU16256}}, kTopDb, 0},
    }, 96, kFill);
}

// The process order reaches the DSP only with the whole block; indexes outside 7..28 change nothing.
TEST(FXMixerConversionTest, ProcessOrderAndIndexesOutsideTheMixerChangeNothing)
{
    // Index 4 is the process order itself, tried with the value that the whole block does convert.
    for (int32_t index : {-1, 3, 4, 5, 6, 29, 30, 200}) {
        GuardedBlock block(96, kFill);
        ExpectCase(KIND_FXMIXER, {"not converted", index, 0x85, {}}, block.View());
        ExpectOthersUntouched(block.View(), {}, kFill);
    }
}

TEST(GlobalKernelLevelsConversionTest, LevelsFollowTheTimeCurve)
{
    TestRecord record(8, KIND_GLOBALKERNELLEVELS);
    record.Set(4, 4064).Set(5, 8128).Set(6, 16256);
    GuardedBlock block(20, kFill);
    ModuleToDsp(KIND_GLOBALKERNELLEVELS, record.View(), block.View());
    // The curve is far from a straight line: a quarter of the range gives about 0.0145, half gives
    // about 0.0585 and the top 0.9999996.
    ExpectWords(block.View(), {{2, 0x3C6CC509}, {3, 0x3D6FBAB0}, {4, 0x3F7FFFFA}});
    EXPECT_TRUE(block.GuardsIntact());

    // These levels are reported as the very value sent, not in dB as the mixers' are. Indexes 3
    // and 7 lie just outside the three levels.
    const ParameterCase cases[] = {
        {"audio in", 4, 0, {{2, 0}}, 0, 4},
        {"master", 5, 12192, {{3, 0x3E7CD6E1}}, 0x3E7CD6E1, 4},
        {"headphone", 6, 16256, {{4, 0x3F7FFFFA}}, 0x3F7FFFFA, 4},
        {"not converted", 3, 100, {}},
        {"not converted", 7, 100, {}},
    };
    // The cases run one after another on the block that the whole conversion has already filled.
    for (const ParameterCase& c : cases)
        ExpectCase(KIND_GLOBALKERNELLEVELS, c, block.View());
}

TEST(GlobalKernelSettingsConversionTest, WholeBlockSendsTempoTuningRateAndTheIntegers)
{
    TestRecord record(12, KIND_GLOBALKERNELSETTINGS);
    // Duophonic and local_on get different values, 3 and 5, because their words are crossed: with
    // equal values a swap would go unseen.
    record.Set(4, 120).Set(5, -12).Set(6, 8128).Set(7, 0).Set(8, 1).Set(9, 2).Set(10, 3).Set(11, 5);
    GuardedBlock block(40, kFill);
    ModuleToDsp(KIND_GLOBALKERNELSETTINGS, record.View(), block.View());
    // Duophonic (10) goes to word 9 and local_on (11) to word 8.
    ExpectWords(block.View(), {{2, 0x42F00000}, {3, 0x43DC0000}, {4, 0x472C4400}, {5, 0xFFFFFFF4}, {6, 1}, {7, 2},
                               {8, 5}, {9, 3}});
    ExpectOthersUntouched(block.View(), {2, 3, 4, 5, 6, 7, 8, 9}, kFill);
    EXPECT_TRUE(block.GuardsIntact());
}

TEST(GlobalKernelSettingsConversionTest, TuningAndSampleRateTables)
{
    const struct
    {
        int16_t mTune;
        // A straight line of 40 Hz over the range from 420 Hz: 4064 is a quarter of it and gives
        // 430.
        uint32_t mHz;
    } tunes[] = {{0, 0x43D20000}, {4064, 0x43D70000}, {8128, 0x43DC0000}, {16256, 0x43E60000}};  // 420, 430, 440, 460
    const struct
    {
        int16_t mRate;
        // The rates are 44100, 48000 and 96000 Hz. Values outside the table, here 5 and -1, give
        // 96000 like 2 does.
        uint32_t mHz;
    } rates[] = {{0, 0x472C4400}, {1, 0x473B8000}, {2, 0x47BB8000}, {5, 0x47BB8000}, {-1, 0x47BB8000}};
    GuardedBlock block(40, kFill);
    for (const auto& t : tunes) {
        TestRecord record(12, KIND_GLOBALKERNELSETTINGS);
        record.Set(6, t.mTune);
        // The whole block and then the single change have to give the same word; the single change
        // also reports the bits it sends.
        ModuleToDsp(KIND_GLOBALKERNELSETTINGS, record.View(), block.View());
        EXPECT_EQ(block.View().Word(3), t.mHz) << t.mTune;
        ExpectCase(KIND_GLOBALKERNELSETTINGS, {"tune", 6, t.mTune, {{3, t.mHz}}, t.mHz, 1}, block.View());
    }
    for (const auto& r : rates) {
        TestRecord record(12, KIND_GLOBALKERNELSETTINGS);
        record.Set(7, r.mRate);
        ModuleToDsp(KIND_GLOBALKERNELSETTINGS, record.View(), block.View());
        EXPECT_EQ(block.View().Word(4), r.mHz) << r.mRate;
        ExpectCase(KIND_GLOBALKERNELSETTINGS, {"rate", 7, r.mRate, {{4, r.mHz}}, r.mHz, 15}, block.View());
    }
}

TEST(GlobalKernelSettingsConversionTest, OneParameterChanges)
{
    // Transpose goes out as the integer -12 but is reported as the float -12.0. The 3 for local_on
    // passes through as it is and is not reduced to 0 or 1.
    ExpectCasesOnFreshBlocks(KIND_GLOBALKERNELSETTINGS, {
        {"tempo", 4, 120, {{2, 0x42F00000}}, 0x42F00000, 2},
        {"transpose", 5, -12, {{5, 0xFFFFFFF4}}, 0xC1400000, 6},
        {"sync", 8, 1, {{6, 1}}, 0x3F800000, 8},
        {"seq pattern change mode", 9, 2, {{7, 2}}, 0x40000000, 8},
        {"duophonic", 10, 1, {{9, 1}}, 0x3F800000, 9},
        {"local_on", 11, 3, {{8, 3}}, 0x40400000, 9},
        {"not converted", 3, 1, {}},
        {"not converted", 12, 1, {}},
    }, 40, kFill);
}

}  // namespace
