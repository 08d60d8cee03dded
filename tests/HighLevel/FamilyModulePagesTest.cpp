// The Dravik, Wexa, ZR46 and Tovrin single-module pages: titles and bindings in binding order,
// the value steps the parameter model gives them, the ZR46 oscillator's pulse-width rule, the
// Tovrin width and resonance rules with steps outside their lists, and unbinding.
#include <gtest/gtest.h>

#include <string>

#include "HighLevel/CDravFilterSingle.h"
#include "HighLevel/CDravOscSingle.h"
#include "HighLevel/CTovrinFilterSingle.h"
#include "HighLevel/CTovrinOscSingle.h"
#include "HighLevel/CWexaRingMod_SINGLE.h"
#include "HighLevel/CWexaVcf.h"
#include "HighLevel/CWexaVco.h"
#include "HighLevel/CZR46Env_SINGLE.h"
#include "HighLevel/CZR46Vcf_SINGLE.h"
#include "HighLevel/CZR46Vco_SINGLE.h"
#include "LowLevel/CLabel.h"
#include "tests/HighLevel/ModulePageFixture.h"

namespace UC {
namespace {

using ModulePageTest::Bound;
using ModulePageTest::ModulePageFixture;

// The type number picks the family a module id is read in. Id 10 is the first filter in the Wexa
// and Tovrin cases below, while id 1 is an oscillator in all four families, so each load and each
// opening passes both numbers.
constexpr int16_t kDravik = 3;
constexpr int16_t kWexa = 1;
constexpr int16_t kZR46 = 2;
constexpr int16_t kTovrin = 7;

// The bound (slot 1, module, index) per control, in the page's binding order.
std::vector<Bound> On(int32_t inModule, const std::vector<int32_t>& inIndexes)
{
    std::vector<Bound> bound;
    // The order of the indexes is kept, because the result is compared as a whole vector and a
    // swapped pair would fail.
    for (int32_t index : inIndexes)
        bound.emplace_back(1, inModule, index);
    return bound;
}

// What the controls show, taken in the order of the given navigation indices.
std::vector<Bound> BoundAt(const CModulePage& inPage, const std::vector<int8_t>& inOrder)
{
    std::vector<Bound> bound;
    for (int8_t nav : inOrder) {
        // A missing control and a control without a parameter both become {-1, -1, -1}. On() gives
        // slot 1 to each entry, so such a triple can match none of them and the comparison fails
        // without reading through a null pointer.
        UIParameter* p = inPage.GetControl(nav) != nullptr ? inPage.GetControl(nav)->GetUIParameter() : nullptr;
        bound.push_back(p != nullptr ? Bound{p->GetTarget(), p->GetModuleId(), p->GetParameterId()}
                                     : Bound{-1, -1, -1});
    }
    return bound;
}

class FamilyModulePagesTest : public ModulePageFixture
{
protected:
    // Gives each listed id the same family type and hands the list to the fixture. The tests call
    // it before they open a page or change a parameter of those modules.
    void LoadFamily(int16_t inType, const std::vector<int32_t>& inIds)
    {
        std::vector<DiagramPrograms::Module> modules;
        for (int32_t id : inIds)
            modules.push_back({id, inType});
        LoadModules(modules);
    }
    // The texts of every step of a parameter, from its minimum to its maximum.
    static std::vector<std::string> Steps(int32_t inModule, int32_t inIndex)
    {
        // A parameter that is not found yields an empty list, which then differs from the expected
        // texts.
        UIParameter* p = Parameter(inModule, inIndex);
        std::vector<std::string> texts;
        if (p == nullptr)
            return texts;
        // The walk below sets the live parameter to each of its steps, so the value is kept here
        // and put back afterwards.
        const int16_t saved = p->GetValue();
        for (int16_t v = p->GetMin(); v <= p->GetMax(); ++v) {
            p->SetValue(v, 0, 0, false);
            texts.push_back(p->GetValueText(false));
        }
        p->SetValue(saved, 0, 0, false);
        return texts;
    }
};

TEST_F(FamilyModulePagesTest, EachPageTitlesItselfAndBindsItsModuleInTableOrder)
{
    struct Case
    {
        int16_t mType;
        int32_t mModule;
        const char* mTitle;
        int16_t mWidth;
        // Pairs up with mIndexes entry by entry. In the Tovrin oscillator row, {0, 4, 1, 2, 3}
        // against {7, 12, 9, 10, 8} says that control 4 is bound second and shows parameter 12.
        std::vector<int8_t> mOrder;  // navigation indices in binding order
        std::vector<int32_t> mIndexes;
    };
    const Case cases[] = {
        {kDravik, 3, "OSC 3", 70, {0, 1, 2, 3}, {7, 10, 9, 12}},
        {kDravik, 11, "Filter 2", 70, {0, 1}, {7, 8}},
        {kWexa, 2, "Oscillator 2", 100, {0, 1, 2, 3, 4}, {10, 9, 8, 7, 12}},
        {kWexa, 10, "Filter 1", 80, {0, 1, 2, 3}, {11, 7, 9, 8}},
        {kWexa, 34, "Ring Mod 1", 85, {0, 1}, {7, 8}},
        {kZR46, 4, "Oscillator 4", 110, {0, 1, 2, 5, 6, 3, 4}, {7, 9, 8, 22, 21, 12, 20}},
        {kZR46, 13, "Filter 4", 95, {0, 1, 2}, {7, 8, 11}},
        {kZR46, 15, "Envelope 2", 135, {0, 1, 2, 3, 4, 5, 6, 7, 8}, {14, 13, 8, 9, 10, 12, 19, 16, 18}},
        {kTovrin, 1, "OSC 1", 70, {0, 4, 1, 2, 3}, {7, 12, 9, 10, 8}},
        {kTovrin, 12, "Filter 3", 70, {0, 1, 2}, {7, 8, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mTitle);
        LoadFamily(c.mType, {c.mModule});
        CModulePage* page = Open<CModulePage>(c.mModule, c.mType);
        ASSERT_NE(nullptr, page);
        EXPECT_STREQ(c.mTitle, page->GetTitleLabel()->GetText());
        EXPECT_EQ(c.mWidth, page->GetBounds().w);
        EXPECT_EQ(175, page->GetBounds().h);
        // BoundAt looks only at the controls listed in mOrder, so the count is what catches a
        // control the row leaves out.
        EXPECT_EQ(c.mOrder.size(), page->GetNavigableCount());
        EXPECT_EQ(On(c.mModule, c.mIndexes), BoundAt(*page, c.mOrder));
    }
}

// Compares the whole list of step texts, so a missing or additional step fails as well as a wrong
// text. Parameter 7 of module 1, for example, has six steps in the Dravik family and five in the
// Wexa one.
TEST_F(FamilyModulePagesTest, TheValueControllersStepThroughTheFamilysTexts)
{
    struct Case
    {
        int16_t mType;
        int32_t mModule;
        int32_t mIndex;
        std::vector<std::string> mTexts;
    };
    const Case cases[] = {
        {kDravik, 1, 7, {"Low", "32'", "16'", "8'", "4'", "2'"}},
        {kWexa, 1, 12, {"TRI", "SAW", "SQUARE", "SINE", "WHITE NOISE"}},
        {kWexa, 1, 7, {"Low", "32'", "16'", "8'", "4'"}},
        {kWexa, 10, 11, {"4P LP", "2P LP"}},
        {kZR46, 1, 7, {"2'", "2 1/3'", "4'", "5 1/3'", "8'", "16'"}},
        {kTovrin, 1, 12, {"TRI", "SAW", "SQUARE", "SINE", "WHITE NOISE"}},
        {kTovrin, 10, 11, {"4P LP", "2P LP", "1P HP"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mType) + "/" + std::to_string(c.mModule) + "/" + std::to_string(c.mIndex));
        // Module 1 stands for a different family's oscillator in several rows, so the modules are
        // loaded again for each row before its steps are read.
        LoadFamily(c.mType, {c.mModule});
        EXPECT_EQ(c.mTexts, Steps(c.mModule, c.mIndex));
    }
}

TEST_F(FamilyModulePagesTest, TheZR46OscillatorEnablesItsPulseWidthControlsByShapeAndPwm)
{
    using O = CZR46Vco_SINGLE;
    LoadFamily(kZR46, {2});
    struct Case
    {
        int16_t mShape;  // step: 0 SAW, 1 SQUARE
        int16_t mPwm;
        // With the saw, controls 2, 4, 5 and 6 are off whatever the PWM switch says. The square
        // turns on 2 and 4, and 5 and 6 need both the square and PWM.
        std::vector<bool> mEnabled;  // by navigation index
        int32_t mDownFromTune;       // -1: handed to the owner
        int32_t mDownFromWidth;
    };
    // The order matters: the last row leaves the square with PWM on, and the check after the fresh
    // opening at the end expects exactly that state.
    const Case cases[] = {
        {0, 0, {true, true, false, true, false, false, false}, -1, -1},
        {0, 1, {true, true, false, true, false, false, false}, -1, -1},
        {1, 0, {true, true, true, true, true, false, false}, O::kPwmSwitch, O::kPwmSwitch},
        {1, 1, {true, true, true, true, true, true, true}, O::kPwmDepth, O::kPwmSpeed},
    };
    // One page stays open through all rows, so each row also tests the change from the row before.
    // Going from {0, 1} to {1, 0} passes through the square with PWM still on before PWM is
    // switched off.
    O* page = Open<O>(2, kZR46);
    ASSERT_NE(nullptr, page);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mShape) + "/" + std::to_string(c.mPwm));
        Change(2, O::kShapeParameter, c.mShape);
        Change(2, O::kPwmParameter, c.mPwm);
        EXPECT_EQ(c.mEnabled, Enabled(*page));
        EXPECT_EQ(c.mDownFromTune, MoveFrom(*page, O::kTune, kNavDown));
        // The width control is disabled with the saw, so moving on from it is checked for the
        // square only.
        if (c.mShape == 1) {
            EXPECT_EQ(c.mDownFromWidth, MoveFrom(*page, O::kWidth, kNavDown));
        }
    }
    // The same state after a fresh opening, read at SetModule.
    Open<O>(2, kZR46);
    EXPECT_EQ(cases[3].mEnabled, Enabled(*page));
}

