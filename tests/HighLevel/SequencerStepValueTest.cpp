// The sequencer controller's step quantisation and the step texts that use it.
#include <gtest/gtest.h>

#include "HighLevel/SequencerMgr.h"
#include "HighLevel/UIParameter/SequenceUIParameters.h"
#include "ParameterModelFixture.h"

using namespace UC;

namespace {

// Checks how a step's bipolar value becomes whole semitones of the sequence's range, and how the
// step parameter shows that result as text. The tests set a range on the slot's sequencer, then
// read back either the quantised number or the parameter's string. That sequencer outlives each
// test, so setup resets its working pattern and current sequence, and teardown puts the default
// range back on each sequence before the base fixture goes.
class SequencerStepValue : public ParameterModelFixture
{
protected:
    void SetUp() override
    {
        ParameterModelFixture::SetUp();
        Manager()->InitSlotParameters(1);
        Manager()->InitAllRanges();
        // The ranges are the "q range" words of the slot's working pattern: the default pattern's 24.
        Sequencer()->ResetWorkingPattern();
        // The slot's sequencer lives for the run: sequence 1 is the current one again, as after a load.
        Sequencer()->ResetAfterLoad();
    }
    void TearDown() override
    {
        for (int sequence = 0; sequence < SequencerMgr::kSequenceCount; ++sequence)
            Sequencer()->SetSequenceRange(sequence, SequencerMgr::kDefaultRange);
        ParameterModelFixture::TearDown();
    }
    static SequencerMgr* Sequencer() { return SequencerMgr::GetSlotInstance(0); }
    // Maps the parameter scale 0 to 16256 onto -1 to 1; 8128 gives exactly 0.
    static float Bipolar(int32_t inValue) { return 2.0f * static_cast<float>(inValue) / 16256.0f - 1.0f; }
};

TEST_F(SequencerStepValue, QuantizeRoundsHalfAwayFromZeroOverTheRange)
{
    const struct
    {
        int32_t range;
        float bipolar;
        // The result is in 48ths: range 24 at 1.0 gives 24 / 48 = 0.5. At range 24, 0.02 is 0.48
        // semitones and rounds to 0, while 0.021 is 0.504 and rounds to 1.
        int32_t semitones;
    } cases[] = {{24, 1.0f, 24},     {24, -1.0f, -24}, {24, 0.0f, 0},    {12, 1.0f, 12},   {1, 0.5f, 1},
                 {1, -0.5f, -1},     {2, 0.25f, 1},    {2, -0.25f, -1},  {24, 0.02f, 0},   {24, 0.021f, 1},
                 {0, 1.0f, 0},       {48, 0.5f, 24}};
    for (const auto& c : cases) {
        Sequencer()->SetSequenceRange(1, c.range);
        EXPECT_EQ(Sequencer()->QuantizeStepValue(1, c.bipolar), static_cast<float>(c.semitones) / 48.0f)
            << c.range << " " << c.bipolar;
    }
    // Only sequence 1 was changed above, so sequence 0 must still have its own range.
    EXPECT_EQ(Sequencer()->GetSequenceRange(0), 24);
    EXPECT_EQ(Sequencer()->QuantizeStepValue(3, 1.0f), 0.0f);
    EXPECT_EQ(Sequencer()->QuantizeStepValue(-1, 1.0f), 0.0f);
    // 8128 is no transposition whatever the range.
    for (int32_t range : {1, 5, 12, 24, 36})
        EXPECT_EQ(Sequencer()->QuantizeStepValue(0, Bipolar(8128)), 0.0f) << range;
}

TEST_F(SequencerStepValue, TheStepTextFollowsTheQuantisationOfTheCurrentSequence)
{
    UIParameter* step = Parameter(1, 72, 21);
    ASSERT_NE(dynamic_cast<SeqStepUIParameter*>(step), nullptr);
    ASSERT_NE(Program(1).GetModuleWordPtr(55, 18), nullptr);
    // With this word at 1 the text is in semitones; at 0, as at the end of the test, the same step
    // reads as a plain number.
    Program(1).SetModuleWord(55, 18, 1);
    const struct
    {
        int32_t range;
        int16_t value;
        const char* text;
    } cases[] = {{24, 16256, "+24"}, {24, 8128, "0"}, {24, 0, "-24"}, {24, 8470, "+1"}, {24, 7786, "-1"},
                 {12, 16256, "+12"}, {12, 0, "-12"},  {12, 8470, "+1"}, {7, 16256, "+7"},  {1, 0, "-1"}};
    for (const auto& c : cases) {
        Sequencer()->SetSequenceRange(0, c.range);
        step->SetValue(c.value, 0, 0, false);
        EXPECT_STREQ(step->GetValueText(false), c.text) << c.range << " " << c.value;
    }
    Program(1).SetModuleWord(55, 18, 0);
    step->SetValue(16256, 0, 0, false);
    EXPECT_STREQ(step->GetValueText(false), "1.00");
}

}  // namespace
