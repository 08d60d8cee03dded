// The keyboard, program inputs, joystick, program header, arpeggiator and Tovrin 3 panel conversions.
#include <gtest/gtest.h>

#include "ConversionTestKit.h"
#include "ParameterCaseKit.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ControllerConversions.h"

using namespace UC;
using namespace UC::ParametersHelpers;
using namespace ParameterCaseKit;
using ConversionTestKit::GuardedBlock;
using ConversionTestKit::TestRecord;

namespace {

// Turns module records of 16-bit words into blocks of 32-bit DSP words and compares exact bit
// patterns, so a different rounding direction fails. Each module is converted in two ways: the
// whole record at once with ModuleToDsp, and one parameter at a time, where the reported words,
// the display value and the unit are checked as well. The two ways do not always agree, and
// several tests pin where they differ. Blocks start with a visible fill, which shows the bits left
// alone, or with zeros, which show one field in isolation.
constexpr uint32_t kBipolarOfU1 = 0xBF7FF7F0;  // 2 u(1) - 1 to nearest (toward zero: 0xBF7FF7EF)

// These are 17 words: 2 and 3 hold the slide, 4 the trigger state, and 5 to 16 three words for
// each of the four outputs.
constexpr int32_t kKeyboardBytes = 68;
constexpr int32_t kCurrentKeyboardVersion = 4;

TEST(KeyboardConversionTest, SlideTimeAndItsCoefficient)
{
    // Half the range, 8128, gives 106.25 ms and the full range 13600 ms, so the curve is far from
    // linear. The coefficient for 106.25 ms is about 1 - exp(-1/106.25) = 0.00937; time 0 gives
    // exactly 1.
    const struct
    {
        int16_t mSlide;
        uint32_t mUnit;
        uint32_t mMs;
        uint32_t mCoefficient;
    } cases[] = {
        {0, 0, 0, kOne},
        {8128, kU8128, 0x42D47FFC, 0x3C197AC0},    // 106.24997 ms, 0.0093676448
        {16256, kU16256, 0x46547FF9, 0x389A4000},  // 13599.993 ms, 7.3552132e-05
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mSlide);
        TestRecord record(36, KIND_KEYBOARD, kCurrentKeyboardVersion);
        record.Set(7, c.mSlide);
        GuardedBlock whole(kKeyboardBytes, kFill);
        ModuleToDsp(KIND_KEYBOARD, record.View(), whole.View());
        ExpectWords(whole.View(), {{2, c.mMs}, {3, c.mCoefficient}});

        // Alone, the slide reports word 2 only and shows the unit value.
        GuardedBlock alone(kKeyboardBytes, kFill);
        ExpectCase(KIND_KEYBOARD, {"slide time", 7, c.mSlide, {{2, c.mMs}}, c.mUnit, 5}, alone.View());
        // A lone slide change also updates the coefficient in the block, although the report names
        // just word 2.
        EXPECT_EQ(alone.View().Word(3), c.mCoefficient);
    }
    EXPECT_EQ(KeyboardGlide(SoftSingle::FromBits(0x80000000)).Bits(), kOne);  // -0 is a time of 0 as well
}

TEST(KeyboardConversionTest, WholeBlockOfACurrentRecord)
{
    TestRecord record(36, KIND_KEYBOARD, kCurrentKeyboardVersion);
    // Per output from 8 + 7k: min note, max note, pivot, hislope, enable bend, loslope, mode.
    const int16_t outputs[4][7] = {
        {36, 96, 60, 4064, 1, 12192, 0},
        {0x1FF, 300, -1, 16256, 2, 0, 3},
        {0, 0, 0, 0, 0, 0, 0},
        {1, 2, 3, 8128, 1, 8128, 1},
    };
    for (int32_t k = 0; k < 4; ++k)
        for (int32_t f = 0; f < 7; ++f)
            record.Set(8 + 7 * k + f, outputs[k][f]);
    record.Set(5, 100);
    GuardedBlock block(kKeyboardBytes, kFill);
    ModuleToDsp(KIND_KEYBOARD, record.View(), block.View());
    // Notes take their low bytes, bend and mode their bit 0; bits 26..31 keep the block's content.
    ExpectWords(block.View(), {{4, kFillWord},  // the trigger state goes only alone
                               {5, 0xED3C6024}, {6, kU4064}, {7, kU12192},
                               {8, 0xEEFF2CFF}, {9, kU16256}, {10, 0},
                               {11, 0xEC000000}, {12, 0}, {13, 0},
                               {14, 0xEF030201}, {15, kU8128}, {16, kU8128}});
    EXPECT_TRUE(block.GuardsIntact());
}

