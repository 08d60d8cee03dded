// The tone sources' blocks: oscillator, wavetable oscillator and tone wheels, whole records and one-parameter changes.
#include <gtest/gtest.h>

#include "ConversionCaseTable.h"
#include "ConversionTestKit.h"
#include "Generated/KALVEX/ModulesConf.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/OscillatorConversions.h"

using namespace UC;
using namespace UC::ParametersHelpers;
using namespace ConversionCaseTable;
using ConversionTestKit::ConvertParameter;
using ConversionTestKit::GuardedBlock;

namespace {

// Sizes are in bytes, four to a word: 92 makes words 0..22, 40 makes words 0..9 and 84 makes words
// 0..20. The highest words expected below are 22, 8 and 20, so a smaller block would leave an
// expected word past its end.
constexpr int32_t kOscillatorBytes = 92;
constexpr int32_t kWaveTableBytes = 40;
constexpr int32_t kToneWheelsBytes = 84;
// Thirty words cover the highest stored index the cases use, 26 for the tone wheels, so indices
// that reach no block word can be tried as well.
constexpr int32_t kRecordWords = 30;

// Whole records and lone changes are dispatched through two separate tables indexed by kind. The
// pointer checks take one entry from each table, since a kind can be registered and still lead to
// another kind's converter.
TEST(OscillatorConversionsTest, RegisteredForTheThreeKinds)
{
    for (ModuleKind kind : {KIND_OSCILLATOR, KIND_WAVETABLEOSC, KIND_TONEWHEELS})
        EXPECT_TRUE(HasConversion(kind)) << kind;
    EXPECT_EQ(ModuleToDspTable.mEntries[KIND_OSCILLATOR], &OscillatorModuleToDsp);
    EXPECT_EQ(ParameterToDspTable.mEntries[KIND_TONEWHEELS], &ToneWheelsParameterToDsp);
}

// Words 14..17 are never written; the descriptor gets the chunk version in byte 3.
const std::vector<RecordCase> kOscillatorRecords = {
    {"model 0, version 3", 3,
     {{5, 0}, {7, 2}, {8, 8128}, {9, 8128}, {10, 8128}, {11, 1}, {12, 0}, {13, 1}, {14, 2}, {15, 3}, {16, 1}, {17, 0},
      {20, 1}, {21, 16256}, {22, 8128}},
     {{0, 0x03EEEEEE}, {2, 0x00000000}, {3, 0x41C00000}, {4, 0x3EFFFFFE}, {5, 0x3F7FFFF8}, {6, 0x3F800000},
      {7, 0x00000001}, {8, 0x00000000}, {9, 0x00000001}, {10, 0x00000002}, {11, 0x00000003}, {12, 0x00000001},
      {13, 0x3E9837B5}, {18, 0x4018379A}, {19, 0x00000000}, {20, 0x00000001}, {21, 0x4247FFFA}, {22, 0x3EFFFFFF}}},
    {"model 2, range 0, fine and coarse at the top", 3,
     {{5, 2}, {7, 0}, {8, 0}, {9, 16256}, {10, 16256}, {12, 2}, {13, 11}, {14, 11}, {15, 11}, {16, 1}, {21, 0},
      {22, 0}},
     {{0, 0x03EEEEEE}, {2, 0x00000002}, {3, 0x00000000}, {4, 0x3EEB851F}, {5, 0x3F879C78}, {6, 0x407FFFDC},
      {7, 0x00000000}, {8, 0x00000002}, {9, 0x0000000B}, {10, 0x0000000B}, {11, 0x0000000B}, {12, 0x00000001},
      {13, 0x3E9837B5}, {18, 0x402144BB}, {19, 0x00000000}, {20, 0x00000000}, {21, 0x3D2BB614}, {22, 0x00000000}}},
    {"model 2, range -1, coarse at the bottom", 3,
     {{5, 2}, {7, -1}, {8, 16256}, {9, 0}, {10, 0}, {13, 11}, {14, 11}, {15, 11}},
     {{0, 0x03EEEEEE}, {2, 0x00000002}, {3, 0xC1400000}, {4, 0x3F70A3D5}, {5, 0x3F71A1BA}, {6, 0x3E800000},
      {7, 0x00000000}, {8, 0x00000000}, {9, 0x0000000B}, {10, 0x0000000B}, {11, 0x0000000B}, {12, 0x00000000},
      {13, 0x3E9837B5}, {18, 0x3D8FAC9B}, {19, 0x00000000}, {20, 0x00000000}, {21, 0x3D2BB614}, {22, 0x00000000}}},
    {"model 2, range beyond the offsets", 3,
     {{5, 2}, {7, 9}, {9, 8128}, {10, 8128}},
     {{0, 0x03EEEEEE}, {2, 0x00000002}, {3, 0x41C00000}, {4, 0x3EEB851F}, {5, 0x3F7FFFF8}, {6, 0x3F800000},
      {7, 0x00000000}, {8, 0x00000000}, {9, 0x00000000}, {10, 0x00000000}, {11, 0x00000000}, {12, 0x00000000},
      {13, 0x3E9837B5}, {18, 0x4018379A}, {19, 0x00000000}, {20, 0x00000000}, {21, 0x3D2BB614}, {22, 0x00000000}}},
    {"model 3, outputs 2 and 4 remapped, the last width wins", 3,
     {{5, 3}, {7, 1}, {8, 16256}, {9, 8128}, {10, 8128}, {12, 0}, {13, 8}, {14, 5}, {15, 1}},
     {{0, 0x03EEEEEE}, {2, 0x00000003}, {3, 0x41400000}, {4, 0x3EF5C28F}, {5, 0x3F7FFFF8}, {6, 0x3F800000},
      {7, 0x00000000}, {8, 0x00000000}, {9, 0x00000001}, {10, 0x00000005}, {11, 0x00000001}, {12, 0x00000000},
      {13, 0x3E9837B5}, {18, 0x3F9837A5}, {19, 0x00000000}, {20, 0x00000000}, {21, 0x3D2BB614}, {22, 0x00000000}}},
    {"version 2, fixed outputs and pwm whatever is stored", 2,
     {{5, 3}, {7, 3}, {8, 4000}, {9, 12000}, {10, 12000}, {12, 9}, {13, 8}, {14, 9}, {15, 1}, {20, 1}, {21, 0},
      {22, 16256}},
     {{0, 0x02EEEEEE}, {2, 0x00000003}, {3, 0x42100000}, {4, 0x3E2E147B}, {5, 0x3F83A033}, {6, 0x3FF1A1B0},
      {7, 0x00000000}, {8, 0x00000001}, {9, 0x0000000B}, {10, 0x0000000B}, {11, 0x0000000B}, {12, 0x00000000},
      {13, 0x3E9837B5}, {18, 0x4113BE52}, {19, 0x00000000}, {20, 0x00000000}, {21, 0x3F8F7F6D}, {22, 0x3F000000}}},
    {"model 7, coarse 100", 5,
     {{5, 7}, {7, 4}, {8, 16256}, {9, 4000}, {10, 100}, {13, 2}, {14, 3}, {15, 4}, {17, 1}, {20, 1}, {21, 8128},
      {22, 16256}},
     {{0, 0x05EEEEEE}, {2, 0x00000007}, {3, 0x42400000}, {4, 0x3F7859C4}, {5, 0x3F78B3DF}, {6, 0x3E879C84},
      {7, 0x00000000}, {8, 0x00000000}, {9, 0x00000002}, {10, 0x00000003}, {11, 0x00000004}, {12, 0x00000000},
      {13, 0x3E9837B5}, {18, 0x401CABDC}, {19, 0x00000001}, {20, 0x00000001}, {21, 0x3F8F7F6A}, {22, 0x3F7FFFFF}}},
};

// Word 18 is a product: the fine ratio in word 5, the coarse ratio in word 6, two to the power of
// word 3 over 12, and about 0.5946, which is twice word 13. The first case gives 1 x 1 x 4 x
// 0.5946 = 2.378 (0x4018379A). Expected values are bit patterns, so multiplying in another order
// can change the last bits and fail a case.
TEST(OscillatorConversionsTest, WholeRecords)
{
    // Word 3 is 12 per range step for models 0, 3 and 7, so range 3 sends 36. Model 2 has offsets
    // of its own: -1 gives -12, 0 gives 0, and 9 is held at 24. A stored word that a case leaves
    // out acts as 0: the range 9 case names no width and gets 0.46, the bottom of model 2. For
    // model 3 the stored width gives way to the one chosen by the remapped wave outputs.
    ExpectRecordCases(KIND_OSCILLATOR, kOscillatorBytes, kRecordWords, kOscillatorRecords);
}

// A change is given the new value, its record index and the block, but not the record. The model
// and the chunk version therefore have to come from what a whole conversion left in the block,
// word 2 and byte 3 of word 0, and each case names the base record that prepares them.
TEST(OscillatorConversionsTest, OneParameter)
{
    // Bases: model 0 version 3, model 2, model 3, version 2 (records 0, 1, 4 and 5 above).
    const std::vector<BaseRecord> bases = {
        {kOscillatorRecords[0].mVersion, kOscillatorRecords[0].mRecord},
        {kOscillatorRecords[1].mVersion, kOscillatorRecords[1].mRecord},
        {kOscillatorRecords[4].mVersion, kOscillatorRecords[4].mRecord},
        {kOscillatorRecords[5].mVersion, kOscillatorRecords[5].mRecord},
    };
    // Coarse tune is cut to whole steps before the ratio is formed. Stored 100 gives 100 / 16256 x
    // 48 - 24 = -23.7, cut to -23, which is both the display value and the exponent of the ratio,
    // 2^(-23/12) = 0.2649. The range rows show the other habit: the word is limited while the
    // display keeps the stored number, so -300 sends -12 and still displays -300.
    const std::vector<ParameterCase> cases = {
        {"tuning rewrites the model word only", 0, 5, 2, {{2, 0x00000002}}, 0x40000000, 8, {}},  // 2
        {"range of model 0", 0, 7, 3, {{3, 0x42100000}, {18, 0x40983790}}, 0x40400000, 14, {}},  // 3
        {"range -1 of model 2", 1, 7, -1, {{3, 0xC1400000}, {18, 0x3FA144BB}}, 0xBF800000, 14, {}},  // -1
        {"range beyond the offsets of model 2", 1, 7, 40,
         {{3, 0x41C00000}, {18, 0x412144A5}},
         0x42200000, 14, {}},  // 40
        {"range far below the offsets of model 2", 1, 7, -300,
         {{3, 0xC1400000}, {18, 0x3FA144BB}},
         0xC3960000, 14, {}},  // -300
        {"width of model 0 at the top", 0, 8, 16256, {{4, 0x3F7AE146}}, 0x3F7AE146, 11, {}},  // 0.98
        {"width of model 2 at the bottom", 1, 8, 0, {{4, 0x3EEB851F}}, 0x3EEB851F, 11, {}},  // 0.46
        {"fine tune 8128 gives exactly 1", 0, 9, 8128, {{5, 0x3F800000}, {18, 0x4018379F}}, 0x00000000, 20, {}},  // 0
        {"fine tune at the top", 0, 9, 16256, {{5, 0x3F879C78}, {18, 0x402144BB}}, 0x3EFFFFFF, 20, {}},  // 0.5
        {"fine tune at the bottom", 0, 9, 0, {{5, 0x3F71A1BA}, {18, 0x400FAC86}}, 0xBEFFFFFF, 20, {}},  // -0.5
        {"coarse tune at the top", 0, 10, 16256, {{6, 0x407FFFDC}, {18, 0x41183785}}, 0x41C00000, 6, {}},  // 24
        {"coarse tune at the bottom", 0, 10, 0, {{6, 0x3E800000}, {18, 0x3F18379A}}, 0xC1C00000, 6, {}},  // -24
        {"coarse tune 100 truncates toward zero", 0, 10, 100,
         {{6, 0x3E879C84}, {18, 0x3F2144C4}},
         0xC1B80000, 6, {}},  // -23
        {"synchro on", 0, 11, 1, {{7, 0x00000001}}, kUntouchedDisplay, kUntouchedUnit, {}},
        {"wave out 1 of model 0 is not remapped", 0, 12, 8, {{8, 0x00000008}}, kUntouchedDisplay, kUntouchedUnit, {}},
        {"wave out 1 of model 3 remapped", 2, 12, 8,
         {{8, 0x00000001}, {4, 0x3E947AE1}},
         kUntouchedDisplay, kUntouchedUnit, {}},
        {"wave out 2 of model 3 remapped", 2, 13, 9,
         {{9, 0x00000001}, {4, 0x3E2E147B}},
         kUntouchedDisplay, kUntouchedUnit, {}},
        {"wave out 4 of model 3 at 1", 2, 15, 1,
         {{11, 0x00000001}, {4, 0x3EF5C28F}},
         kUntouchedDisplay, kUntouchedUnit, {}},
        {"wave out 3 of model 3 kept", 2, 14, 4, {{10, 0x00000004}}, kUntouchedDisplay, kUntouchedUnit, {}},
        {"wave out 2 of version 2 ignored", 3, 13, 9, {}, kUntouchedDisplay, kUntouchedUnit, {}},
        {"wave out 1 of version 2 converts", 3, 12, 8,
         {{8, 0x00000001}, {4, 0x3E947AE1}},
         kUntouchedDisplay, kUntouchedUnit, {}},
        {"on", 0, 16, 0, {{12, 0x00000000}}, 0x00000000, 9, {}},  // 0
        {"low freq", 0, 17, 1, {{19, 0x00000001}}, kUntouchedDisplay, kUntouchedUnit, {}},
        {"internal pwm on, version 2 too", 3, 20, 1, {{20, 0x00000001}}, kUntouchedDisplay, 9, {}},
        {"internal pwm rate", 0, 21, 8128, {{21, 0x3F8F7F6A}}, 0x3F8F7F6A, 1, {}},  // 1.12108
        {"internal pwm rate of version 2", 3, 21, 0, {{21, 0x3D2BB614}}, 0x3D2BB614, 1, {}},  // 0.0419217
        {"internal pwm amt", 0, 22, 16256, {{22, 0x3F7FFFFF}}, 0x3F7FFFFF, 4, {}},  // 1
        {"process order reaches no word", 0, 4, 5, {}, kUntouchedDisplay, kUntouchedUnit, {}},
        {"message rate reaches no word", 0, 6, 5, {}, kUntouchedDisplay, kUntouchedUnit, {}},
        {"parameter 18 reaches no word", 0, 18, 5, {}, kUntouchedDisplay, kUntouchedUnit, {}},
        {"parameter 19 reaches no word", 0, 19, 5, {}, kUntouchedDisplay, kUntouchedUnit, {}},
        {"parameter 23 reaches no word", 0, 23, 5, {}, kUntouchedDisplay, kUntouchedUnit, {}},
    };
    // The number after each case name picks the base. A change of range, fine or coarse tune
    // reports word 18 after its own word, because the product must follow its factors. A remapped
    // wave output likewise reports word 4, as the remap also sets the width.
    ExpectParameterCases(KIND_OSCILLATOR, kOscillatorBytes, kRecordWords, bases, cases);
}

// The whole record and one change of the same stored value give different words here; the DSP may rely on both.
TEST(OscillatorConversionsTest, WhereTheTwoPathsDiffer)
{
    // Fine tune 8128: the record gives a ratio just below 1, a change (centred first) exactly 1.
    const std::vector<WordValue> model0 = kOscillatorRecords[0].mRecord;
    // This block is carried through the next steps, so their order matters: the fine tune change
    // and the model change both build on the words this record left, among them word 3 at 24.
    GuardedBlock block = ConvertRecord(KIND_OSCILLATOR, kOscillatorBytes, kRecordWords, 3, model0);
    EXPECT_EQ(block.View().Word(5), 0x3F7FFFF8u);
    // The stored value comes before the record index in this call: 8128 goes to stored word 9.
    // Read the other way round, it would address a parameter far outside the record.
    ConvertParameter(KIND_OSCILLATOR, 8128, 9, block.View());
    EXPECT_EQ(block.View().Word(5), 0x3F800000u);

    // A change of model keeps the range word of the old model; the record recomputes it (model 2, range 2: 12).
    ConvertParameter(KIND_OSCILLATOR, 2, 5, block.View());
    EXPECT_EQ(block.View().Word(3), 0x41C00000u);  // still 12 x 2
    // Only the model and the range are needed, since word 3 depends on nothing else. The same
    // stored range 2 gives 24 under model 0 and 12 under model 2, so after a lone model change the
    // word stays out of step until the range is sent again or the whole record is converted.
    const std::vector<WordValue> model2 = {{5, 2}, {7, 2}};
    EXPECT_EQ(ConvertRecord(KIND_OSCILLATOR, kOscillatorBytes, kRecordWords, 3, model2).View().Word(3), 0x41400000u);

    // Version 2: the record fixes outputs 2..4 at 11 and the pwm words; changes of the outputs are ignored,
    // changes of the pwm words are not.
    GuardedBlock old = ConvertRecord(KIND_OSCILLATOR, kOscillatorBytes, kRecordWords, 2, kOscillatorRecords[5].mRecord);
    EXPECT_EQ(old.View().Word(10), 11u);
    // A count of 0 means that no word was reported. The next check is still needed, because a
    // converter could write the word without reporting it.
    EXPECT_EQ(ConvertParameter(KIND_OSCILLATOR, 2, 14, old.View()).Count(), 0);
    EXPECT_EQ(old.View().Word(10), 11u);
    EXPECT_EQ(old.View().Word(22), 0x3F000000u);
    // Full amount replaces the fixed 0.5 with 0.99999994, so the version 2 values of the pwm words
    // last only until the first change of their own.
    ConvertParameter(KIND_OSCILLATOR, 16256, 22, old.View());
    EXPECT_EQ(old.View().Word(22), 0x3F7FFFFFu);
}

// The helper is called directly here, without a record. Its second argument is the output counted
// from 0, and output 1 lives in word 8 + 1 = 9. It replaces the wave in place, may write the width
// in word 4, and tells through the flag whether it did, which lets a caller know that word 4 has
// to be reported too.
TEST(OscillatorConversionsTest, WaveRemapTellsWhetherItSetTheWidth)
{
    GuardedBlock block(kOscillatorBytes, kFillByte);
    ModuleDspBlock view = block.View();
    // The remap looks at the model in word 2 of the block, so this must be set before the calls.
    // Model 3 turns it on, and the last part of the test sets model 0 to show that the same wave
    // is then left alone.
    view.SetWord(2, 3);
    // Waves 8, 9 and 1 all end as wave 1 and differ only in the width they choose, so the original
    // wave cannot be told from word 9 afterwards. Wave 1 keeps its number but still counts as
    // touched, because its width of 0.48 is written. For 0 and 10 the fill must survive in word 4.
    const struct {
        uint32_t wave;
        uint32_t word;
        uint32_t width;
        bool touched;
    } cases[] = {
        {8, 1, 0x3E947AE1, true},  // 0.29
        {9, 1, 0x3E2E147B, true},  // 0.17
        {1, 1, 0x3EF5C28F, true},  // 0.48
        {0, 0, kFillWord, false},
        {10, 10, kFillWord, false},
    };
    for (const auto& c : cases) {
        // The width is refilled on each pass, otherwise the 0.48 left by wave 1 would still be
        // there when the cases that must not write it are checked.
        view.SetWord(4, kFillWord);
        view.SetWord(9, c.wave);
        // The flag starts as the opposite of the expected answer, so a helper that leaves it unset
        // fails in both directions, for false as well as for true.
        bool touched = !c.touched;
        OscillatorWaveRemap(view, 1, &touched);
        EXPECT_EQ(touched, c.touched) << c.wave;
        EXPECT_EQ(view.Word(9), c.word) << c.wave;
        EXPECT_EQ(view.Word(4), c.width) << c.wave;
    }
    // With model 0 the wave 8 that became 1 above has to stay 8. The flag starts as true here, so
    // the check also proves that the helper clears it.
    view.SetWord(2, 0);
    view.SetWord(9, 8);
    bool touched = true;
    OscillatorWaveRemap(view, 1, &touched);
    EXPECT_FALSE(touched);
    EXPECT_EQ(view.Word(9), 8u);
}

// Coarse tune covers one octave each way here, against two for the oscillator: 0 gives 0.5, 8128
// gives 1 and 16256 just under 2. Word 3 is 12 times the range, so -2 sends -24, and word 6 is the
// product built like word 18 of the oscillator: 2 x 1 x 2 x 0.5946 = 2.378 in the first case.
TEST(WaveTableOscConversionsTest, WholeRecords)
{
    ExpectRecordCases(KIND_WAVETABLEOSC, kWaveTableBytes, kRecordWords, {
            {"type 5, range 1, coarse at the top", 1,
             {{3, 5}, {7, 1}, {9, 8128}, {10, 16256}, {11, 2}, {12, 95}},
             {{2, 0x00000005}, {3, 0x41400000}, {4, 0x3F7FFFF8}, {5, 0x3FFFFFEE}, {6, 0x4018379A}, {7, 0x00000002},
              {8, 0x0000005F}}},
            {"coarse at the bottom, fine at the top", 1,
             {{3, 0}, {7, -2}, {9, 16256}, {10, 0}, {11, 0}, {12, 0}},
             {{2, 0x00000000}, {3, 0xC1C00000}, {4, 0x3F879C78}, {5, 0x3F000000}, {6, 0x3DA144D3}, {7, 0x00000000},
              {8, 0x00000000}}},
            {"coarse 8128 gives the unit ratio", 1,
             {{3, 1}, {7, 0}, {9, 0}, {10, 8128}, {11, 1}, {12, 40}},
             {{2, 0x00000001}, {3, 0x00000000}, {4, 0x3F71A1BA}, {5, 0x3F800000}, {6, 0x3F0FAC9B}, {7, 0x00000001},
              {8, 0x00000028}}},
    });
}

// The module type reaches word 2 with the whole record only. Displays also differ from the
// oscillator's: range -1 shows the offset -12 instead of the stored number, and fine tune shows
// its ratio. A table number of -1 is widened with its sign to 0xFFFFFFFF and then displayed as an
// unsigned number, about 4.29 billion.
TEST(WaveTableOscConversionsTest, OneParameter)
{
    const std::vector<BaseRecord> bases = {
        {1, {{3, 5}, {7, 1}, {9, 8128}, {10, 16256}, {11, 2}, {12, 95}}},
    };
    ExpectParameterCases(KIND_WAVETABLEOSC, kWaveTableBytes, kRecordWords, bases, {
            {"range -1", 0, 7, -1, {{3, 0xC1400000}, {6, 0x3F1837A5}}, 0xC1400000, 14, {}},  // -12
            {"fine tune at the top", 0, 9, 16256, {{4, 0x3F879C78}, {6, 0x402144BB}}, 0x3F879C78, 4, {}},  // 1.05946
            {"coarse tune at the bottom", 0, 10, 0, {{5, 0x3F000000}, {6, 0x3F1837A5}}, 0xC1400000, 6, {}},  // -12
            {"coarse tune at the top", 0, 10, 16256, {{5, 0x3FFFFFEE}, {6, 0x4018379A}}, 0x41400000, 6, {}},  // 12
            {"quality", 0, 11, 3, {{7, 0x00000003}}, 0x40400000, 8, {}},  // 3
            {"table num read as unsigned", 0, 12, -1, {{8, 0xFFFFFFFF}}, 0x4F800000, 8, {}},  // 4.29497e+09
            {"freq base reaches no word", 0, 8, 100, {}, kUntouchedDisplay, kUntouchedUnit, {}},
            {"the module type has no change of its own", 0, 3, 100, {}, kUntouchedDisplay, kUntouchedUnit, {}},
    });
}

// Range 2 is the unshifted one, so word 2 is 12 x (range - 2) and range 0 sends -24. Stored words
// 15..23 are drawbar positions that go to words 6..14 through a table that is not linear: position
// 4 gives 0.157, not 0.5. Positions below 0 act as 0 and those above 8 as 8, which the second
// record checks with -1, 9 and 100. Perc decay becomes a plain 0 or 1, so 5 sends 1 and -3 sends
// 0.
TEST(ToneWheelsConversionsTest, WholeRecords)
{
    ExpectRecordCases(KIND_TONEWHEELS, kToneWheelsBytes, kRecordWords, {
            {"unshifted range, drawbars 0 to 8", 1,
             {{7, 2}, {9, 8128}, {10, 8128}, {11, 16256}, {12, 2}, {13, 8128}, {14, 5}, {15, 0}, {16, 1}, {17, 2},
              {18, 3}, {19, 4}, {20, 5}, {21, 6}, {22, 7}, {23, 8}, {24, 0}, {25, 16256}},
             {{2, 0x00000000}, {3, 0x3F7FFFF8}, {4, 0x3F800000}, {5, 0x3F1837B0}, {6, 0x00000000}, {7, 0x3D193C62},
              {8, 0x3D4A3C9A}, {9, 0x3DBAC7A4}, {10, 0x3E20FD8C}, {11, 0x3E8EA63F}, {12, 0x3EF1B23E}, {13, 0x3F2E1390},
              {14, 0x3F800000}, {15, 0x3F7FFFFF}, {16, 0x00000002}, {17, 0x3EFFFFFF}, {18, 0x00000001},
              {19, 0x00000000}, {20, 0x3F7FFFFF}}},
            {"range 0, positions beyond the drawbar table", 1,
             {{7, 0}, {9, 0}, {10, 16256}, {11, 0}, {12, 1}, {13, 0}, {14, -3}, {15, 9}, {16, -1}, {17, 100}, {18, 8},
              {19, 0}, {20, 8}, {21, 0}, {22, 8}, {23, 0}, {24, 16256}, {25, 0}},
             {{2, 0xC1C00000}, {3, 0x3F71A1BA}, {4, 0x407FFFDC}, {5, 0x3F0FAC86}, {6, 0x3F800000}, {7, 0x00000000},
              {8, 0x3F800000}, {9, 0x3F800000}, {10, 0x00000000}, {11, 0x3F800000}, {12, 0x00000000}, {13, 0x3F800000},
              {14, 0x00000000}, {15, 0x00000000}, {16, 0x00000001}, {17, 0x00000000}, {18, 0x00000000},
              {19, 0x3F7FFFFF}, {20, 0x00000000}}},
    });
}

// The limits apply to the block word, not to the display: drawbar position 12 sends 1 but displays
// 12, and -1 sends 0 but displays -1. Key click sends its unit value and displays 100 times that
// value minus 100, from -100 up to just below 0. Range, perc mode and perc decay set a unit while
// the display keeps the pattern it held before.
TEST(ToneWheelsConversionsTest, OneParameter)
{
    const std::vector<BaseRecord> bases = {
        {1, {{7, 2}, {9, 8128}, {10, 8128}, {11, 16256}, {12, 2}, {13, 8128}, {14, 5}, {15, 0}, {16, 1}, {17, 2},
             {18, 3}, {19, 4}, {20, 5}, {21, 6}, {22, 7}, {23, 8}, {24, 0}, {25, 16256}}},
    };
    ExpectParameterCases(KIND_TONEWHEELS, kToneWheelsBytes, kRecordWords, bases, {
            {"range 4", 0, 7, 4, {{2, 0x41C00000}, {5, 0x4018379A}}, kUntouchedDisplay, 14, {}},
            {"fine tune at the bottom", 0, 9, 0, {{3, 0x3F71A1BA}, {5, 0x3F0FAC9B}}, 0x3F71A1BA, 13, {}},  // 0.943874
            {"coarse tune at the top", 0, 10, 16256, {{4, 0x407FFFDC}, {5, 0x4018379A}}, 0x41C00000, 6, {}},  // 24
            {"key click at the top", 0, 11, 16256, {{15, 0x3F7FFFFF}}, 0xB6C80000, 0, {}},  // -5.96046e-06
            {"key click at the bottom", 0, 11, 0, {{15, 0x00000000}}, 0xC2C80000, 0, {}},  // -100
            {"perc mode", 0, 12, 1, {{16, 0x00000001}}, kUntouchedDisplay, 14, {}},
            {"perc level", 0, 13, 16256, {{17, 0x3F7FFFFF}}, 0x3F7FFFFF, 14, {}},  // 1
            {"perc decay clamped to 1", 0, 14, 2, {{18, 0x00000001}}, kUntouchedDisplay, 14, {}},
            {"perc decay clamped to 0", 0, 14, -2, {{18, 0x00000000}}, kUntouchedDisplay, 14, {}},
            {"bourdon", 0, 15, 8, {{6, 0x3F800000}}, 0x41000000, 17, {}},  // 8
            {"sifflote", 0, 23, 4, {{14, 0x3E20FD8C}}, 0x40800000, 17, {}},  // 4
            {"sifflote beyond the table", 0, 23, 12, {{14, 0x3F800000}}, 0x41400000, 17, {}},  // 12
            {"hazard below the table", 0, 19, -1, {{10, 0x00000000}}, 0xBF800000, 17, {}},  // -1
            {"hardness", 0, 24, 8128, {{19, 0x3EFFFFFF}}, 0x3EFFFFFF, 11, {}},  // 0.5
            {"gain", 0, 25, 16256, {{20, 0x3F7FFFFF}}, 0x3F7FFFFF, 14, {}},  // 1
            {"freq base reaches no word", 0, 8, 5, {}, kUntouchedDisplay, kUntouchedUnit, {}},
            {"parameter 26 reaches no word", 0, 26, 5, {}, kUntouchedDisplay, kUntouchedUnit, {}},
    });
}

// The indices are stored record words, not block words: oscillator word 5 is named here and lands
// in block word 2. A name does not promise a conversion either, since "freq base" of the wavetable
// oscillator reaches no block word.
TEST(ToneSourceParameterNamesTest, NamesOfTheTuningWords)
{
    const struct {
        ModuleKind kind;
        int32_t word;
        const char* name;
    } cases[] = {
        {KIND_OSCILLATOR, 5, "tuning"},      {KIND_OSCILLATOR, 11, "synchro on"}, {KIND_OSCILLATOR, 16, "on"},
        {KIND_WAVETABLEOSC, 8, "freq base"}, {KIND_WAVETABLEOSC, 11, "quality"},  {KIND_TONEWHEELS, 20, "block flote"},
        {KIND_TONEWHEELS, 14, "perc decay"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(ModulesConf::GetParameterName(c.kind, c.word), c.name) << c.kind << ":" << c.word;
    // Indices without a parameter give a null pointer rather than an empty string, so code that
    // prints a name has to test it first. Both indices also reach no block word in the change
    // tests above.
    EXPECT_EQ(ModulesConf::GetParameterName(KIND_OSCILLATOR, 18), nullptr);
    EXPECT_EQ(ModulesConf::GetParameterName(KIND_TONEWHEELS, 26), nullptr);
}

}  // namespace