TEST_F(FamilyModulePagesTest, TheTovrinWidthFollowsTheSquareAndResonanceTheOnePoleHighPass)
{
    LoadFamily(kTovrin, {1, 10});
    CTovrinOscSingle* osc = Open<CTovrinOscSingle>(1, kTovrin);
    CTovrinFilterSingle* filter = Open<CTovrinFilterSingle>(10, kTovrin);
    ASSERT_NE(nullptr, osc);
    ASSERT_NE(nullptr, filter);

    Change(1, 12, 2);  // SQUARE
    EXPECT_TRUE(osc->GetControl(CTovrinOscSingle::kWidth)->IsEnabled());
    EXPECT_EQ(CTovrinOscSingle::kWidth, MoveFrom(*osc, CTovrinOscSingle::kFine, kNavDown));
    Change(1, 12, 1);  // SAW
    EXPECT_FALSE(osc->GetControl(CTovrinOscSingle::kWidth)->IsEnabled());
    // With the width disabled, Down from the fine control passes over it and lands on the shape,
    // where the square wave above gave the width.
    EXPECT_EQ(CTovrinOscSingle::kShape, MoveFrom(*osc, CTovrinOscSingle::kFine, kNavDown));
    EXPECT_EQ(CTovrinOscSingle::kShape, MoveFrom(*osc, CTovrinOscSingle::kCoarse, kNavDown));

    Change(10, 11, 2);  // "1P HP"
    EXPECT_FALSE(filter->GetControl(CTovrinFilterSingle::kResonance)->IsEnabled());
    // The disabled resonance is passed over in both directions: Down from the cutoff reaches the
    // type, and Up from the type reaches the cutoff.
    EXPECT_EQ(CTovrinFilterSingle::kType, MoveFrom(*filter, CTovrinFilterSingle::kCutoff, kNavDown));
    EXPECT_EQ(CTovrinFilterSingle::kCutoff, MoveFrom(*filter, CTovrinFilterSingle::kType, kNavUp));
    Change(10, 11, 0);  // "4P LP"
    EXPECT_TRUE(filter->GetControl(CTovrinFilterSingle::kResonance)->IsEnabled());

    // Steps outside the lists count as neither the square wave nor the high-pass.
    struct Case
    {
        int32_t mStep;
        int32_t mWave;
        int32_t mFilter;
    };
    // Steps and codes are different numbers. Step 0 (TRI) is wave code 3 and step 2 (SQUARE) is
    // wave code 1; for the filter, step 2 (1P HP) is code 6. Steps 3 and 4 exist for the wave but
    // lie past the three filter types, and -1 marks a step outside the list.
    const Case steps[] = {{-1, -1, -1}, {0, 3, 1}, {2, 1, 6}, {3, 2, -1}, {4, 4, -1}, {5, -1, -1}, {200, -1, -1}};
    for (const Case& c : steps) {
        SCOPED_TRACE(c.mStep);
        EXPECT_EQ(c.mWave, CTovrinOscSingle::WaveCodeOfStep(c.mStep));
        EXPECT_EQ(c.mFilter, CTovrinFilterSingle::FilterCodeOfStep(c.mStep));
    }
    // Calling the handler directly hands the page a step that the parameter's own list of five
    // waves does not contain.
    osc->ParameterChanged(Parameter(1, 12), 7);
    EXPECT_FALSE(osc->GetControl(CTovrinOscSingle::kWidth)->IsEnabled());
    filter->ParameterChanged(Parameter(10, 11), 6);  // the code itself is no step of the high-pass
    EXPECT_TRUE(filter->GetControl(CTovrinFilterSingle::kResonance)->IsEnabled());
}