// Records of chunk version 3 have five parameters per output, from 8, 13, 18 and 23, and no loslope or mode.
TEST(KeyboardConversionTest, WholeBlockOfAVersionThreeRecord)
{
    TestRecord record(36, KIND_KEYBOARD, 3);
    const int16_t outputs[4][5] = {
        {10, 20, 30, 4064, 1},
        {40, 50, 60, 8128, 0},
        {70, 80, 90, 12192, 1},
        {100, 110, 120, 16256, 0},
    };
    for (int32_t k = 0; k < 4; ++k)
        for (int32_t f = 0; f < 5; ++f)
            record.Set(8 + 5 * k + f, outputs[k][f]);
    // Four outputs of five words end at word 27. The words after that get a conspicuous value, so
    // that reading them as loslope or mode would show.
    for (int32_t w = 28; w < 36; ++w)
        record.Set(w, 0x7F7F);
    GuardedBlock block(kKeyboardBytes, kFill);
    ModuleToDsp(KIND_KEYBOARD, record.View(), block.View());
    // The mode bit 25 keeps the fill here: 0xEE with bend 1 becomes 0xEF and with bend 0 stays
    // 0xEE. The loslope words are set to 0 rather than left alone.
    ExpectWords(block.View(), {{5, 0xEF1E140A}, {6, kU4064}, {7, 0},
                               {8, 0xEE3C3228}, {9, kU8128}, {10, 0},
                               {11, 0xEF5A5046}, {12, kU12192}, {13, 0},
                               {14, 0xEE786E64}, {15, kU16256}, {16, 0}});
}

TEST(KeyboardConversionTest, OneParameterChanges)
{
    // An index is 8 + 7k + f for output k from 0: the pivot of output 4 is 8 + 21 + 2 = 31, and it
    // lands in word 5 + 3 * 3 = 14. Blocks start at zero, so the mode bit is clear and hislope
    // goes out as a unit value, while loslope is sent bipolar even so.
    ExpectCasesOnFreshBlocks(KIND_KEYBOARD, {
        {"output 1 min note", 8, 36, {{5, 0x00000024}}, kUntouchedDisplay, 14},
        {"output 2 max note", 16, 0x1FF, {{8, 0x0000FF00}}, kUntouchedDisplay, 14},
        {"output 4 pivot", 31, 60, {{14, 0x003C0000}}, kUntouchedDisplay, 14},
        {"output 3 enable bend", 26, 1, {{11, 0x01000000}}, kUntouchedDisplay, 14},
        {"output 3 enable bend", 26, 2, {{11, 0}}, kUntouchedDisplay, 14},
        {"output 4 mode", 35, 1, {{14, 0x02000000}}, kUntouchedDisplay, 14},
        {"output 1 hislope, mode clear", 11, 1, {{6, kU1}}, kU1, 4},
        {"output 2 loslope", 20, 1, {{10, kBipolarOfU1}}, kBipolarOfU1, 4},
        {"output 3 loslope", 27, 12192, {{13, 0x3EFFFFFC}}, 0x3EFFFFFC, 4},
        {"trig state, not reported", 5, 8128, {}},
        {"not converted", 6, 1, {}},
        {"not converted", 36, 1, {}},
    }, kKeyboardBytes, 0);
}

