// The step sequencer's settings and a pattern's sequences: whole blocks, changes alone and where they differ.
#include <gtest/gtest.h>

#include <string>

#include "ConversionTestKit.h"
#include "ParameterCaseKit.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/SequencerConversions.h"

using namespace UC;
using namespace UC::ParametersHelpers;
using namespace ParameterCaseKit;
using ConversionTestKit::GuardedBlock;
using ConversionTestKit::TestRecord;

namespace {

// 36 bytes make words 0..8. 516 bytes make words 0..128: three leading words, then 42 words for
// each of three slices, so the slices start at words 3, 45 and 87.
constexpr int32_t kSequencerBytes = 36;
constexpr int32_t kSequenceBytes = 516;
constexpr int32_t kTargetByte = 7;

constexpr uint32_t kMilli = 0x3A83126F;      // 0.001
constexpr uint32_t kCenti = 0x3C23D70A;      // 0.01
constexpr uint32_t kAttackMin = 0x40967800;  // 4.7021484375 ms

// A sequencer block addressed to program slot inTarget.
GuardedBlock SequencerBlock(uint8_t inTarget, uint8_t inFill = kFill)
{
    GuardedBlock block(kSequencerBytes, inFill);
    // The target sits in the top byte of word 1 and is an input that the conversion reads from the
    // block, so it has to be in place before a conversion runs.
    block.Bytes()[kTargetByte] = inTarget;
    return block;
}

TEST(SequencerConversionTest, WholeBlockPacksTheControlWordAndSendsTheSettings)
{
    // Several values are wider than their bit fields, to show that only the low bits are kept.
    // Pattern length 0x50 keeps six bits, 0x10, placed from bit 1; loop mode 0x13 keeps four, 3,
    // placed from bit 7; used pattern 5 fills bits 13..15. With messaging at bit 0, midi sync at
    // bit 11, on/off at bit 16 and quantize at bits 17 and 19, the low 20 bits become 0xBA9A1.
    TestRecord record(22, KIND_SEQUENCER, 1, 1);
    record.Set(5, 1).Set(7, 1).Set(8, 1).Set(9, 5).Set(10, 120).Set(11, 7).Set(12, 0x101).Set(13, 0x50);
    record.Set(14, 16256).Set(15, 0x13).Set(16, 1).Set(17, 0).Set(18, 1).Set(19, 0).Set(20, 1).Set(21, 4);
    GuardedBlock block = SequencerBlock(1);
    block.Bytes()[4 * 2 + 2] = 0xFF;  // bit 20 is set before and cleared
    ModuleToDsp(KIND_SEQUENCER, record.View(), block.View());
    // Bits 21..31 keep the block's content; swing is held at 0.5; only byte 0 of word 7 is written.
    ExpectWords(block.View(), {{2, 0xEEEBA9A1}, {3, 0x42F00000}, {4, kOne}, {6, kHalf}, {7, 0xEEEEEE01}, {8, 4}});
    EXPECT_EQ(block.View().Bits(2, 20, 1), 0u);
    // Word 1 is listed because the helper put the target there. The loop therefore leaves words 0
    // and 5 to be checked against the fill.
    ExpectOthersUntouched(block.View(), {1, 2, 3, 4, 6, 7, 8}, kFill);
    EXPECT_TRUE(block.GuardsIntact());
}

TEST(SequencerConversionTest, OneParameterChanges)
{
    // Used pattern 13 keeps its low three bits and sends 5. Tempo factor is looked up in a table
    // whose ends hold for indices outside it: -3 gives 0.125 and 40 gives 64. Swing displays the
    // full unit value while the word carries half of it.
    const ParameterCase cases[] = {
        {"On Off", 7, 1, {{2, 1 << 16}}, kOne, 14},
        {"used pattern", 9, 13, {{2, 5 << 13}}, kUntouchedDisplay, 14},
        {"tempo", 10, 120, {{3, 0x42F00000}}, 0x42F00000, 2},
        {"tempo 0 is raised", 10, 0, {{3, kMilli}}, kMilli, 2},
        {"negative tempo is raised", 10, -5, {{3, kMilli}}, kMilli, 2},
        {"tempo factor", 11, 7, {{4, kOne}}, kOne, 8},
        {"tempo factor beyond the table", 11, 40, {{4, 0x42800000}}, 0x42800000, 8},
        {"tempo factor below the table", 11, -3, {{4, 0x3E000000}}, 0x3E000000, 8},
        {"loop on off", 12, 0x101, {{7, 1}}, 0x43808000, 14},
        {"pattern length", 13, 32, {{2, 32 << 1}}, 0x42000000, 14},
        {"swing at the top", 14, 16256, {{6, kU8128}}, kU16256, 11},
        {"swing in the middle", 14, 8128, {{6, 0x3E7FFFFF}}, kU8128, 11},
        {"loop mode", 15, 9, {{2, 9 << 7}}, 0x41100000, 14},
        {"midi sync", 16, 1, {{2, 1 << 11}}, kOne, 14},
        {"trig mode", 17, 1, {{2, 1 << 12}}, kOne, 14},
        {"quantize subsequence 1", 18, 1, {{2, 1 << 17}}, kUntouchedDisplay, 14},
        {"quantize subsequence 3", 20, 1, {{2, 1 << 19}}, kUntouchedDisplay, 14},
        {"loop div factor", 21, 3, {{8, 3}}, kUntouchedDisplay, 14},
        {"enable_messaging goes with the whole block only", 5, 1, {}},
        {"feedback info reaches no word", 8, 1, {}},
        {"not converted", 6, 1, {}},
        {"not converted", 22, 1, {}},
    };
    for (const ParameterCase& c : cases) {
        // A zeroed block leaves nothing in word 2 but the bits of the change itself, so a row can
        // state the whole word as one shifted value.
        GuardedBlock block = SequencerBlock(2, 0);
        ExpectCase(KIND_SEQUENCER, c, block.View());
    }
}

// Swing: the whole block sends min(u, 0.5), a change alone min(0.5 u, 0.5). Tempo: only a change alone is raised
// to 0.001.
TEST(SequencerConversionTest, SwingAndTempoDifferBetweenWholeBlockAndChange)
{
    const struct
    {
        int32_t mIndex;
        int16_t mValue;
        uint32_t mWhole;
        uint32_t mAlone;
    } cases[] = {
        {14, 16256, kHalf, kU8128},
        {14, 8128, kU8128, 0x3E7FFFFF},
        {10, 0, 0, kMilli},
    };
    for (const auto& c : cases) {
        TestRecord record(22, KIND_SEQUENCER, 1, 1);
        record.Set(c.mIndex, c.mValue);
        GuardedBlock block = SequencerBlock(1);
        ModuleToDsp(KIND_SEQUENCER, record.View(), block.View());
        const int32_t word = c.mIndex == 14 ? 6 : 3;
        EXPECT_EQ(block.View().Word(word), c.mWhole) << c.mIndex << " " << c.mValue;
        // The change runs on the block just converted, so the same stored value is seen to replace
        // one result with the other. For swing 8128 the word goes from 0.49999997 to 0.24999999.
        Convert(KIND_SEQUENCER, c.mValue, c.mIndex, block.View());
        EXPECT_EQ(block.View().Word(word), c.mAlone) << c.mIndex << " " << c.mValue;
    }
}

TEST(SequencerConversionTest, ATargetOutsideTheSlotsIsReportedAndTheChangeStillMade)
{
    for (uint8_t target : {0, 1, 4, 5, 255}) {
        GuardedBlock block = SequencerBlock(target, 0);
        // The report goes to standard output, so capturing has to start before the conversion and
        // end before the text is searched. Targets 1 and 4 are the accepted ends, and there the
        // condition text must be absent.
        testing::internal::CaptureStdout();
        const ParameterToDspResult result = Convert(KIND_SEQUENCER, 3, 21, block.View());
        const std::string reports = testing::internal::GetCapturedStdout();
        const bool outside = target < 1 || target > 4;
        EXPECT_EQ(reports.find("(target <= 4) && (target >= 1)") != std::string::npos, outside) << int(target);
        if (outside) {
            EXPECT_NE(reports.find("SequencerSettingsConversions.cpp 72 "), std::string::npos) << reports;
        }
        EXPECT_EQ(result.Count(), 1);
        EXPECT_EQ(block.View().Word(8), 3u);
    }
}

// Per slice from 8 + 45k: q range, seq active, glide time, accent attack, accent level, accent decay, the six mask
// halves, gate length, steps 1..32.
TestRecord SequenceRecord()
{
    const int16_t slices[3][13] = {
        {24, 1, 8128, 0, 8128, 7000, 0x1234, 0x5678, -1, 0, -1, -1, 8128},
        {-3, 0, 0, 16256, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {0, 2, -100, -1, 16256, 16256, 0, -1, 0x00FF, 0x0F00, 0, 0, 16300},
    };
    // 143 words are 8 leading ones and three slices of 45, each with 13 settings followed by 32
    // steps. The last step of the last slice is word 8 + 90 + 13 + 31 = 142.
    TestRecord record(143, KIND_SEQUENCE, 1, 1);
    record.Set(7, 1);
    for (int32_t k = 0; k < 3; ++k) {
        for (int32_t f = 0; f < 13; ++f)
            record.Set(8 + 45 * k + f, slices[k][f]);
        for (int32_t step = 0; step < 32; ++step)
            record.Set(8 + 45 * k + 13 + step, 8192);
    }
    // These four steps of the first slice must be set after the loop, which would otherwise
    // overwrite them with 8192.
    record.Set(21, 8128).Set(22, 0).Set(23, 16256).Set(24, 1);
    return record;
}

// The block does not keep the stored order: seq active comes first and gate length, stored after
// the masks, moves up to second place. Each mask joins two stored words, the first as the low
// half, so 0x1234 and 0x5678 give 0x56781234. A half of -1 must not spread its sign: with 0 as the
// high half it gives 0x0000FFFF.
TEST(SequenceConversionTest, WholeBlockSendsTheThreeSlices)
{
    GuardedBlock block(kSequenceBytes, kFill);
    ModuleToDsp(KIND_SEQUENCE, SequenceRecord().View(), block.View());
    ExpectWords(block.View(), {{2, 0}});
    // Slice 0: accent attack 0 is held at 4.70 ms, the masks join their halves.
    ExpectWords(block.View(), {{3, 1}, {4, kU8128}, {5, 0x41C00000}, {6, kU8128}, {7, kAttackMin}, {8, kU8128},
                               {9, 0x44068B47}, {10, 0x56781234}, {11, 0x0000FFFF}, {12, 0xFFFFFFFF}});
    // Steps at 8128, 0, 16256 and 1, then 8192: 2u - 1 toward zero.
    ExpectWords(block.View(), {{13, 0xB3800000}, {14, 0xBF800000}, {15, 0x3F7FFFFE}, {16, 0xBF7FF7EF},
                               {17, 0x3C010200}, {44, 0x3C010200}});
    // Slice 1: gate length 0 sends 0.01, glide time and accent decay 0 send 0.001.
    ExpectWords(block.View(), {{45, 0}, {46, kCenti}, {47, 0xC0400000}, {48, kMilli}, {49, 0x46547FFB}, {50, 0},
                               {51, kMilli}, {52, 0}, {53, 0}, {54, 0}});
    // Slice 2: negative glide and attack take their limits, a gate length above 1.0000001 sends 1.0.
    ExpectWords(block.View(), {{87, 2}, {88, kOne}, {89, 0}, {90, kMilli}, {91, kAttackMin}, {92, kU16256},
                               {93, 0x46547FFB}, {94, 0xFFFF0000}, {95, 0x0F0000FF}, {96, 0}, {128, 0x3C010200}});
    ExpectWords(block.View(), {{0, 0xEEEEEEEE}, {1, 0xEEEEEEEE}});
    EXPECT_TRUE(block.GuardsIntact());
}

// Index 20 is the gate length of the first slice, sent in word 4. Stored 100 is a unit value of
// 0.00615 and is raised to 0.01, while 163 gives 0.010027 and passes unchanged. Both paths share
// these limits, and the display shows the limited value.
TEST(SequenceConversionTest, GateLengthLimits)
{
    const struct
    {
        int16_t mValue;
        uint32_t mGate;
    } cases[] = {{0, kCenti}, {100, kCenti}, {-5, kCenti}, {163, 0x3C244891}, {16256, kU16256},
                 {16257, kOne}, {16300, kOne}};
    for (const auto& c : cases) {
        TestRecord record = SequenceRecord();
        record.Set(20, c.mValue);
        GuardedBlock block(kSequenceBytes, kFill);
        ModuleToDsp(KIND_SEQUENCE, record.View(), block.View());
        EXPECT_EQ(block.View().Word(4), c.mGate) << c.mValue;
        ExpectCase(KIND_SEQUENCE, {"gate length", 20, c.mValue, {{4, c.mGate}}, c.mGate, 11}, block.View());
    }
}

TEST(SequenceConversionTest, OneParameterChanges)
{
    // A slice's index and word move by different strides: q range of the second slice is stored at
    // 8 + 45 = 53 and sent in word 45 + 2 = 47. A change to half a mask leaves the 0xEEEE fill in
    // the other half. Steps report their word but set neither display nor unit.
    ExpectCasesOnFreshBlocks(KIND_SEQUENCE, {
        {"SLICE2 q range", 53, 12, {{47, 0x41400000}}, kUntouchedDisplay, 14},
        {"SLICE1 seq active", 9, 1, {{3, 1}}, kUntouchedDisplay, 14},
        {"SLICE3 glide time", 100, 0, {{90, kMilli}}, kMilli, 11},
        {"SLICE1 accent attack", 11, 0, {{7, kAttackMin}}, kAttackMin, 5},
        {"SLICE1 accent level", 12, 8128, {{8, kU8128}}, kU8128, 4},
        {"SLICE1 accent decay", 13, 0, {{9, kMilli}}, kMilli, 5},
        {"SLICE1 accent 1 16 sets only the low half", 14, -1, {{10, 0xEEEEFFFF}}, kUntouchedDisplay, 14},
        {"SLICE1 accent 17 32", 15, 0x1234, {{10, 0x1234EEEE}}, kUntouchedDisplay, 14},
        {"SLICE1 glide 17 32", 17, 0, {{11, 0x0000EEEE}}, kUntouchedDisplay, 14},
        {"SLICE1 gate 1 16", 18, 0x00FF, {{12, 0xEEEE00FF}}, kUntouchedDisplay, 14},
        {"SLICE1 step 1", 21, 8128, {{13, 0xB3800000}}},
        {"SLICE3 step 32", 142, 1, {{128, 0xBF7FF7F0}}},
        {"empty", 7, 1, {}},
        {"beyond the three slices", 143, 1, {}},
        {"not converted", 3, 1, {}},
    }, kSequenceBytes, kFill);
}

// A step is 2u - 1 toward zero with the whole block and (u + u) - 1 to nearest alone: the same at 8128, not at 1.
TEST(SequenceConversionTest, StepRoundingDiffersBetweenWholeBlockAndChange)
{
    // The two paths end one unit in the last place apart for 1 and 3, where 2u - 1 has to be
    // rounded. At 8128 the result, about -6e-8, is exact, so the rounding direction makes no
    // difference.
    const struct
    {
        int16_t mValue;
        uint32_t mWhole;
        uint32_t mAlone;
    } cases[] = {{8128, 0xB3800000, 0xB3800000}, {1, 0xBF7FF7EF, 0xBF7FF7F0}, {3, 0xBF7FE7CF, 0xBF7FE7D0}};
    for (const auto& c : cases) {
        TestRecord record = SequenceRecord();
        record.Set(21, c.mValue);
        GuardedBlock block(kSequenceBytes, kFill);
        ModuleToDsp(KIND_SEQUENCE, record.View(), block.View());
        EXPECT_EQ(block.View().Word(13), c.mWhole) << c.mValue;
        Convert(KIND_SEQUENCE, c.mValue, 21, block.View());
        EXPECT_EQ(block.View().Word(13), c.mAlone) << c.mValue;
    }
}

}  // namespace
