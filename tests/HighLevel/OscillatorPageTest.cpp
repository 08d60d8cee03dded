// The module page pattern on the oscillator page: rebinding one page to another oscillator, the
// enable rule over shape and PWM with the down moves it rewires, changes reaching only the shown
// module, another current slot, a slot whose program lacks the module, and parameters destroyed.
#include <gtest/gtest.h>

#include "HighLevel/CKalvexOscillator.h"
#include "HighLevel/ConnectionDialog.h"
#include "LowLevel/CLabel.h"
#include "tests/HighLevel/ModulePageFixture.h"

namespace UC {
namespace {

using ModulePageTest::Bound;
using ModulePageTest::ModulePageFixture;
using O = CKalvexOscillator;

// Follows one oscillator page as it is bound to different modules, slots and parameter objects,
// and checks that it hears just the module shown. Open leaves the old module's listener lists,
// joins the new ones and reads shape and PWM into mShape and mPwm. Those two values decide which
// controls are enabled and where a down move lands. Later changes arrive through the listeners and
// act without another Open, until UnbindParameters ends the binding.
class OscillatorPageTest : public ModulePageFixture
{
protected:
    void SetUp() override
    {
        ModulePageFixture::SetUp();
        // Oscillators 3 and 7 are loaded and 5 is not, which the test of a missing module relies
        // on.
        LoadModules({22, 3, 7});
    }
};

TEST_F(OscillatorPageTest, RebindingToOscillatorSevenShowsItsValuesTitleAndPorts)
{
    CKalvexOscillator* page = Open<CKalvexOscillator>(3);
    ASSERT_NE(nullptr, page);
    EXPECT_STREQ("Oscillator 3", page->GetTitleLabel()->GetText());
    ASSERT_EQ(page, Open<CKalvexOscillator>(7)) << "one page edits every oscillator";
    EXPECT_STREQ("Oscillator 7", page->GetTitleLabel()->GetText());
    // The entries follow navigation order, not parameter order. Parameter 12 is the shape and
    // parameter 20 the PWM switch, the two values the enable rule reads.
    const std::vector<Bound> expected = {{1, 7, 7},  {1, 7, 12}, {1, 7, 10}, {1, 7, 9},
                                         {1, 7, 8},  {1, 7, 20}, {1, 7, 22}, {1, 7, 21}};
    EXPECT_EQ(expected, Bindings(*page));
    ASSERT_NE(nullptr, page->GetConnectionDialog());
    EXPECT_EQ(7, page->GetConnectionDialog()->GetModuleId());
}

// One pair of shape and PWM values with the controls and down moves it must give. The first four
// controls are enabled in every row used.
struct RuleCase
{
    int16_t mShape;
    int16_t mPwm;
    std::vector<bool> mEnabled;  // by navigation index
    int32_t mDownFromCoarse;     // -1: handed to the owner
    int32_t mDownFromFine;
    int32_t mDownFromWidth;      // asked only when the width knob is enabled
};

// Shape 1 is the one tested shape that enables the width and PWM controls. With PWM off, down from
// coarse, fine and width lands on the PWM switch; with PWM on, the three moves fan out to the
// switch, the amount and the rate.
TEST_F(OscillatorPageTest, ShapeAndPwmEnableTheControlsAndChooseWhereDownLands)
{
    const RuleCase cases[] = {
        {0, 0, {true, true, true, true, false, false, false, false}, -1, -1, 0},       // SAW
        {0, 1, {true, true, true, true, false, false, false, false}, -1, -1, 0},       // SAW, PWM on
        {1, 0, {true, true, true, true, true, true, false, false}, O::kPwmSwitch, O::kPwmSwitch, O::kPwmSwitch},
        {1, 1, {true, true, true, true, true, true, true, true}, O::kPwmSwitch, O::kPwmAmount, O::kPwmRate},
        {2, 1, {true, true, true, true, false, false, false, false}, -1, -1, 0},       // SINE
        {4, 0, {true, true, true, true, false, false, false, false}, -1, -1, 0},       // WHITE NOISE
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "shape " << c.mShape << " pwm " << c.mPwm);
        // Both values are written before Open, so the page has to read them while binding.
        Change(7, 12, c.mShape);
        Change(7, 20, c.mPwm);
        CKalvexOscillator* page = Open<CKalvexOscillator>(7);
        EXPECT_EQ(c.mShape, page->mShape);
        EXPECT_EQ(c.mPwm, page->mPwm);
        EXPECT_EQ(c.mEnabled, Enabled(*page));
        EXPECT_EQ(c.mDownFromCoarse, MoveFrom(*page, O::kCoarse, kNavDown));
        EXPECT_EQ(c.mDownFromFine, MoveFrom(*page, O::kFine, kNavDown));
        if (c.mEnabled[O::kWidth]) {
            EXPECT_EQ(c.mDownFromWidth, MoveFrom(*page, O::kWidth, kNavDown));
        }
    }
}

TEST_F(OscillatorPageTest, AShapeChangeOfTheShownOscillatorSwitchesTheRuleAndKeepsTheFocus)
{
    CKalvexOscillator* page = Open<CKalvexOscillator>(7);
    // PWM is on from the start, so the shape alone decides whether the PWM amount is enabled.
    Change(7, 20, 1);
    page->SetFocus(O::kFine, true);
    Change(7, 12, 1);
    EXPECT_EQ(O::kFine, page->GetFocus());
    EXPECT_TRUE(Enabled(*page)[O::kPwmAmount]);
    // Shape 0 disables the width and PWM controls although PWM is still 1. The focus can stay
    // because the fine knob is enabled under both shapes.
    Change(7, 12, 0);
    EXPECT_EQ(O::kFine, page->GetFocus());
    EXPECT_FALSE(Enabled(*page)[O::kWidth]);
    EXPECT_FALSE(Enabled(*page)[O::kPwmAmount]);
}

TEST_F(OscillatorPageTest, AChangeOfThePreviouslyShownOscillatorNoLongerFlipsTheRule)
{
    // Opened first so that the page has listeners on oscillator 3 to leave.
    Open<CKalvexOscillator>(3);
    CKalvexOscillator* page = Open<CKalvexOscillator>(7);
    Change(3, 12, 1);
    EXPECT_EQ(0, page->mShape);
    EXPECT_FALSE(Enabled(*page)[O::kWidth]);
    Change(7, 12, 1);
    EXPECT_TRUE(Enabled(*page)[O::kWidth]);
    // The exact count would also expose a page that joined the list twice while rebinding.
    EXPECT_EQ(2u, Parameter(7, 12)->GetListenerCount()) << "the page and its shape field";
    EXPECT_EQ(0u, Parameter(3, 12)->GetListenerCount()) << "neither the page nor the field stays on oscillator 3";
}

TEST_F(OscillatorPageTest, UnbindingLeavesTheListsAndUnbindsEveryControl)
{
    CKalvexOscillator* page = Open<CKalvexOscillator>(7);
    page->UnbindParameters();
    EXPECT_EQ(0u, Parameter(7, 12)->GetListenerCount());
    EXPECT_EQ(0u, Parameter(7, 20)->GetListenerCount());
    // A bound of three times -1 marks a control without a parameter.
    EXPECT_EQ(std::vector<Bound>(8, Bound{-1, -1, -1}), Bindings(*page));
}

TEST_F(OscillatorPageTest, BindingAfterASlotChangeEditsThatSlotsModule)
{
    LoadModules({22, 7}, 2);
    // Slot 2's oscillator gets shape 1 while slot 1's keeps 0, so mShape tells which slot the page
    // read.
    Change(7, 12, 1, 2);
    CPresetManager::sCurrentSlot = 2;
    CKalvexOscillator* page = Open<CKalvexOscillator>(7);
    for (const Bound& bound : Bindings(*page))
        EXPECT_EQ(2, std::get<0>(bound));
    EXPECT_EQ(1, page->mShape) << "slot 2's shape decides";
    CPresetManager::sCurrentSlot = 1;
}

TEST_F(OscillatorPageTest, AModuleTheProgramLacksLeavesTheControlsUnboundAndTheRuleReadsZero)
{
    // The page first holds shape 1 from oscillator 7. A value kept from there would leave the
    // width knob enabled on oscillator 5, so the 0 checked below has to come from the rebinding.
    Change(7, 12, 1);
    Open<CKalvexOscillator>(7);
    CKalvexOscillator* page = Open<CKalvexOscillator>(5);
    EXPECT_EQ(std::vector<Bound>(8, Bound{-1, -1, -1}), Bindings(*page));
    EXPECT_EQ(0, page->mShape);
    EXPECT_FALSE(Enabled(*page)[O::kWidth]);
    EXPECT_EQ(0u, Parameter(7, 12)->GetListenerCount()) << "oscillator 7's lists were left";
}

// The page is still bound when its parameters are replaced, so rebinding must not reach through
// pointers to the deleted objects.
TEST_F(OscillatorPageTest, APageWhoseParametersWereDestroyedIsReboundSafely)
{
    CKalvexOscillator* page = Open<CKalvexOscillator>(7);
    // A program reload builds the module's parameters again; the old objects are deleted.
    UIParameterManager::GetInstance()->ReinitModule(1, 7, true);
    Change(7, 12, 1);
    EXPECT_EQ(0, page->mShape) << "the new parameters do not know the page yet";
    Open<CKalvexOscillator>(7);
    EXPECT_EQ(1, page->mShape);
    EXPECT_EQ(Bound(1, 7, 12), BoundOf(page->GetControl(O::kShape)));
    // The module goes, and its parameters with it: the page then unbinds and rebinds without them.
    UIParameterManager::GetInstance()->GetManager(1, 7)->DeleteModuleParameters(7);
    // The parameters are already gone at this point, so unbinding cannot count on finding them.
    page->UnbindParameters();
    Open<CKalvexOscillator>(7);
    EXPECT_EQ(std::vector<Bound>(8, Bound{-1, -1, -1}), Bindings(*page));
    Change(3, 12, 1);
    EXPECT_EQ(0, page->mShape);
}

}  // namespace
}  // namespace UC