// The block keeps a slope's unit value; alone, loslope (and hislope when the output's mode bit is set) is sent
// as 2u - 1, while the whole block sends u.
TEST(KeyboardConversionTest, SlopesChangedAloneAreSentBipolarButKeptAsUnitValues)
{
    GuardedBlock block(kKeyboardBytes, 0);
    // The mode has to be set first in this same block, because the next step depends on that bit
    // to choose how hislope is sent.
    ExpectCase(KIND_KEYBOARD, {"output 1 mode", 14, 1, {{5, 0x02000000}}, kUntouchedDisplay, 14}, block.View());
    ExpectCase(KIND_KEYBOARD, {"output 1 hislope, mode set", 11, 1, {{6, kBipolarOfU1}}, kBipolarOfU1, 4},
               block.View());
    EXPECT_EQ(block.View().Word(6), kU1);
    ExpectCase(KIND_KEYBOARD, {"output 1 loslope", 13, 1, {{7, kBipolarOfU1}}, kBipolarOfU1, 4}, block.View());
    EXPECT_EQ(block.View().Word(7), kU1);

    TestRecord record(36, KIND_KEYBOARD, kCurrentKeyboardVersion);
    record.Set(11, 1).Set(13, 1).Set(14, 1);
    ModuleToDsp(KIND_KEYBOARD, record.View(), block.View());
    ExpectWords(block.View(), {{6, kU1}, {7, kU1}});
}

TEST(KeyboardConversionTest, TrigStateIsWrittenOnlyAlone)
{
    GuardedBlock block(kKeyboardBytes, kFill);
    // The empty report list and the changed word 4 belong together: this parameter updates the
    // block without reporting it.
    ExpectCase(KIND_KEYBOARD, {"trig state", 5, 8128, {}}, block.View());
    EXPECT_EQ(block.View().Word(4), kU8128);
    ExpectOthersUntouched(block.View(), {4}, kFill);
}

TEST(ProgInputsConversionTest, RibbonSettingsArePackedIntoWordTwo)
{
    TestRecord record(12, KIND_PROGINPUTS);
    record.Set(5, 5).Set(6, 300).Set(7, 60).Set(8, 200).Set(9, 1).Set(10, 2).Set(11, 3);
    GuardedBlock block(12, kFill);
    ModuleToDsp(KIND_PROGINPUTS, record.View(), block.View());
    // Range 200 keeps 200 AND 0x7F = 72 in bits 25..31; velocity 300 keeps 0x2C.
    EXPECT_EQ(block.View().Word(2), 0x90F1E165u);
    EXPECT_EQ(block.View().Bits(2, 25, 7), 72u);

    // The display follows the record value and not the packed field: range 200 shows 200.0 while
    // the word keeps 72.
    ExpectCasesOnFreshBlocks(KIND_PROGINPUTS, {
        {"ribbon mode", 5, 3, {{2, 3}}, 0x40400000, 8},
        {"ribbon velocity", 6, 100, {{2, 100 << 3}}, 0x42C80000, 9},
        {"ribbon basenote", 7, 60, {{2, 60 << 11}}, 0x42700000, 9},
        {"ribbon range", 8, 200, {{2, 72u << 25}}, 0x43480000, 6},
        {"ribbon quantized", 9, 1, {{2, 1 << 23}}, kOne, 9},
        {"ribbon zero position", 10, 1, {{2, 1 << 19}}, kOne, 8},
        {"ribbon return to zero", 11, 3, {{2, 3 << 21}}, 0x40400000, 8},
        {"not converted", 4, 1, {}},
        {"not converted", 12, 1, {}},
    }, 12, 0);
}

