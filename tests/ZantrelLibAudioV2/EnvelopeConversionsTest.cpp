// The envelopes' blocks: the segment envelope and the two-dimensional envelope alone and in the joystick mixer.
#include <gtest/gtest.h>

#include "ConversionCaseTable.h"
#include "ConversionTestKit.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/EnvelopeConversions.h"

using namespace UC;
using namespace UC::ParametersHelpers;
using namespace ConversionCaseTable;
using ConversionTestKit::ConvertParameter;
using ConversionTestKit::GuardedBlock;

namespace {

// Checks how stored envelope records become DSP block words, and how one parameter change updates
// a block that a record has already filled. The tables run both paths for the segment envelope,
// the two-dimensional envelope and the joystick mixer, comparing words by their exact bits, and
// one test pins where the paths disagree. A change has no record to consult, so what it needs,
// such as the envelope type, comes from the block; a record must therefore be converted first. The
// two-dimensional envelope and the mixer share a layout and differ in how block word 2 is packed.
constexpr int32_t kEnvelopeBytes = 60;
// 76 bytes are 19 words, and the cases give expectations up to word 18. The joystick mixer uses
// the same size.
constexpr int32_t kEnv2DBytes = 76;
// Long enough for record word 26, the highest one the cases set, with room beyond it. Record words
// that a case does not set count as 0, as the case with slopes outside their limits shows.
constexpr int32_t kRecordWords = 30;

// The conversions are found through tables indexed by kind, so an entry that is absent or points
// at a neighbour's function would break a module without a build error.
TEST(EnvelopeConversionsTest, RegisteredForTheThreeKinds)
{
    for (ModuleKind kind : {KIND_ENVELOPE, KIND_ENV2D, KIND_JOYMIXER})
        EXPECT_TRUE(HasConversion(kind)) << kind;
    // The mixer needs its own function: its record words 25 and 26 go into block word 2, while the
    // two-dimensional envelope ignores them.
    EXPECT_EQ(ModuleToDspTable.mEntries[KIND_JOYMIXER], &JoyMixerModuleToDsp);
    EXPECT_EQ(ParameterToDspTable.mEntries[KIND_ENV2D], &Env2DParameterToDsp);
}

// The block depends on the record's version and type as well as on its values. Version 1 copies
// the attack slope into words 11 and 14 and sends delay 0; version 3 has its own release slope and
// copies that into word 14; version 4 has all three slopes. The type picks the time scales, with 9
// treated as 7 and -1 as 0, yet word 2 still carries the type exactly as stored.
TEST(EnvelopeConversionsTest, WholeRecords)
{
    // The number after the name is the record's version. Slopes are ten times the scaled value,
    // held between 1 and 10: stored 0 or -500 gives 1.0, 4000 gives 2.46, 16256 a hair under 10
    // and 32767 exactly 10.0.
    ExpectRecordCases(KIND_ENVELOPE, kEnvelopeBytes, kRecordWords, {
            {"type 0, version 4", 4,
             {{3, 0}, {8, 8128}, {9, 16256}, {10, 0}, {11, 8128}, {12, 0}, {13, 8128}, {14, 8128}, {15, 1}, {16, 16256},
              {17, 8128}, {18, 1}, {19, 4000}},
             {{2, 0x00000000}, {3, 0x4449EB9E}, {4, 0x46579FFB}, {5, 0x00000000}, {6, 0x3EFFFFFF}, {7, 0x3F800000},
              {8, 0x3EFFFFFF}, {9, 0x4449EB9E}, {10, 0x00000001}, {11, 0x411FFFFF}, {12, 0x42AF953C}, {13, 0x00000001},
              {14, 0x401D7AF5}}},
            {"type 3 scales attack, decay and release apart", 4,
             {{3, 3}, {8, 16256}, {9, 16256}, {10, 8128}, {11, 8128}, {12, 0}, {13, 8128}, {14, 8128}, {15, 1},
              {16, 16256}, {17, 8128}, {18, 1}, {19, 4000}},
             {{2, 0x00000003}, {3, 0x469C3FFC}, {4, 0x472027FC}, {5, 0x4495FA23}, {6, 0x3EFFFFFF}, {7, 0x3F800000},
              {8, 0x3EFFFFFF}, {9, 0x4449EB9E}, {10, 0x00000001}, {11, 0x411FFFFF}, {12, 0x42AF953C}, {13, 0x00000001},
              {14, 0x401D7AF5}}},
            {"type 2 sends bipolar pre-decay words", 4,
             {{3, 2}, {8, 8128}, {9, 16256}, {10, 0}, {11, 8128}, {12, 0}, {13, 0}, {14, 16256}, {15, 1}, {16, 16256},
              {17, 8128}, {18, 1}, {19, 4000}},
             {{2, 0x00000002}, {3, 0x4449EB9E}, {4, 0x46579FFB}, {5, 0x00000000}, {6, 0x3EFFFFFF}, {7, 0x3F800000},
              {8, 0xBF800000}, {9, 0x3F7FFFFE}, {10, 0x00000001}, {11, 0x411FFFFF}, {12, 0x42AF953C}, {13, 0x00000001},
              {14, 0x401D7AF5}}},
            {"version 1 repeats the attack slope and has no delay", 1,
             {{3, 1}, {8, 8128}, {9, 16256}, {10, 0}, {11, 8128}, {12, 0}, {13, 8128}, {14, 8128}, {15, 1}, {16, 16256},
              {17, 8128}, {18, 1}, {19, 4000}},
             {{2, 0x00000001}, {3, 0x4449EB9E}, {4, 0x46579FFB}, {5, 0x00000000}, {6, 0x3EFFFFFF}, {7, 0x3F800000},
              {8, 0x3EFFFFFF}, {9, 0x4449EB9E}, {10, 0x00000001}, {11, 0x3F800000}, {12, 0x00000000}, {13, 0x00000001},
              {14, 0x3F800000}}},
            {"version 3 repeats the release slope", 3,
             {{3, 0}, {8, 8128}, {9, 16256}, {10, 0}, {11, 8128}, {12, 0}, {13, 8128}, {14, 8128}, {15, 1}, {16, 16256},
              {17, 8128}, {18, 1}, {19, 4000}},
             {{2, 0x00000000}, {3, 0x4449EB9E}, {4, 0x46579FFB}, {5, 0x00000000}, {6, 0x3EFFFFFF}, {7, 0x3F800000},
              {8, 0x3EFFFFFF}, {9, 0x4449EB9E}, {10, 0x00000001}, {11, 0x411FFFFF}, {12, 0x42AF953C}, {13, 0x00000001},
              {14, 0x411FFFFF}}},
            {"type 9 takes the scales of type 7", 4,
             {{3, 9}, {8, 16256}, {9, 16256}, {10, 0}, {11, 8128}, {12, 0}, {13, 8128}, {14, 8128}, {15, 1},
              {16, 16256}, {17, 8128}, {18, 1}, {19, 4000}},
             {{2, 0x00000009}, {3, 0x46579FFB}, {4, 0x46579FFB}, {5, 0x00000000}, {6, 0x3EFFFFFF}, {7, 0x3F800000},
              {8, 0x3EFFFFFF}, {9, 0x4449EB9E}, {10, 0x00000001}, {11, 0x411FFFFF}, {12, 0x42AF953C}, {13, 0x00000001},
              {14, 0x401D7AF5}}},
            {"type -1 takes the scales of type 0", 4,
             {{3, -1}, {8, 16256}, {9, 16256}, {10, 0}, {11, 8128}, {12, 0}, {13, 8128}, {14, 8128}, {15, 1},
              {16, 16256}, {17, 8128}, {18, 1}, {19, 4000}},
             {{2, 0xFFFFFFFF}, {3, 0x46579FFB}, {4, 0x46579FFB}, {5, 0x00000000}, {6, 0x3EFFFFFF}, {7, 0x3F800000},
              {8, 0x3EFFFFFF}, {9, 0x4449EB9E}, {10, 0x00000001}, {11, 0x411FFFFF}, {12, 0x42AF953C}, {13, 0x00000001},
              {14, 0x401D7AF5}}},
            {"slopes below and above their limits", 4,
             {{3, 0}, {12, -500}, {16, 16256}, {19, 32767}},
             {{2, 0x00000000}, {3, 0x00000000}, {4, 0x00000000}, {5, 0x00000000}, {6, 0x00000000}, {7, 0x3F800000},
              {8, 0x00000000}, {9, 0x00000000}, {10, 0x00000000}, {11, 0x411FFFFF}, {12, 0x00000000}, {13, 0x00000000},
              {14, 0x41200000}}},
    });
}

// Each row names a base record, converts it, and then applies one change to the block. A row lists
// the base, the parameter index and then the value, so index comes before value here, the reverse
// of the arguments of ConvertParameter.
TEST(EnvelopeConversionsTest, OneParameter)
{
    // Holds every segment envelope word the cases use except the type, so the bases differ in type
    // and version alone.
    const std::vector<WordValue> full = {{8, 8128},  {9, 16256}, {10, 0},     {11, 8128}, {12, 0}, {13, 8128},
                                         {14, 8128}, {15, 1},    {16, 16256}, {17, 8128}, {18, 1}, {19, 4000}};
    // Capturing by reference is fine because the lambda is used only while full is in scope.
    auto withType = [&full](int16_t inType) {
        // Works on a copy, so adding a type for one base does not leave it in the next.
        std::vector<WordValue> record = full;
        record.push_back({3, inType});
        return record;
    };
    // Bases: type 0, type 3, type 2 (version 4) and type 0 of version 1.
    const std::vector<BaseRecord> bases = {{4, withType(0)}, {4, withType(3)}, {4, withType(2)}, {1, withType(0)}};
    // The same value can give different words and units on different bases. In type 2 the two
    // pre-decay words are bipolar, twice the scaled value minus 1: stored 0 gives -1, and the
    // pre-decay time is then shown with unit 4 instead of 5. Type -1 is stored as 0xFFFFFFFF and
    // shown as 4.29e+09, its unsigned reading. Base 3 shows that release slope, delay and decay
    // slope changes still take effect on a version 1 block.
    ExpectParameterCases(KIND_ENVELOPE, kEnvelopeBytes, kRecordWords, bases, {
            {"type", 0, 3, 3, {{2, 0x00000003}}, 0x40400000, 8, {}},  // 3
            {"type read as unsigned", 0, 3, -1, {{2, 0xFFFFFFFF}}, 0x4F800000, 8, {}},  // 4.29497e+09
            {"attack of type 0", 0, 8, 16256, {{3, 0x46579FFB}}, 0x46579FFB, 5, {}},  // 13800
            {"attack of type 3", 1, 8, 16256, {{3, 0x469C3FFC}}, 0x469C3FFC, 5, {}},  // 20000
            {"decay of type 3", 1, 9, 16256, {{4, 0x472027FC}}, 0x472027FC, 5, {}},  // 41000
            {"release of type 3", 1, 10, 8128, {{5, 0x4495FA23}}, 0x4495FA23, 5, {}},  // 1199.82
            {"release of type 0 at 0", 0, 10, 0, {{5, 0x00000000}}, 0x00000000, 5, {}},  // 0
            {"sustain level", 0, 11, 16256, {{6, 0x3F7FFFFF}}, 0x3F7FFFFF, 4, {}},  // 1
            {"attack slope at 0", 0, 12, 0, {{7, 0x3F800000}}, 0x3F800000, 4, {}},  // 1
            {"attack slope at the top", 0, 12, 16256, {{7, 0x411FFFFF}}, 0x411FFFFF, 4, {}},  // 10
            {"attack slope in between", 0, 12, 4000, {{7, 0x401D7AF5}}, 0x401D7AF5, 4, {}},  // 2.46063
            {"pre decay level of type 0", 0, 13, 4000, {{8, 0x3E7BF7EF}}, 0x3E7BF7EF, 4, {}},  // 0.246063
            {"pre decay level of type 2", 2, 13, 0, {{8, 0xBF800000}}, 0xBF800000, 4, {}},  // -1
            {"pre decay time of type 0", 0, 14, 8128, {{9, 0x4449EB9E}}, 0x4449EB9E, 5, {}},  // 807.682
            {"pre decay time of type 2", 2, 14, 16256, {{9, 0x3F7FFFFE}}, 0x3F7FFFFE, 4, {}},  // 1
            {"invert", 0, 15, 1, {{10, 0x00000001}}, 0x3F800000, 9, {}},  // 1
            {"release slope", 0, 16, 8128, {{11, 0x409FFFFF}}, 0x409FFFFF, 4, {}},  // 5
            {"release slope of version 1", 3, 16, 8128, {{11, 0x409FFFFF}}, 0x409FFFFF, 4, {}},  // 5
            {"delay time", 0, 17, 16256, {{12, 0x44BB7FFC}}, 0x44BB7FFC, 5, {}},  // 1500
            {"delay time of version 1", 3, 17, 8128, {{12, 0x42AF953C}}, 0x42AF953C, 5, {}},  // 87.7915
            {"no sustain", 0, 18, 1, {{13, 0x00000001}}, 0x3F800000, 14, {}},  // 1
            {"decay slope of version 1", 3, 19, 16256, {{14, 0x411FFFFF}}, 0x411FFFFF, 4, {}},  // 10
            {"parameter 4 reaches no word", 0, 4, 5, {}, kUntouchedDisplay, kUntouchedUnit, {}},
            {"parameter 7 reaches no word", 0, 7, 5, {}, kUntouchedDisplay, kUntouchedUnit, {}},
            {"parameter 20 reaches no word", 0, 20, 5, {}, kUntouchedDisplay, kUntouchedUnit, {}},
    });
}

// The whole record and one change give different words here; the DSP may rely on both.
TEST(EnvelopeConversionsTest, WhereTheTwoPathsDiffer)
{
    // Version 1: the record repeats the attack slope and sends no delay; changes apply no version rule.
    const std::vector<WordValue> record = {{3, 0}, {12, 0}, {16, 8128}, {17, 8128}, {19, 16256}};
    // Attack slope 0 is raised to 1.0, and version 1 repeats it in words 11 and 14. The stored
    // release slope, delay and decay slope are non-zero, so the checks below would notice if they
    // were used.
    GuardedBlock old = ConvertRecord(KIND_ENVELOPE, kEnvelopeBytes, kRecordWords, 1, record);
    EXPECT_EQ(old.View().Word(11), old.View().Word(7));
    EXPECT_EQ(old.View().Word(12), 0u);
    EXPECT_EQ(old.View().Word(14), old.View().Word(11));
    // The arguments are the value and then the parameter index: 8128 goes to parameter 16, the
    // release slope.
    ConvertParameter(KIND_ENVELOPE, 8128, 16, old.View());
    ConvertParameter(KIND_ENVELOPE, 8128, 17, old.View());
    EXPECT_EQ(old.View().Word(11), 0x409FFFFFu);  // 5.0
    EXPECT_EQ(old.View().Word(12), 0x42AF953Cu);  // 87.79 ms
    // The decay slope was copied while the record was converted and is not linked to word 11, so
    // changing the release slope to 5.0 leaves it at 1.0.
    EXPECT_EQ(old.View().Word(14), 0x3F800000u);  // still the repeated slope

    // A change of type leaves the scaled times; the record scales them by the new type.
    GuardedBlock typed = ConvertRecord(KIND_ENVELOPE, kEnvelopeBytes, kRecordWords, 4, {{3, 0}, {8, 16256}});
    // Value 3 for parameter 3 selects type 3. This writes word 2 and leaves the attack time alone.
    ConvertParameter(KIND_ENVELOPE, 3, 3, typed.View());
    EXPECT_EQ(typed.View().Word(3), 0x46579FFBu);  // 13800 ms of type 0
    // The same stored attack of 16256 converted with type 3 from the start gives 20000 ms, so
    // after a type change the block differs from a freshly converted record until the times are
    // sent again.
    EXPECT_EQ(ConvertRecord(KIND_ENVELOPE, kEnvelopeBytes, kRecordWords, 4, {{3, 3}, {8, 16256}}).View().Word(3),
              0x469C3FFCu);  // 20000 ms of type 3
    // Sending the attack again picks up type 3 from the block and closes the gap, which shows that
    // the earlier type change was kept there.
    ConvertParameter(KIND_ENVELOPE, 16256, 8, typed.View());
    EXPECT_EQ(typed.View().Word(3), 0x469C3FFCu);

    // The 2-D time scale is limited only by a change: 0 stays 0 in the record, 0.001 after a change.
    for (ModuleKind kind : {KIND_ENV2D, KIND_JOYMIXER}) {
        // Sets the time scale explicitly to 0, the value at which the two paths give different
        // words.
        GuardedBlock env = ConvertRecord(kind, kEnv2DBytes, kRecordWords, 1, {{9, 0}});
        EXPECT_EQ(env.View().Word(3), 0u) << kind;
        // Sends the very value the record already held, so the step from 0 to 0.001 comes from the
        // limit in the change path and not from new input.
        ConvertParameter(kind, 0, 9, env.View());
        EXPECT_EQ(env.View().Word(3), 0x3A83126Fu) << kind;
    }
}

// Word 2 packs several fields. The repeat count keeps its low byte and starts at bit 20, so 511
// becomes 0xFF there and 3 becomes 0x00300000. The loop mode is not stored as its number but
// spread over two bit groups: mode 7 gives 0x00030100 and mode 8 gives 0x00040100.
TEST(Env2DConversionsTest, WholeRecords)
{
    // Point coordinates are centred on 8128, which gives exactly 0, and the ends give just under
    // 0.5 either way; 4064 gives about -0.25. The last case sets record words 25 and 26 to 3 and
    // 0, yet bit 15 stays set and bits 13 and 14 stay clear in word 2, as in the other cases.
    ExpectRecordCases(KIND_ENV2D, kEnv2DBytes, kRecordWords, {
            {"loop mode 2, repeat takes the low byte", 1,
             {{7, 2}, {8, 511}, {9, 8128}, {10, 8128}, {11, 0}, {12, 16256}, {13, 4064}, {14, 8128}, {15, 12192},
              {16, 100}, {17, 8128}, {18, 16000}, {19, 8128}, {20, 16256}, {21, 8128}, {22, 0}, {23, 4000},
              {24, 12000}},
             {{2, 0xEFF180C1}, {3, 0x3F7FFFFC}, {4, 0x00000000}, {5, 0xBEFFFFFF}, {6, 0x3EFFFFFF}, {7, 0xBE7FFFFF},
              {8, 0x00000000}, {9, 0x3E7FFFFF}, {10, 0xBEFCD9B3}, {11, 0x00000000}, {12, 0x3EF7EFDF}, {13, 0x00000000},
              {14, 0x46547FFB}, {15, 0x4446FE77}, {16, 0x00000000}, {17, 0x43403447}, {18, 0x4543FEAA}}},
            {"loop mode 9 sets the reset fields, time scale 0 is not limited", 1,
             {{7, 9}, {8, 3}, {9, 0}, {10, 8128}, {11, 0}, {12, 16256}, {13, 4064}, {14, 8128}, {15, 12192}, {16, 100},
              {17, 8128}, {18, 16000}, {19, 8128}, {20, 16256}, {21, 8128}, {22, 0}, {23, 4000}, {24, 12000}},
             {{2, 0xE03080C0}, {3, 0x00000000}, {4, 0x00000000}, {5, 0xBEFFFFFF}, {6, 0x3EFFFFFF}, {7, 0xBE7FFFFF},
              {8, 0x00000000}, {9, 0x3E7FFFFF}, {10, 0xBEFCD9B3}, {11, 0x00000000}, {12, 0x3EF7EFDF}, {13, 0x00000000},
              {14, 0x46547FFB}, {15, 0x4446FE77}, {16, 0x00000000}, {17, 0x43403447}, {18, 0x4543FEAA}}},
            {"loop mode 7, time scale at the top", 1,
             {{7, 7}, {8, 0}, {9, 16256}, {10, 8128}, {11, 0}, {12, 16256}, {13, 4064}, {14, 8128}, {15, 12192},
              {16, 100}, {17, 8128}, {18, 16000}, {19, 8128}, {20, 16256}, {21, 8128}, {22, 0}, {23, 4000},
              {24, 12000}},
             {{2, 0xE0038100}, {3, 0x4188AFFD}, {4, 0x00000000}, {5, 0xBEFFFFFF}, {6, 0x3EFFFFFF}, {7, 0xBE7FFFFF},
              {8, 0x00000000}, {9, 0x3E7FFFFF}, {10, 0xBEFCD9B3}, {11, 0x00000000}, {12, 0x3EF7EFDF}, {13, 0x00000000},
              {14, 0x46547FFB}, {15, 0x4446FE77}, {16, 0x00000000}, {17, 0x43403447}, {18, 0x4543FEAA}}},
            {"stick and envelope words of the joystick mixer are ignored", 1,
             {{7, 8}, {8, 7}, {9, 4000}, {10, 8128}, {11, 0}, {12, 16256}, {13, 4064}, {14, 8128}, {15, 12192},
              {16, 100}, {17, 8128}, {18, 16000}, {19, 8128}, {20, 16256}, {21, 8128}, {22, 0}, {23, 4000}, {24, 12000},
              {25, 3}, {26, 0}},
             {{2, 0xE0748100}, {3, 0x3E7743DC}, {4, 0x00000000}, {5, 0xBEFFFFFF}, {6, 0x3EFFFFFF}, {7, 0xBE7FFFFF},
              {8, 0x00000000}, {9, 0x3E7FFFFF}, {10, 0xBEFCD9B3}, {11, 0x00000000}, {12, 0x3EF7EFDF}, {13, 0x00000000},
              {14, 0x46547FFB}, {15, 0x4446FE77}, {16, 0x00000000}, {17, 0x43403447}, {18, 0x4543FEAA}}},
    });
}

// Loop mode and repeat changes replace their own bits of word 2 and must keep the rest, or
// changing one would reset the other.
TEST(Env2DConversionsTest, OneParameter)
{
    // One base is enough, as these cases vary neither version nor type. Its repeat of 511 fills
    // all eight repeat bits, so a loop mode change that damaged them would show.
    const std::vector<BaseRecord> bases = {
        {1, {{7, 2}, {8, 511}, {9, 8128}, {10, 8128}, {11, 0}, {12, 16256}, {13, 4064}, {14, 8128}, {15, 12192},
             {16, 100}, {17, 8128}, {18, 16000}, {19, 8128}, {20, 16256}, {21, 8128}, {22, 0}, {23, 4000},
             {24, 12000}}},
    };
    // Repeat 291 is 0x123, so 0x23 is what reaches word 2, giving 0xE23180C1. Changes to word 2
    // set the unit but leave the shown value untouched, whereas an index that reaches no word
    // leaves both untouched. Time scales of 0 and -50 both end at the lower limit of 0.001.
    ExpectParameterCases(KIND_ENV2D, kEnv2DBytes, kRecordWords, bases, {
            {"loop mode 8", 0, 7, 8, {{2, 0xEFF48100}}, kUntouchedDisplay, 14, {}},
            {"loop mode 9 resets the fields", 0, 7, 9, {{2, 0xEFF080C0}}, kUntouchedDisplay, 14, {}},
            {"loop mode 3", 0, 7, 3, {{2, 0xEFF180C2}}, kUntouchedDisplay, 14, {}},
            {"repeat", 0, 8, 291, {{2, 0xE23180C1}}, kUntouchedDisplay, 14, {}},
            {"time scale 0 is limited", 0, 9, 0, {{3, 0x3A83126F}}, 0x3A83126F, 14, {}},  // 0.001
            {"time scale 8128", 0, 9, 8128, {{3, 0x3F7FFFFC}}, 0x3F7FFFFC, 14, {}},  // 1
            {"time scale at the top", 0, 9, 16256, {{3, 0x4188AFFD}}, 0x4188AFFD, 14, {}},  // 17.0859
            {"time scale below 0 is limited", 0, 9, -50, {{3, 0x3A83126F}}, 0x3A83126F, 14, {}},  // 0.001
            {"point1 X at the bottom", 0, 10, 0, {{4, 0xBEFFFFFF}}, 0xBEFFFFFF, 14, {}},  // -0.5
            {"point1 Y in the middle", 0, 11, 8128, {{5, 0x00000000}}, 0x00000000, 14, {}},  // 0
            {"point5 Y at the top", 0, 19, 16256, {{13, 0x3EFFFFFF}}, 0x3EFFFFFF, 14, {}},  // 0.5
            {"time 1 at 8128", 0, 20, 8128, {{14, 0x4446FE77}}, 0x4446FE77, 5, {}},  // 795.976
            {"time 5 at the top", 0, 24, 16256, {{18, 0x46547FFB}}, 0x46547FFB, 5, {}},  // 13600
            {"stick on is not a parameter of its own", 0, 25, 3, {}, kUntouchedDisplay, kUntouchedUnit, {}},
            {"env2d on is not a parameter of its own", 0, 26, 1, {}, kUntouchedDisplay, kUntouchedUnit, {}},
            {"parameter 6 reaches no word", 0, 6, 1, {}, kUntouchedDisplay, kUntouchedUnit, {}},
    });
}

// The mixer fills two more fields of word 2: record word 25 keeps two bits, placed at bits 13 and
// 14, and record word 26 keeps one, placed at bit 15. Values are cut by masking, not clamped, so 5
// becomes 1 and 3 becomes 1.
TEST(JoyMixerConversionsTest, WholeRecords)
{
    // In the second case stick value 2 gives 0x4000 and the envelope bit 0x8000, which together
    // make the 0xC000 in 0xE002C0C2. Words 3 to 18 match what the two-dimensional envelope gives
    // for the same stored values.
    ExpectRecordCases(KIND_JOYMIXER, kEnv2DBytes, kRecordWords, {
            {"loop mode 7, stick on 5 keeps 1", 1,
             {{7, 7}, {8, 3}, {9, 8128}, {10, 8128}, {11, 0}, {12, 16256}, {13, 4064}, {14, 8128}, {15, 12192},
              {16, 100}, {17, 8128}, {18, 16000}, {19, 8128}, {20, 16256}, {21, 8128}, {22, 0}, {23, 4000}, {24, 12000},
              {25, 5}, {26, 0}},
             {{2, 0xE0332100}, {3, 0x3F7FFFFC}, {4, 0x00000000}, {5, 0xBEFFFFFF}, {6, 0x3EFFFFFF}, {7, 0xBE7FFFFF},
              {8, 0x00000000}, {9, 0x3E7FFFFF}, {10, 0xBEFCD9B3}, {11, 0x00000000}, {12, 0x3EF7EFDF}, {13, 0x00000000},
              {14, 0x46547FFB}, {15, 0x4446FE77}, {16, 0x00000000}, {17, 0x43403447}, {18, 0x4543FEAA}}},
            {"loop mode 6, envelope on", 1,
             {{7, 6}, {8, 0}, {9, 8128}, {10, 8128}, {11, 0}, {12, 16256}, {13, 4064}, {14, 8128}, {15, 12192},
              {16, 100}, {17, 8128}, {18, 16000}, {19, 8128}, {20, 16256}, {21, 8128}, {22, 0}, {23, 4000}, {24, 12000},
              {25, 2}, {26, 1}},
             {{2, 0xE002C0C2}, {3, 0x3F7FFFFC}, {4, 0x00000000}, {5, 0xBEFFFFFF}, {6, 0x3EFFFFFF}, {7, 0xBE7FFFFF},
              {8, 0x00000000}, {9, 0x3E7FFFFF}, {10, 0xBEFCD9B3}, {11, 0x00000000}, {12, 0x3EF7EFDF}, {13, 0x00000000},
              {14, 0x46547FFB}, {15, 0x4446FE77}, {16, 0x00000000}, {17, 0x43403447}, {18, 0x4543FEAA}}},
            {"loop mode 0, envelope on 3 keeps 1", 1,
             {{7, 0}, {8, 255}, {9, 8128}, {10, 8128}, {11, 0}, {12, 16256}, {13, 4064}, {14, 8128}, {15, 12192},
              {16, 100}, {17, 8128}, {18, 16000}, {19, 8128}, {20, 16256}, {21, 8128}, {22, 0}, {23, 4000}, {24, 12000},
              {25, 0}, {26, 3}},
             {{2, 0xEFF080C0}, {3, 0x3F7FFFFC}, {4, 0x00000000}, {5, 0xBEFFFFFF}, {6, 0x3EFFFFFF}, {7, 0xBE7FFFFF},
              {8, 0x00000000}, {9, 0x3E7FFFFF}, {10, 0xBEFCD9B3}, {11, 0x00000000}, {12, 0x3EF7EFDF}, {13, 0x00000000},
              {14, 0x46547FFB}, {15, 0x4446FE77}, {16, 0x00000000}, {17, 0x43403447}, {18, 0x4543FEAA}}},
    });
}

// Parameters 25 and 26 are real parameters here, unlike in the two-dimensional envelope, and the
// first index past the end is 27.
TEST(JoyMixerConversionsTest, OneParameter)
{
    // Stick value 5 is stored as 1, so the block starts with word 2 at 0xE0332100; the expected
    // words below are that value with one field replaced.
    const std::vector<BaseRecord> bases = {
        {1, {{7, 7}, {8, 3}, {9, 8128}, {10, 8128}, {11, 0}, {12, 16256}, {13, 4064}, {14, 8128}, {15, 12192},
             {16, 100}, {17, 8128}, {18, 16000}, {19, 8128}, {20, 16256}, {21, 8128}, {22, 0}, {23, 4000}, {24, 12000},
             {25, 5}, {26, 0}}},
    };
    // Two rows expect word 2 to be reported although its value stays the same: stick 5 masks to
    // the 1 already there, and envelope value 2 masks to 0. The loop mode 1 row keeps repeat 3 and
    // the stick bit while both loop mode groups change, from 0xE0332100 to 0xE03120C0.
    ExpectParameterCases(KIND_JOYMIXER, kEnv2DBytes, kRecordWords, bases, {
            {"stick on 5 keeps 1", 0, 25, 5, {{2, 0xE0332100}}, kUntouchedDisplay, 14, {}},
            {"stick on 2", 0, 25, 2, {{2, 0xE0334100}}, kUntouchedDisplay, 14, {}},
            {"env2d on", 0, 26, 1, {{2, 0xE033A100}}, kUntouchedDisplay, 14, {}},
            {"env2d on 2 keeps 0", 0, 26, 2, {{2, 0xE0332100}}, kUntouchedDisplay, 14, {}},
            {"loop mode 1", 0, 7, 1, {{2, 0xE03120C0}}, kUntouchedDisplay, 14, {}},
            {"time scale 0 is limited", 0, 9, 0, {{3, 0x3A83126F}}, 0x3A83126F, 14, {}},  // 0.001
            {"time 3", 0, 22, 16256, {{16, 0x46547FFB}}, 0x46547FFB, 5, {}},  // 13600
            {"parameter 27 reaches no word", 0, 27, 1, {}, kUntouchedDisplay, kUntouchedUnit, {}},
    });
}

}  // namespace