TEST_F(FamilyModulePagesTest, TheTovrinFilterPageBoundToFilterTwoAfterFilterOneFollowsOnlyFilterTwo)
{
    LoadFamily(kTovrin, {10, 11});
    // Both filters get their values before the page opens, so the first check shows that binding
    // reads the current value and does not wait for a change.
    Change(10, 11, 2);  // filter 1 the high-pass
    Change(11, 11, 0);
    CTovrinFilterSingle* page = Open<CTovrinFilterSingle>(10, kTovrin);
    ASSERT_NE(nullptr, page);
    EXPECT_FALSE(page->GetControl(CTovrinFilterSingle::kResonance)->IsEnabled());
    // The returned pointer is dropped because the checks go on through the first one: opening
    // filter 2 rebinds the same page object, as its new title shows.
    Open<CTovrinFilterSingle>(11, kTovrin);
    EXPECT_STREQ("Filter 2", page->GetTitleLabel()->GetText());
    EXPECT_TRUE(page->GetControl(CTovrinFilterSingle::kResonance)->IsEnabled());
    // Filter 1 already stands at step 2, so it goes to step 1 first to make the next line a real
    // change to the high-pass.
    Change(10, 11, 1);
    Change(10, 11, 2);
    EXPECT_TRUE(page->GetControl(CTovrinFilterSingle::kResonance)->IsEnabled()) << "filter 1 no longer reaches it";
    // Shows that the page still listens to filter 2, so the unchanged resonance above does not
    // come from a page that has stopped listening altogether.
    Change(11, 11, 2);
    EXPECT_FALSE(page->GetControl(CTovrinFilterSingle::kResonance)->IsEnabled());
}