TEST(AdvJoystickConversionTest, PointsAreCentredToNearest)
{
    TestRecord record(14, KIND_ADVJOYSTICK);
    // 8128 and 16256 convert to slightly less than 0.5 and 1, so their centred values are a tiny
    // negative number and 0x3EFFFFFE, just under 0.5, in place of exact 0 and 0.5.
    record.Set(7, 2).Set(8, 0).Set(9, 1).Set(10, 4064).Set(11, 8128).Set(12, 12192).Set(13, 16256);
    GuardedBlock block(36, kFill);
    ModuleToDsp(KIND_ADVJOYSTICK, record.View(), block.View());
    // u(1) - 0.5 is 0xBEFFF7EF toward zero; the subtraction rounds to nearest.
    ExpectWords(block.View(), {{2, 2}, {3, 0xBF000000}, {4, 0xBEFFF7F0}, {5, 0xBE800000}, {6, 0xB3000000},
                               {7, 0x3E7FFFFC}, {8, 0x3EFFFFFE}});

    const ParameterCase cases[] = {
        {"active output set", 7, 1, {{2, 1}}, kUntouchedDisplay, 14},
        {"coord Y1", 9, 1, {{4, 0xBEFFF7F0}}, kUntouchedDisplay, 14},
        {"coord Y3", 13, 16256, {{8, 0x3EFFFFFE}}, kUntouchedDisplay, 14},
        {"not converted", 6, 1, {}},
        {"not converted", 14, 1, {}},
    };
    for (const ParameterCase& c : cases)
        ExpectCase(KIND_ADVJOYSTICK, c, block.View());
}

TEST(ProgramHeaderConversionTest, WholeBlockPacksTheControlWordWithThePedals)
{
    TestRecord record(24, KIND_PROGRAMHEADER);
    // In the control word, mode 3, bend 1 at bit 3 and range 12 at bit 4 make 0xCB; velocity at
    // bit 9, aftertouch at 11, portamento 2 at 12 and decay at 14 add 0x6A00. Unison 5 at bit 16,
    // the pedals at 19 and 20 and polyphony 16 at 21 complete 0x21D6ACB. Parameter 5 is set but
    // appears nowhere.
    record.Set(4, 3).Set(5, 1).Set(6, 1).Set(7, 12).Set(8, 1).Set(9, 0).Set(10, 1).Set(11, 2).Set(12, 8128);
    record.Set(13, 1).Set(14, 0).Set(15, 4064).Set(16, 5).Set(17, 16256).Set(18, 16).Set(19, 20000).Set(20, 20000);
    GuardedBlock block(44, kFill);
    ModuleToDsp(KIND_PROGRAMHEADER, record.View(), block.View());
    // Bits 29..31 keep the block's content (7 here); mEnableDecay is bit 14; both pedals on.
    ExpectWords(block.View(), {{2, 0xE21D6ACB}, {3, 0x42D47FFC}, {5, kU4064}, {6, kU16256}});
    ExpectOthersUntouched(block.View(), {2, 3, 5, 6}, kFill);
    EXPECT_TRUE(block.GuardsIntact());
    // The same block is converted again, so switching the pedals off must actively clear bits 19
    // and 20: 0x1D becomes 0x05 in that byte.
    record.Set(19, 0).Set(20, 0);
    ModuleToDsp(KIND_PROGRAMHEADER, record.View(), block.View());
    ExpectWords(block.View(), {{2, 0xE2056ACB}, {3, 0x42D47FFC}, {5, kU4064}, {6, kU16256}});
}

