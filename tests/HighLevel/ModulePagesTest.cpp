// The product's module pages on their tables: title and bindings per page, the navigation edge
// cases, the filter's notch rule, the output's level on the effects mixer, the LFO's two-line
// header, the frequency shifter's fixed module 35, and the CV modulator's signal-flow picture.
#include <gtest/gtest.h>

#include <functional>

#include "HighLevel/CKQWDiruriShifter.h"
#include "HighLevel/CKalvexCVModulator.h"
#include "HighLevel/CKalvexEnv.h"
#include "HighLevel/CKalvexFilter.h"
#include "HighLevel/CKalvexLFO.h"
#include "HighLevel/CKalvexMinimixer.h"
#include "HighLevel/CKalvexToneWheels.h"
#include "HighLevel/CKalvexVCA.h"
#include "HighLevel/CKalvexWaveTableOsc.h"
#include "LowLevel/CDisplay.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CLabelController.h"
#include "LowLevel/SkinColours.h"
#include "tests/HighLevel/ModulePageFixture.h"
#include "tests/LowLevel/DisplayGolden.h"

namespace UC {
namespace {

using ModulePageTest::Bound;
using ModulePageTest::ModulePageFixture;

// Loads a program's modules through the fixture, opens a page on one of them, changes parameters
// and reads back bindings, enabled flags, focus moves, texts or pixels. Open also binds the page,
// so a value changed before it is read at binding, and a value changed after it arrives through
// the parameter's listeners. Bindings, Enabled and MoveFrom work in navigation indexes, the order
// in which a page numbers its controls. The current slot is static state that decides where the
// shifter page binds, so the test that changes it puts it back.
class ModulePagesTest : public ModulePageFixture
{
protected:
    void SetUp() override
    {
        ModulePageFixture::SetUp();
        // Module 35 is not in this list: the shifter test loads its own set, with module 35 as
        // synth type 4.
        LoadModules({22, 24, 12, 10, 11, 21, 28, 33, 44, 45, 40, 43});
    }
    CModulePage* OpenAny(int32_t inModuleId, int32_t inSynthType = 0)
    {
        return Open<CModulePage>(inModuleId, inSynthType);
    }
};

// The bound (slot 1, module, index) of each navigation index.
std::vector<Bound> On(int32_t inModule, const std::vector<int32_t>& inIndexes)
{
    std::vector<Bound> bound;
    for (int32_t index : inIndexes)
        bound.emplace_back(1, inModule, index);
    return bound;
}

// The number in a title counts the module within its kind and is not the module id: modules 10, 11
// and 12 are filters, so module 12 reads Filter 3.
TEST_F(ModulePagesTest, EachPageTitlesItselfAndBindsItsControlsToTheModule)
{
    struct Case
    {
        int32_t mModule;
        int32_t mSynthType;
        const char* mTitle;
        std::vector<Bound> mBindings;  // by navigation index
    };
    // The output page spans two modules: its pan edits parameter 7 of the output itself, while its
    // level edits module 59. For module 24 the level's index is 7 + 4 * (24 - 22) = 15.
    std::vector<Bound> vca = On(24, {7});
    vca.emplace_back(1, 59, 15);
    const Case cases[] = {
        {12, 0, "Filter 3", On(12, {11, 7, 8, 10})},
        {21, 0, "Envelope 8", On(21, {17, 8, 9, 18, 11, 10, 14, 13, 12, 19, 16})},
        {28, 0, "LFO 3", On(28, {8, 10, 13, 14, 11, 9})},
        {33, 0, "Mixer 4", On(33, {7, 8, 9, 10, 11})},
        {24, 0, "OUT 3", vca},
        {45, 0, "CVMod 2", On(45, {9, 7, 8})},
        {40, 0, "WT Osc 3", On(40, {7, 10, 9, 12})},
        {43, 0, "ToneWheel 2", On(43, {7, 10, 9, 25, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 11, 12, 13, 14})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mTitle);
        CModulePage* page = OpenAny(c.mModule, c.mSynthType);
        ASSERT_NE(nullptr, page);
        EXPECT_STREQ(c.mTitle, page->GetTitleLabel()->GetText());
        EXPECT_EQ(c.mBindings, Bindings(*page));
        // The height is the same however many controls a page binds, from two on the output to
        // eighteen on the tone wheels.
        EXPECT_EQ(175, page->GetBounds().h);
    }
}

TEST_F(ModulePagesTest, TheLfoHeaderReadsPolyOverTheNumberedTitle)
{
    CKalvexLFO* page = Open<CKalvexLFO>(28);
    EXPECT_STREQ("POLY", page->GetPolyLabel()->GetText());
    EXPECT_EQ(5, page->GetPolyLabel()->GetBounds().y);
    EXPECT_EQ(17, page->GetTitleLabel()->GetBounds().y);
    EXPECT_STREQ("LFO 3", page->GetTitleLabel()->GetText());
}

// MoveFrom starts each row from a given control and returns the index where one step lands, so no
// row depends on the focus left by the row before.
TEST_F(ModulePagesTest, TheNavigationEdgeCasesOfEachPage)
{
    struct Case
    {
        const char* mWhat;
        int32_t mModule;
        int8_t mFrom;
        NavDirection mDirection;
        int32_t mLands;  // -1: handed to the owner, the focus staying
    };
    using E = CKalvexEnv;
    using L = CKalvexLFO;
    using T = CKalvexToneWheels;
    using S = CKQWDiruriShifter;
    // The mixer rows use bare indexes, which count from 0: gain 5 is index 4 and gain 2 is index
    // 1, so up from gain 2 lands on 0, the first gain.
    const Case cases[] = {
        {"envelope: up from predecay time", 21, E::kPredecayTime, kNavUp, E::kSustain},
        {"envelope: down from the sustain switch", 21, E::kSustainSwitch, kNavDown, E::kPredecayTime},
        {"envelope: up from the release slope", 21, E::kReleaseSlope, kNavUp, E::kPredecayLevel},
        {"LFO: up from sync", 28, L::kSync, kNavUp, L::kFadeIn},
        {"LFO: down from delay", 28, L::kDelay, kNavDown, L::kSync},
        {"LFO: down from shape", 28, L::kShape, kNavDown, -1},
        {"tone wheels: down from coarse", 43, T::kCoarse, kNavDown, T::kFirstBar + 3},
        {"tone wheels: down from gain", 43, T::kGain, kNavDown, T::kLastBar},
        {"tone wheels: up from percussion", 43, T::kPercussion, kNavUp, T::kFirstBar + 4},
        {"tone wheels: right from bar 8", 43, T::kLastBar, kNavRight, -1},
        {"shifter: down from mixture", 35, S::kMixture, kNavDown, -1},
        {"shifter: up from scale", 35, S::kScale, kNavUp, -1},
        {"shifter: left from amount", 35, S::kAmount, kNavLeft, -1},
        {"output: down from pan", 24, CKalvexVCA::kPan, kNavDown, CKalvexVCA::kLevel},
        {"output: left from the slider", 24, CKalvexVCA::kLevel, kNavLeft, CKalvexVCA::kPan},
        {"mixer: down from gain 5", 33, 4, kNavDown, -1},
        {"mixer: up from gain 2", 33, 1, kNavUp, 0},
        {"wavetable: down from fine", 40, CKalvexWaveTableOsc::kFine, kNavDown, CKalvexWaveTableOsc::kTable},
        {"wavetable: right from coarse", 40, CKalvexWaveTableOsc::kCoarse, kNavRight, -1},
        {"CV modulator: down from gain", 44, CKalvexCVModulator::kGain, kNavDown, CKalvexCVModulator::kDcOffset},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWhat);
        CModulePage* page = OpenAny(c.mModule, c.mModule == 35 ? 4 : 0);
        ASSERT_NE(nullptr, page);
        EXPECT_EQ(c.mLands, MoveFrom(*page, c.mFrom, c.mDirection));
    }
}

// Parameter 11 of the filter selects its type, and 7 is the notch value. Types 0 to 6 must leave
// the knob disabled and out of the navigation.
TEST_F(ModulePagesTest, OnlyTheNotchTypeEnablesTheNotchKnob)
{
    for (int16_t type = 0; type <= 7; ++type) {
        SCOPED_TRACE(type);
        Change(12, 11, type);
        CKalvexFilter* page = Open<CKalvexFilter>(12);
        EXPECT_EQ(type, page->mType);
        EXPECT_EQ(type == 7, Enabled(*page)[CKalvexFilter::kNotch]);
        // The enable rule and the navigation have to agree, or the focus could land on a disabled
        // knob.
        EXPECT_EQ(type == 7 ? CKalvexFilter::kNotch : -1, MoveFrom(*page, CKalvexFilter::kResonance, kNavDown));
    }
}

// The page moves from module 10 to module 11, so a listener left behind on module 10 would show up
// as a notch knob enabled by the wrong filter.
TEST_F(ModulePagesTest, ATypeChangeReachesOnlyTheShownFilterAndUnbindingLeavesItsList)
{
    Open<CKalvexFilter>(10);
    CKalvexFilter* page = Open<CKalvexFilter>(11);
    // The focus is set here so that the check further down can show that enabling the notch knob
    // does not move it.
    page->SetFocus(CKalvexFilter::kFrequency, true);
    Change(10, 11, 7);
    EXPECT_FALSE(Enabled(*page)[CKalvexFilter::kNotch]) << "filter 1 is no longer shown";
    Change(11, 11, 7);
    EXPECT_TRUE(Enabled(*page)[CKalvexFilter::kNotch]);
    EXPECT_EQ(CKalvexFilter::kFrequency, page->GetFocus());
    page->UnbindParameters();
    EXPECT_EQ(0u, Parameter(11, 11)->GetListenerCount());
    // Type 0 would disable the notch knob if the page still listened, so a knob that stays enabled
    // proves that the change did not arrive.
    Change(11, 11, 0);
    EXPECT_TRUE(Enabled(*page)[CKalvexFilter::kNotch]) << "an unbound page hears nothing";
}

TEST_F(ModulePagesTest, TheOutputSliderFollowsItsLevelOnTheEffectsMixer)
{
    CKalvexVCA* page = Open<CKalvexVCA>(24);
    SimpleGraphicControl* slider = page->GetControl(CKalvexVCA::kLevel);
    // The level goes to 0 before the position is stored, which gives a known low end to compare
    // with.
    Change(59, 15, 0);
    const int32_t low = slider->GetValuePosition();
    // 16256 is the largest parameter value, so a slider bound to the pan by mistake would clearly
    // leave the low end.
    Change(24, 7, 16256);
    EXPECT_EQ(low, slider->GetValuePosition()) << "the module's own pan does not move it";
    Change(59, 15, 16256);
    EXPECT_NE(low, slider->GetValuePosition());
    // Worked through, outputs 22 to 25 use level indexes 7, 11, 15 and 19.
    for (int32_t module = 22; module <= 25; ++module)
        EXPECT_EQ(7 + 4 * (module - 22), CKalvexVCA::LevelParameter(module));
}

// The page looks up the current slot in Update, so a slot change takes effect at the next Update.
// Both slots get module 35, or there would be nothing to bind to in one of them.
TEST_F(ModulePagesTest, TheShifterEditsTheCurrentSlotsModule35AtEachUpdate)
{
    const std::vector<DiagramPrograms::Module> shifter = {{22, 0}, {35, 4}};
    LoadModules(shifter);
    LoadModules(shifter, 2);
    CKQWDiruriShifter* page = Open<CKQWDiruriShifter>(35, 4);
    ASSERT_NE(nullptr, page);
    EXPECT_STREQ("Diruri Shifter", page->GetTitleLabel()->GetText());
    page->Update();
    EXPECT_EQ(On(35, {9, 10, 11}), Bindings(*page));
    // Nothing is opened again here: Update alone has to move the three bindings from slot 1 to
    // slot 2.
    CPresetManager::sCurrentSlot = 2;
    page->Update();
    EXPECT_EQ((std::vector<Bound>{{2, 35, 9}, {2, 35, 10}, {2, 35, 11}}), Bindings(*page));
    // The Change calls below write to slot 1, so the page has to be bound there again before the
    // scale's texts are read.
    CPresetManager::sCurrentSlot = 1;
    // The scale steps through its five texts, "Exp" first.
    page->Update();
    auto* scale = dynamic_cast<CLabelController*>(page->GetControl(CKQWDiruriShifter::kScale));
    ASSERT_NE(nullptr, scale);
    std::vector<std::string> texts;
    for (int16_t value = 0; value <= 4; ++value) {
        Change(35, 9, value);
        texts.push_back(scale->GetText());
    }
    EXPECT_EQ((std::vector<std::string>{"Exp", "5", "50", "500", "5K"}), texts);
}

// The picture is probed at the same offsets from the page's corner in two positions, so a
// coordinate that ignores the page position fails in at least one. The first orange probe lies at
// 56, 76 for the page at 10, 20 and at 106, 101 for the page at 60, 45.
TEST_F(ModulePagesTest, TheSignalFlowPictureFollowsThePagePosition)
{
    struct Place
    {
        Point mAt;
        const char* mGolden;
    };
    CKalvexCVModulator* page = Open<CKalvexCVModulator>(44);
    for (const Place& place : {Place{{10, 20}, "CVModulatorPageAt10x20"}, Place{{60, 45}, "CVModulatorPageAt60x45"}}) {
        SCOPED_TRACE(place.mGolden);
        const int16_t x = place.mAt.x;
        const int16_t y = place.mAt.y;
        // Without the clear, the picture from the first position would still be on the screen when
        // the second golden image is compared.
        CDisplay::ClearScreen();
        // Placed as a container places it, then bound: the connection page follows at its right.
        page->SetPosition(place.mAt);
        page->SetModule(44);
        DrawAt(*page, x, y);
        // Inside the first node's orange disc beside its plus sign, on its black rim, on its plus.
        EXPECT_EQ(CKalvexCVModulator::kNodeOrange, Pixel(x + 46, y + 56));
        EXPECT_EQ(Palette::kBlack, Pixel(x + 44, y + 60));
        EXPECT_EQ(Palette::kBlack, Pixel(x + 44, y + 54));
        EXPECT_EQ(CKalvexCVModulator::kNodeOrange, Pixel(x + 31, y + 136));
        // The CV IN line and the gain line in blue.
        EXPECT_EQ(CKalvexCVModulator::kFlowBlue, Pixel(x + 13, y + 50));
        EXPECT_EQ(CKalvexCVModulator::kFlowBlue, Pixel(x + 50, y + 99));
        DisplayTest::ExpectGolden(place.mGolden);
    }
}

}  // namespace
}  // namespace UC