TEST_F(FamilyModulePagesTest, AfterUnbindingAChangeOfTheOldModuleReachesNoPage)
{
    LoadFamily(kZR46, {1, 2});
    CZR46Vco_SINGLE* zr = Open<CZR46Vco_SINGLE>(1, kZR46);
    ASSERT_NE(nullptr, zr);
    // Shape 0 is set while the page is still bound, so a change to 1 that got through after the
    // unbinding would show in mShape and in the width control.
    Change(1, 12, 0);
    zr->UnbindParameters();
    Change(1, 12, 1);
    EXPECT_EQ(0, zr->mShape);
    EXPECT_FALSE(zr->GetControl(CZR46Vco_SINGLE::kWidth)->IsEnabled());
    // Rebinding to another oscillator leaves the first one's lists too.
    Open<CZR46Vco_SINGLE>(1, kZR46);
    Open<CZR46Vco_SINGLE>(2, kZR46);
    // Brings mShape to 0 through the newly bound oscillator, so that the following change of
    // oscillator 1 would be visible if it still reached the page.
    Change(2, 12, 0);
    Change(1, 12, 1);
    EXPECT_EQ(0, zr->mShape);

    LoadFamily(kTovrin, {1, 10});
    CTovrinOscSingle* osc = Open<CTovrinOscSingle>(1, kTovrin);
    CTovrinFilterSingle* filter = Open<CTovrinFilterSingle>(10, kTovrin);
    // The starting values are chosen so that a late change would show: the saw gives wave code 0
    // where the square would give 1, and the 4P LP keeps the resonance on where the high-pass
    // would turn it off.
    Change(1, 12, 1);
    Change(10, 11, 0);
    osc->UnbindParameters();
    filter->UnbindParameters();
    Change(1, 12, 2);
    Change(10, 11, 2);
    EXPECT_EQ(0, osc->mWaveCode);
    EXPECT_TRUE(filter->GetControl(CTovrinFilterSingle::kResonance)->IsEnabled());
}

