// The filter's block: controls, mixing record, model constants and the shown frequency and resonance.
#include <gtest/gtest.h>

#include "ConversionCaseTable.h"
#include "ConversionTestKit.h"
#include "Generated/KALVEX/ModulesConf.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/FilterConversions.h"

using namespace UC;
using namespace UC::ParametersHelpers;
using namespace ConversionCaseTable;
using ConversionTestKit::ConvertParameter;
using ConversionTestKit::GuardedBlock;

namespace {

// That is 28 words of 4 bytes, indexes 0 to 27, so the mixing record index is the last word of the
// block.
constexpr int32_t kFilterBytes = 112;
// Counted in 16-bit words. Parameters 13 and 17 still lie inside a record of this length, so their
// rows test an index without a conversion, not one past the end.
constexpr int32_t kRecordWords = 20;

// Word 27 holds the index of the mixing record; word 9 is never written by a whole record.
TEST(FilterConversionsTest, WholeRecords)
{
    // Fatal on purpose: without a conversion for the kind, the rows below have nothing to check.
    ASSERT_TRUE(HasConversion(KIND_FILTER));
    // Each row gives record words as index and raw value, then block words as index and bit
    // pattern. Record word 5 goes to block word 2, and record words 7 to 12 go to block words 3 to
    // 8. Raw controls run from 0 to 16256 and scale to just under 1, so 8128 gives 0x3EFFFFFF, a
    // shade below 0.5. Block word 5 runs from 0.9 to 1.1 instead: 12000 gives 0.9 + 0.2 * 12000 /
    // 16256, about 1.0476 or 0x3F8618FE. Record words left out of a row count as 0, hence
    // 0x3F666666 there.
    ExpectRecordCases(KIND_FILTER, kFilterBytes, kRecordWords, {
        {"model 0, type 2 chooses R2", 1,
         {{5, 0}, {7, 8128}, {8, 16256}, {9, 16256}, {10, 0}, {11, 2}, {12, 0}},
         {{2, 0x00000000}, {3, 0x3EFFFFFF}, {4, 0x3F7FFFFF}, {5, 0x3F8CCCCC}, {6, 0x00000000}, {7, 0x00000002},
          {8, 0x00000000}, {27, 0x00000002}}},
        {"model 3 forces type 1 and R1", 1,
         {{5, 3}, {7, 16256}, {8, 0}, {9, 0}, {10, 8128}, {11, 5}, {12, 2}},
         {{2, 0x00000003}, {3, 0x3F7FFFFF}, {4, 0x00000000}, {5, 0x3F666666}, {6, 0x3EFFFFFF}, {7, 0x00000001},
          {8, 0x00000002}, {27, 0x00000001}}},
        {"model 2, type 1, subtype 1 chooses R5", 1,
         {{5, 2}, {7, 100}, {8, 200}, {9, 8128}, {10, 300}, {11, 1}, {12, 1}},
         {{2, 0x00000002}, {3, 0x3BC99326}, {4, 0x3C499326}, {5, 0x3F7FFFFF}, {6, 0x3C972E5C}, {7, 0x00000001},
          {8, 0x00000001}, {27, 0x00000005}}},
        {"model 2, type 0, subtype 3 chooses R1", 1,
         {{5, 2}, {11, 0}, {12, 3}},
         {{2, 0x00000002}, {3, 0x00000000}, {4, 0x00000000}, {5, 0x3F666666}, {6, 0x00000000}, {7, 0x00000000},
          {8, 0x00000003}, {27, 0x00000001}}},
        {"model 2, type 2, subtype 0 chooses R4", 1,
         {{5, 2}, {11, 2}, {12, 0}},
         {{2, 0x00000002}, {3, 0x00000000}, {4, 0x00000000}, {5, 0x3F666666}, {6, 0x00000000}, {7, 0x00000002},
          {8, 0x00000000}, {27, 0x00000004}}},
        {"model 2, type 0, subtype 0 chooses R0", 1,
         {{5, 2}, {11, 0}, {12, 0}},
         {{2, 0x00000002}, {3, 0x00000000}, {4, 0x00000000}, {5, 0x3F666666}, {6, 0x00000000}, {7, 0x00000000},
          {8, 0x00000000}, {27, 0x00000000}}},
        {"model 1 sets word 25, type 9 keeps word 27", 1,
         {{5, 1}, {9, 12000}, {11, 9}},
         {{2, 0x00000001}, {3, 0x00000000}, {4, 0x00000000}, {5, 0x3F8618FE}, {6, 0x00000000}, {7, 0x00000009},
          {8, 0x00000000}, {25, 0x3E4CCCCD}}},
        {"model 1, type 7 chooses R0", 1,
         {{5, 1}, {11, 7}},
         {{2, 0x00000001}, {3, 0x00000000}, {4, 0x00000000}, {5, 0x3F666666}, {6, 0x00000000}, {7, 0x00000007},
          {8, 0x00000000}, {25, 0x3E4CCCCD}, {27, 0x00000000}}},
        {"model 7, type 4 sets word 25", 1,
         {{5, 7}, {7, 4000}, {11, 4}},
         {{2, 0x00000007}, {3, 0x3E7BF7EF}, {4, 0x00000000}, {5, 0x3F666666}, {6, 0x00000000}, {7, 0x00000004},
          {8, 0x00000000}, {25, 0x3DCCCCCD}, {27, 0x00000004}}},
        {"model 7, type 6 keeps word 25", 1,
         {{5, 7}, {11, 6}},
         {{2, 0x00000007}, {3, 0x00000000}, {4, 0x00000000}, {5, 0x3F666666}, {6, 0x00000000}, {7, 0x00000006},
          {8, 0x00000000}, {27, 0x00000006}}},
        {"model 9, type -1 keeps words 25 and 27", 1,
         {{5, 9}, {11, -1}, {12, 4}},
         {{2, 0x00000009}, {3, 0x00000000}, {4, 0x00000000}, {5, 0x3F666666}, {6, 0x00000000}, {7, 0xFFFFFFFF},
          {8, 0x00000004}}},
    });
}

TEST(FilterConversionsTest, OneParameter)
{
    // Cases refer to these bases by position, so add new ones at the end or the numbers below will
    // shift. Bases 9 to 12 share model 7 and differ in type, since that model shows a frequency
    // for types 1, 4 and 6 but none for type 3.
    const std::vector<BaseRecord> bases = {
        {1, {{5, 0}, {7, 8128}, {8, 8128}, {9, 8128}, {10, 8128}, {11, 0}, {12, 0}}},  // 0
        {1, {{5, 0}, {7, 8128}, {8, 8128}, {11, 1}}},  // 1
        {1, {{5, 0}, {7, 8128}, {8, 8128}, {11, 5}}},  // 2
        {1, {{5, 1}, {7, 12000}, {8, 8128}, {11, 0}}},  // 3
        {1, {{5, 1}, {7, 12000}, {8, 8128}, {11, 3}}},  // 4
        {1, {{5, 2}, {7, 16256}, {8, 8128}, {11, 0}, {12, 0}}},  // 5
        {1, {{5, 2}, {7, 16256}, {8, 8128}, {11, 1}, {12, 0}}},  // 6
        {1, {{5, 2}, {7, 16256}, {8, 8128}, {11, 1}, {12, 1}}},  // 7
        {1, {{5, 3}, {7, 8128}, {8, 8128}, {11, 1}}},  // 8
        {1, {{5, 7}, {7, 16256}, {8, 8128}, {11, 1}}},  // 9
        {1, {{5, 7}, {7, 0}, {8, 8128}, {11, 4}}},  // 10
        {1, {{5, 7}, {7, 8128}, {8, 8128}, {11, 6}}},  // 11
        {1, {{5, 7}, {7, 8128}, {8, 8128}, {11, 3}}},  // 12
        {1, {{5, 5}, {7, 8128}, {8, 8128}, {11, 0}}},  // 13
        {1, {{5, 2}, {7, 8128}, {8, 8128}, {11, 0}, {12, 1}}},  // 14
    };
    // After the name come the base, parameter index and raw value, then the reported words, the
    // bits of the shown figure, its unit code, and the words that change in the block unreported.
    // With base 14, setting type 1 reports word 7 alone, yet the stored subtype 1 turns word 27
    // into 5. A reported word need not be new: model 4 reports word 25 as 0xEEEEEEEE, the fill
    // pattern, because neither base 0 nor model 4 writes it.
    const std::vector<ParameterCase> cases = {
        {"model 1 sets word 25", 0, 5, 1, {{2, 0x00000001}, {25, 0x3E4CCCCD}}, 0x3F800000, 8, {}},  // 1
        {"model 4 keeps word 25", 0, 5, 4, {{2, 0x00000004}, {25, 0xEEEEEEEE}}, 0x40800000, 8, {}},  // 4
        {"model 7 with type 0 sets word 25", 0, 5, 7, {{2, 0x00000007}, {25, 0x3DCCCCCD}}, 0x40E00000, 8, {}},  // 7
        {"frequency of model 0", 0, 7, 8128, {{3, 0x3EFFFFFF}}, 0x43631994, 15, {}},  // 227.1
        {"frequency of model 1 at the top", 3, 7, 16256, {{3, 0x3F7FFFFF}}, 0x46855BFB, 15, {}},  // 17070
        {"frequency of model 2", 5, 7, 12000, {{3, 0x3F3CF9F3}}, 0x45BB97A9, 15, {}},  // 6002.96
        {"frequency of model 3", 8, 7, 4000, {{3, 0x3E7BF7EF}}, 0x430474E8, 15, {}},  // 132.457
        {"frequency of model 7, type 1", 9, 7, 16256, {{3, 0x3F7FFFFF}}, 0x46B413FB, 15, {}},  // 23050
        {"frequency of model 7, type 4 at 0", 10, 7, 0, {{3, 0x00000000}}, 0x40A006EF, 15, {}},  // 5.00085
        {"frequency of model 7, type 4 at 8128", 10, 7, 8128, {{3, 0x3EFFFFFF}}, 0x415FB920, 15, {}},  // 13.9827
        {"frequency of model 7, type 6", 11, 7, 10000, {{3, 0x3F1D7AF5}}, 0x44C3B446, 15, {}},  // 1565.63
        {"frequency of model 7, type 3 shows nothing", 12, 7, 10000, {{3, 0x3F1D7AF5}}, kUntouchedDisplay, 15, {}},
        {"frequency of model 5", 13, 7, 16256, {{3, 0x3F7FFFFF}}, 0x46855BFB, 15, {}},  // 17070
        {"resonance of model 0, type 0", 0, 8, 16256,
         {{4, 0x3F7FFFFF}},
         0x40399999, 4, {{9, 0x3F000000}, {25, 0x3C23D70A}}},  // 2.9
        {"resonance of model 0, type 1", 1, 8, 16256,
         {{4, 0x3F7FFFFF}},
         0x40533332, 4, {{9, 0x3F000000}, {25, 0x3C23D70A}}},  // 3.3
        {"resonance of model 0, type 5", 2, 8, 16256,
         {{4, 0x3F7FFFFF}},
         0x404CCCCC, 4, {{9, 0x3F000000}, {25, 0x3C23D70A}}},  // 3.2
        {"resonance of model 1, type 0", 3, 8, 8128,
         {{4, 0x3EFFFFFF}},
         0x3F266665, 4, {{9, 0x3FD9999A}, {25, 0x3CA3D70A}}},  // 0.65
        {"resonance of model 1, type 3", 4, 8, 8128,
         {{4, 0x3EFFFFFF}},
         0x3F8CCCCC, 4, {{9, 0x3FD9999A}, {25, 0x3CA3D70A}}},  // 1.1
        {"resonance of model 2, type 0", 5, 8, 16256,
         {{4, 0x3F7FFFFF}},
         0x3FE66665, 4, {{9, 0x3FCCCCCD}, {25, 0x3D23D70A}}},  // 1.8
        {"resonance of model 2, type 1, subtype 0", 6, 8, 16256,
         {{4, 0x3F7FFFFF}},
         0x3F7FFFFF, 4, {{9, 0x3FCCCCCD}, {25, 0x3D23D70A}}},  // 1
        {"resonance of model 2, type 1, subtype 1 shows nothing", 7, 8, 16256,
         {{4, 0x3F7FFFFF}},
         kUntouchedDisplay, 4, {{9, 0x3FCCCCCD}}},
        {"resonance of model 3", 8, 8, 4000,
         {{4, 0x3E7BF7EF}},
         0x3F36AD5A, 4, {{9, 0x3F4CCCCD}, {25, 0xBE4CCCCD}}},  // 0.713583
        {"resonance of model 7, type 1", 9, 8, 16256, {{4, 0x3F7FFFFF}}, 0x3FFFFFFF, 4, {{9, 0x3F000000}}},  // 2
        {"resonance of model 7, type 3 shows a fixed figure", 12, 8, 16256,
         {{4, 0x3F7FFFFF}},
         0x3C23D70A, 4, {{9, 0x3F000000}}},  // 0.01
        {"resonance of model 5 shows 0", 13, 8, 16256,
         {{4, 0x3F7FFFFF}},
         0x00000000, 4, {{9, 0x3F800000}, {25, 0x3C23D70A}}},  // 0
        {"fine tune at the bottom", 0, 9, 0, {{5, 0x3F666666}}, 0xBF800000, 20, {}},  // -1
        {"fine tune at the top", 0, 9, 16256, {{5, 0x3F8CCCCC}}, 0x3F7FFFFE, 20, {}},  // 1
        {"notch of model 0", 0, 10, 8128, {{6, 0x3EFFFFFF}}, 0x43631994, 15, {}},  // 227.1
        {"notch of model 2 at the top", 5, 10, 16256, {{6, 0x3F7FFFFF}}, 0x462F8C00, 15, {}},  // 11235
        {"notch of model 7, type 4", 10, 10, 0, {{6, 0x00000000}}, 0x40D00903, 15, {}},  // 6.5011
        {"notch of model 7, type 3 shows nothing", 12, 10, 4000, {{6, 0x3E7BF7EF}}, kUntouchedDisplay, 15, {}},
        {"type of model 0", 0, 11, 3, {{7, 0x00000003}}, 0x40400000, 8, {{27, 0x00000003}}},  // 3
        {"type 7 of model 0 chooses R0", 2, 11, 7, {{7, 0x00000007}}, 0x40E00000, 8, {{27, 0x00000000}}},  // 7
        {"type 9 of model 0 keeps the record", 2, 11, 9, {{7, 0x00000009}}, 0x41100000, 8, {}},  // 9
        {"type of model 3 is forced to 1", 8, 11, 5, {{7, 0x00000001}}, 0x3F800000, 8, {}},  // 1
        {"type of model 2 changes the record unreported", 14, 11, 1,
         {{7, 0x00000001}},
         0x3F800000, 8, {{27, 0x00000005}}},  // 1
        {"subtype of model 2, type 1", 6, 12, 1,
         {{8, 0x00000001}, {7, 0x00000001}},
         0x3F800000, 8, {{27, 0x00000005}}},  // 1
        {"subtype of model 2, type 0", 5, 12, 2,
         {{8, 0x00000002}, {7, 0x00000000}},
         0x40000000, 8, {{27, 0x00000001}}},  // 2
        {"subtype of model 3 forces type 1", 8, 12, 4, {{8, 0x00000004}, {7, 0x00000001}}, 0x40800000, 8, {}},  // 4
        {"parameter 6 reaches no word", 0, 6, 5, {}, kUntouchedDisplay, kUntouchedUnit, {}},
        {"parameter 13 reaches no word", 0, 13, 5, {}, kUntouchedDisplay, kUntouchedUnit, {}},
        {"parameter 17 reaches no word", 0, 17, 5, {}, kUntouchedDisplay, kUntouchedUnit, {}},
        {"the module type has no change of its own", 0, 3, 5, {}, kUntouchedDisplay, kUntouchedUnit, {}},
    };
    ExpectParameterCases(KIND_FILTER, kFilterBytes, kRecordWords, bases, cases);
}

// The whole record and one change give different blocks here; the DSP may rely on both.
TEST(FilterConversionsTest, WhereTheTwoPathsDiffer)
{
    // Words 9 and 25 take their model values only when a resonance display value is computed.
    GuardedBlock block = ConvertRecord(KIND_FILTER, kFilterBytes, kRecordWords, 1, {{5, 0}, {8, 8128}});
    EXPECT_EQ(block.View().Word(9), kFillWord);
    EXPECT_EQ(block.View().Word(25), kFillWord);
    // The raw value equals the one in the record, so word 4 stays as it was; what changes comes
    // from computing the shown resonance.
    const ParameterToDspResult resonance = ConvertParameter(KIND_FILTER, 8128, 8, block.View());
    // The count covers word 4 alone. The two model values reach the block without appearing in the
    // result, so a caller that forwards just the reported words does not forward them.
    EXPECT_EQ(resonance.Count(), 1);
    // For model 0 the values are 0.5 here and 0.01 in word 25; model 1 has 1.7 and 0.02.
    EXPECT_EQ(block.View().Word(9), 0x3F000000u);
    EXPECT_EQ(block.View().Word(25), 0x3C23D70Au);

    // A change to model 3 keeps the stored type and its record; the whole record forces type 1 and R1.
    GuardedBlock typed = ConvertRecord(KIND_FILTER, kFilterBytes, kRecordWords, 1, {{5, 0}, {11, 5}});
    // The block is the evidence here, so the result is dropped. Model 3's type rule waits until
    // the type or subtype itself is changed, as the rows for base 8 show.
    ConvertParameter(KIND_FILTER, 3, 5, typed.View());
    EXPECT_EQ(typed.View().Word(7), 5u);
    EXPECT_EQ(typed.View().Word(27), 5u);
    // A separate block, because typed must keep its state for the fine-tune check below.
    GuardedBlock model3 = ConvertRecord(KIND_FILTER, kFilterBytes, kRecordWords, 1, {{5, 3}, {11, 5}});
    EXPECT_EQ(model3.View().Word(7), 1u);
    EXPECT_EQ(model3.View().Word(27), 1u);

    // The fine-tune word of both paths agrees; only the change shows a value.
    GuardedBlock fine = ConvertRecord(KIND_FILTER, kFilterBytes, kRecordWords, 1, {{9, 16256}});
    // The typed block is at model 3 by now and the other record leaves the model at 0, so the
    // match also shows that this word does not depend on the model. Both hold 0x3F8CCCCC, about
    // 1.1.
    EXPECT_EQ(ConvertParameter(KIND_FILTER, 16256, 9, typed.View()).mWords[0], fine.View().Word(5));
}

// A name does not imply a conversion: parameter 3 has a name but no change of its own, while 6 and
// 13 have neither.
TEST(FilterConversionsTest, ParameterNames)
{
    EXPECT_STREQ(ModulesConf::GetParameterName(KIND_FILTER, 3), "synth type");
    EXPECT_STREQ(ModulesConf::GetParameterName(KIND_FILTER, 10), "notch freq");
    EXPECT_STREQ(ModulesConf::GetParameterName(KIND_FILTER, 12), "subtype");
    // A gap in the numbering gives a null pointer, not an empty string, so callers must test the
    // result before using it as text.
    EXPECT_EQ(ModulesConf::GetParameterName(KIND_FILTER, 6), nullptr);
    EXPECT_EQ(ModulesConf::GetParameterName(KIND_FILTER, 13), nullptr);
}

}  // namespace