TEST(ProgramHeaderConversionTest, OneParameterChanges)
{
    // Play mode 10 keeps its low three bits, 2, and the display shows that field. A pedal is on
    // for a value other than 0, which is why the even 16256 and the negative -5 both set its bit;
    // testing bit 0 alone would lose the first.
    ExpectCasesOnFreshBlocks(KIND_PROGRAMHEADER, {
        {"mPlayMode", 4, 10, {{2, 2}}, 0x40000000, 8},
        {"mEnableBend", 6, 1, {{2, 1 << 3}}, kOne, 8},
        {"mBendRange", 7, 12, {{2, 12 << 4}}, 0x41400000, 6},
        {"mEnableVelocity", 8, 1, {{2, 1 << 9}}, kOne, 9},
        {"mEnableAftertouch", 10, 1, {{2, 1 << 11}}, kOne, 9},
        {"mEnablePortamento", 11, 2, {{2, 2 << 12}}, 0x40000000, 13},
        {"mEnableExpression shows the field", 14, 3, {{2, 1 << 15}}, kOne, 9},
        {"mUnison", 16, 5, {{2, 5 << 16}}, 0x40A00000, 8},
        {"mPolyphony, poly mode", 18, 16, {{2, 16 << 21}}, 0x41800000, 8},
        {"mPortamentoValue shows ten times the ms", 12, 8128, {{3, 0x42D47FFC}}, 0x4484CFFD, 5},
        {"mVoiceDetuneValue", 15, 8128, {{5, kU8128}}, kU8128, 4},
        {"mUnisonDetune", 17, 16256, {{6, kU16256}}, kU16256, 4},
        {"pedal glide on", 19, 1, {{2, 1 << 19}}, kOne, 9},
        {"pedal glide as older programs stored it", 19, 16256, {{2, 1 << 19}}, kOne, 9},
        {"pedal glide off", 19, 0, {{2, 0}}, 0, 9},
        {"pedal release on", 20, 1, {{2, 1 << 20}}, kOne, 9},
        {"pedal release any other value", 20, -5, {{2, 1 << 20}}, kOne, 9},
        {"pedal release off", 20, 0, {{2, 0}}, 0, 9},
        {"mEnableDecay reaches the DSP only with the whole block", 13, 1, {}},
        {"mRetrig reaches no word", 5, 1, {}},
        {"not converted", 3, 1, {}},
        {"not converted", 21, 1, {}},
    }, 44, 0);
}

// Legato shows as on, and polyphony as itself, only where the play mode allows them.
TEST(ProgramHeaderConversionTest, LegatoAndPolyphonyDisplaysFollowThePlayMode)
{
    const struct
    {
        int16_t mPlayMode;
        int32_t mIndex;
        int16_t mValue;
        uint32_t mDisplay;
    } cases[] = {
        {1, 9, 1, 0},          // legato on in a poly mode shows 0
        {2, 9, 1, kOne},       // in a mono mode 1
        {3, 9, 0, 0},
        {1, 18, 16, 0x41800000},  // polyphony shows its field in the poly modes
        {2, 18, 16, kOne},        // and 1 in the mono modes
    };
    for (const auto& c : cases) {
        GuardedBlock block(44, 0);
        // The play mode must be in the block beforehand, because Convert gets no record and can
        // find it only in word 2 when it chooses the display.
        block.View().SetWord(2, static_cast<uint32_t>(c.mPlayMode));
        const ParameterToDspResult result = Convert(KIND_PROGRAMHEADER, c.mValue, c.mIndex, block.View());
        EXPECT_EQ(result.mDisplayValue.Bits(), c.mDisplay) << c.mPlayMode << " " << c.mIndex;
        EXPECT_EQ(result.mUnit, c.mIndex == 9 ? 9 : 8);
        EXPECT_EQ(result.mWords[0], block.View().Word(2));
    }
}

TEST(ArpeggioConversionTest, WordsAndTheBoundedTempoDivision)
{
    TestRecord record(13, KIND_ARPEGGIO);
    // Octave -2 is stored as a signed integer over all 32 bits, while tempo division 7 is an index
    // into factors and becomes 1.0.
    record.Set(7, 1).Set(8, 1).Set(9, 3).Set(10, -2).Set(11, 4).Set(12, 7);
    GuardedBlock block(36, kFill);
    ModuleToDsp(KIND_ARPEGGIO, record.View(), block.View());
    ExpectWords(block.View(), {{3, 1}, {5, 3}, {6, 0xFFFFFFFE}, {8, kOne}});
    ExpectOthersUntouched(block.View(), {3, 5, 6, 8}, kFill);

    // Indexes beyond the 18 tempo divisions take the nearest end.
    const struct
    {
        int16_t mDivision;
        uint32_t mFactor;
    } divisions[] = {{0, 0x3E000000}, {1, 0x3E125461}, {17, 0x42800000}, {18, 0x42800000}, {-1, 0x3E000000},
                     {32767, 0x42800000}};
    for (const auto& d : divisions) {
        record.Set(12, d.mDivision);
        ModuleToDsp(KIND_ARPEGGIO, record.View(), block.View());
        EXPECT_EQ(block.View().Word(8), d.mFactor) << d.mDivision;
        const ParameterToDspResult result = Convert(KIND_ARPEGGIO, d.mDivision, 12, block.View());
        EXPECT_EQ(result.mWords[0], d.mFactor) << d.mDivision;
    }

    // The tempo division displays its index, 7.0, although the word holds the factor.
    const ParameterCase cases[] = {
        {"run 1", 7, 1, {{3, 1}}, kOne, 9},
        {"mode", 9, 3, {{5, 3}}, 0x40400000, 8},
        {"octave", 10, -2, {{6, 0xFFFFFFFE}}, 0xC0000000, 7},
        {"tempo div", 12, 7, {{8, kOne}}, 0x40E00000, 3},
        {"hold reaches no word", 8, 1, {}},
        {"repeat reaches no word", 11, 1, {}},
    };
    for (const ParameterCase& c : cases)
        ExpectCase(KIND_ARPEGGIO, c, block.View());
}