TEST_F(FamilyModulePagesTest, TheNavigationEdgeCasesOfEachPage)
{
    struct Case
    {
        int16_t mType;
        int32_t mModule;
        int8_t mFrom;
        NavDirection mDirection;
        // A move that finds no control on the page in that direction is expected as -1. Up from
        // control 0 of the Dravik oscillator is one such case, while Down from it stays on the
        // page and reaches control 1.
        int32_t mTo;  // -1: handed to the owner
    };
    const Case cases[] = {
        {kDravik, 1, 3, kNavDown, -1}, {kDravik, 1, 0, kNavUp, -1},   {kDravik, 1, 1, kNavLeft, -1},
        {kDravik, 1, 2, kNavRight, -1}, {kDravik, 1, 0, kNavDown, 1}, {kDravik, 10, 0, kNavDown, 1},
        {kDravik, 10, 1, kNavDown, -1}, {kWexa, 1, 4, kNavDown, -1},   {kWexa, 1, 0, kNavLeft, -1},
        {kWexa, 10, 3, kNavUp, 2},      {kWexa, 34, 0, kNavRight, 1},  {kWexa, 34, 1, kNavUp, -1},
        {kZR46, 10, 0, kNavRight, 1},   {kZR46, 10, 1, kNavDown, 2},   {kZR46, 10, 2, kNavUp, 0},
        {kZR46, 14, 0, kNavUp, -1},     {kZR46, 14, 4, kNavDown, 7},   {kZR46, 14, 8, kNavDown, -1},
        {kZR46, 14, 8, kNavUp, 7},      {kZR46, 14, 6, kNavUp, 2},     {kTovrin, 1, 1, kNavRight, 2},
        {kTovrin, 1, 2, kNavUp, 0},     {kTovrin, 1, 0, kNavLeft, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mType) + "/" + std::to_string(c.mModule) + " from " + std::to_string(c.mFrom) +
                     " dir " + std::to_string(c.mDirection));
        LoadFamily(c.mType, {c.mModule});
        CModulePage* page = Open<CModulePage>(c.mModule, c.mType);
        ASSERT_NE(nullptr, page);
        // Each Tovrin row uses module 1, the oscillator, where parameter 12 is the wave. A row for
        // a Tovrin filter would need a condition of its own here.
        if (c.mType == kTovrin)
            Change(c.mModule, 12, 2);  // the square wave: the width knob takes part
        EXPECT_EQ(c.mTo, MoveFrom(*page, c.mFrom, c.mDirection));
    }
}

}  // namespace
}  // namespace UC