TEST(Tovrin3SpecConversionTest, SwitchesAreCopiedIntoWordsTwoToTwenty)
{
    TestRecord record(30, KIND_TOVRIN3SPEC);
    // Twice the index gives each word its own value, so a switch copied to the wrong place is
    // noticed: record word 13 holds 26 and must reach block word 6.
    for (int32_t w = 3; w < 30; ++w)
        record.Set(w, static_cast<int16_t>(2 * w));
    GuardedBlock block(84, kFill);
    ModuleToDsp(KIND_TOVRIN3SPEC, record.View(), block.View());
    ExpectWords(block.View(), {{2, 6}, {3, 14}, {4, 20}, {5, 24}, {20, 56}});
    for (int32_t w = 6; w <= 19; ++w)
        EXPECT_EQ(block.View().Word(w), static_cast<uint32_t>(2 * (w + 7))) << w;
    ExpectWords(block.View(), {{0, kFillWord}, {1, kFillWord}});
    EXPECT_TRUE(block.GuardsIntact());

    const ParameterCase cases[] = {
        {"synth type", 3, 7, {{2, 7}}, 0x40E00000, 8},
        {"vco_fm_switch", 7, 2, {{3, 2}}, 0x40000000, 8},
        {"porta_switch", 26, 1, {{19, 1}}, kOne, 8},
        {"tv3_vco1_waveform", 28, 3, {{20, 3}}, 0x40400000, 8},
        {"vco_fm_lfo_slider reaches no word", 8, 100, {}},
        {"tv3_lfo_waveform reaches no word", 27, 1, {}},
        {"tv3_vco2_waveform reaches no word", 29, 1, {}},
        {"not converted", 30, 1, {}},
    };
    for (const ParameterCase& c : cases)
        ExpectCase(KIND_TOVRIN3SPEC, c, block.View());
}

// The kind's own block size is 0: a block without room for words 2..20 is never written past.
TEST(Tovrin3SpecConversionTest, ABlockWithoutRoomIsNotWrittenPast)
{
    TestRecord record(30, KIND_TOVRIN3SPEC);
    for (int32_t w = 3; w < 30; ++w)
        record.Set(w, 1);
    // With 8 bytes no target word fits; with 40 the words 2 to 9 fit and 10 to 20 do not. Word 20,
    // the target of parameter 28 below, lies outside in all three sizes.
    for (int32_t bytes : {0, 8, 40}) {
        GuardedBlock block(bytes, kFill);
        testing::internal::CaptureStdout();
        ModuleToDsp(KIND_TOVRIN3SPEC, record.View(), block.View());
        Convert(KIND_TOVRIN3SPEC, 1, 28, block.View());
        const std::string reports = testing::internal::GetCapturedStdout();
        EXPECT_NE(reports.find("ASSERT"), std::string::npos) << bytes;
        EXPECT_TRUE(block.GuardsIntact()) << bytes;
    }
}

}  // namespace
