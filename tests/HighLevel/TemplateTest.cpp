// The template interface's defaults and group tables, the template manager, the product's own and
// the Wexa template.
#include <gtest/gtest.h>

#include "HighLevel/CGlobalSettings.h"

#include <cstring>
#include <string>

#include "HighLevel/CLayerTemplate.h"
#include "HighLevel/Controllers/HardControllerManager.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "HighLevel/PageManager.h"
#include "LowLevel/CDialog.h"
#include "LowLevel/WidgetImages.h"
#include "TemplateFixture.h"

using namespace UC;

namespace {

// The base's defaults, reachable through a template that overrides nothing else.
class PlainTemplate : public Template
{
public:
    void InitProgram(CProgramPreset&) override {}
    void OnModuleButton(int32_t, int16_t) override {}
};

class TemplateTest : public TemplateFixture
{
protected:
    // A new object for each test and not filed with the manager, so a name or panel given to it in
    // one test does not reach the next.
    PlainTemplate mPlain;
};

TEST_F(TemplateTest, TheGroupTablesAnswerAsTheyStandAndMinusOneOutsideThem)
{
    struct Case
    {
        TemplateGroup group;
        int32_t index;
        int32_t module;
        // The answer of GetMacroParamId for parameter 0; the lines after the loop cover some of
        // the higher parameter numbers.
        int32_t firstMacro;
        int32_t mainParam;
    };
    // Index 14 is the last entry of group 0, and index 4 is the first past the four of group 1.
    // Group 2 lists module 56 twice, at 2 and 3, with different parameters for each: 10 and 7,
    // then 11 and 8. Group 3 has modules but no main parameter, hence its -1.
    const Case cases[] = {
        {0, 0, 1, 10, 12},  {0, 9, 38, 10, 12}, {0, 14, 43, 10, 12}, {1, 0, 10, 7, 11}, {1, 3, 13, 7, 11},
        {1, 4, -1, -1, -1}, {2, 0, 53, 8, 9},   {2, 2, 56, 10, 7},   {2, 3, 56, 11, 8}, {2, 7, 29, 8, 9},
        {2, 8, -1, -1, -1}, {3, 0, 14, 8, -1},  {3, 7, 21, 8, -1},   {3, 8, -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.group << "/" << c.index);
        EXPECT_EQ(mPlain.GetGroupModuleId(c.group, c.index), c.module);
        EXPECT_EQ(mPlain.GetMacroTargetModuleId(c.group, c.index), c.module);
        EXPECT_EQ(mPlain.GetMacroParamId(c.group, c.index, 0), c.firstMacro);
        EXPECT_EQ(mPlain.GetGroupMainParam(c.group, c.index), c.mainParam);
    }
    EXPECT_EQ(mPlain.GetMacroParamId(0, 3, 1), 9);
    EXPECT_EQ(mPlain.GetMacroParamId(3, 2, 5), 13);
    EXPECT_EQ(mPlain.GetEnvMacroParamId(0, 3), 10);
    EXPECT_EQ(mPlain.GetOscMacroParamId(0, 1), 9);
    EXPECT_EQ(mPlain.GetFilterMacroParamId(0, 1), 8);
    // The helper for one kind must agree with the general call: index 2 of group 2 gives parameter
    // 10 in the table above as well.
    EXPECT_EQ(mPlain.GetLfoMacroParamId(2, 0), 10);
    for (TemplateGroup group : {0, 1, 2, 3})
        EXPECT_EQ(mPlain.GetMacroModuleId(group), 94 + group);
    // These are counts, so the last valid index is one lower: 14, 3, 7 and 7.
    const int32_t counts[] = {15, 4, 8, 8};
    const int32_t macroCounts[] = {2, 2, 1, 6};
    for (TemplateGroup group : {0, 1, 2, 3}) {
        EXPECT_EQ(mPlain.GetGroupModuleCount(group), counts[group]);
        EXPECT_EQ(mPlain.GetMacroParamCount(group), macroCounts[group]);
    }
}

TEST_F(TemplateTest, IndexesFromOutsideReportAndNeverReadBeyondTheTables)
{
    struct Case
    {
        TemplateGroup group;
        int32_t module;
        int32_t param;
        // An unknown group answers 0, while a module or parameter number past its limit answers
        // -1.
        int32_t result;
        const char* report;
    };
    // The numbers sit right at the limits: 15 follows the last module index 14, and parameters 2,
    // 2, 1 and 6 equal the macro counts of groups 0 to 3. Module 200 lies far beyond.
    const Case cases[] = {
        {4, 0, 0, 0, "0"},
        {-1, 0, 0, 0, "0"},
        {0, 15, 0, -1, "inModuleNumber < MAX_MODULES_FOR_GROUP"},
        {0, 200, 0, -1, "inModuleNumber < MAX_MODULES_FOR_GROUP"},
        {0, 0, 2, -1, "inParamNmr < MACRO_OSC_NB_PARAMS"},
        {1, 0, 2, -1, "inParamNmr < MACRO_FILTER_NB_PARAMS"},
        {2, 0, 1, -1, "inParamNmr < MACRO_LFO_NB_PARAMS"},
        {3, 0, 6, -1, "inParamNmr < MACRO_ENV_NB_PARAMS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        // Set to 99, which no case expects, so a result left unassigned cannot pass as 0 or -1.
        int32_t result = 99;
        const std::string console = Console([&] { result = mPlain.GetMacroParamId(c.group, c.module, c.param); });
        EXPECT_EQ(result, c.result);
        EXPECT_TRUE(Reported(console, c.report)) << console;
    }
    // Negative indexes from a macro record answer -1 without a report.
    EXPECT_EQ(mPlain.GetMacroParamId(0, -3, 0), -1);
    EXPECT_EQ(mPlain.GetGroupMainParam(1, -1), -1);
    EXPECT_EQ(mPlain.GetOscMacroParamId(15, 0), -1);
    EXPECT_EQ(mPlain.GetEnvMacroParamId(-1, 0), -1);
    EXPECT_EQ(mPlain.GetGroupModuleId(7, 0), -1);
    std::string console = Console([&] { EXPECT_EQ(mPlain.GetGroupMainParam(0, 15), -1); });
    EXPECT_TRUE(Reported(console, "inModuleNumber < MAX_MODULES_FOR_GROUP"));
    // These three queries answer 0 for unknown group 5, unlike GetGroupModuleId above, which
    // answers -1 for unknown group 7.
    console = Console([&] {
        EXPECT_EQ(mPlain.GetMacroModuleId(5), 0);
        EXPECT_EQ(mPlain.GetMacroParamCount(5), 0);
        EXPECT_EQ(mPlain.GetGroupMainParam(5, 0), 0);
    });
    EXPECT_TRUE(Reported(console, "0"));
}

TEST_F(TemplateTest, GroupSteppingSkipsAbsentAndRefusedModulesWithoutWrapping)
{
    // Oscillators 2 and 3 are absent from slot 1; a refusing template skips oscillator 4 too.
    SetWord(1, 2, 3, -1);
    // A -1 in word 3 marks a module as absent. Indexes count from 0 and modules from 1, so modules
    // 2 and 3 are indexes 1 and 2, and the next step from index 0 lands on 3.
    SetWord(1, 3, 3, -1);
    EXPECT_EQ(mPlain.GetNextGroupModule(0, 0, 1), 3);
    // Index 3 is the last filter, so the answer is -1 and not a return to index 0.
    EXPECT_EQ(mPlain.GetNextGroupModule(1, 3, 1), -1);
    EXPECT_EQ(mPlain.GetNextGroupModule(1, 2, 1), 3);
    EXPECT_EQ(mPlain.GetNextGroupModule(0, 14, 1), -1);
    EXPECT_EQ(mPlain.GetPreviousGroupModule(0, 3, 1), 0);
    // At the first index there is nothing before it, so the step stays on 0 as long as module 1 is
    // present.
    EXPECT_EQ(mPlain.GetPreviousGroupModule(0, 0, 1), 0);
    EXPECT_EQ(mPlain.GetPreviousGroupModule(0, -1, 1), -1);
    // With module 1 absent as well, no module is left at or below index 2, so even the step from
    // index 0 answers -1.
    SetWord(1, 1, 3, -1);
    EXPECT_EQ(mPlain.GetPreviousGroupModule(0, 0, 1), -1);
    EXPECT_EQ(mPlain.GetPreviousGroupModule(0, 2, 1), -1);
    // ZR46 refuses modules 2, 3, 5 and 6.
    SetWord(1, 2, 3, 0);
    // Module 2 is present again, so only the template's refusal can skip it, while module 3 is
    // still absent. From index 3 the step passes the refused modules 5 and 6 and reaches index 6.
    EXPECT_EQ(TemplateOf(SYNTH_TYPE_ZR46)->GetNextGroupModule(0, 0, 1), 3);
    EXPECT_EQ(TemplateOf(SYNTH_TYPE_ZR46)->GetNextGroupModule(0, 3, 1), 6);
    // Negative indexes from outside stay inside the table.
    EXPECT_EQ(mPlain.GetNextGroupModule(0, -100, 1), -1);
    // Group 9 does not exist, and stepping answers -1 for it.
    EXPECT_EQ(mPlain.GetNextGroupModule(9, 0, 1), -1);
}

TEST_F(TemplateTest, MacroTargetNamesFollowTheKindTheSlotAndTheInstance)
{
    struct Case
    {
        TemplateGroup group;
        bool macro;
        int32_t index;
        const char* text;
    };
    // Numbers restart within each kind: index 1 of group 2 is Mono Lfo 2 and index 5 is Poly Lfo
    // 2. Macro names carry neither slot nor instance, so envelope indexes 0 and 7 give the same
    // text.
    const Case cases[] = {
        {0, false, 2, "Prog 2 - Oscillator 3"}, {0, false, 9, "Prog 2 - WT Osc 1"}, {0, false, 13, "Prog 2 - ToneWheel 1"},
        {2, false, 1, "Prog 2 - Mono Lfo 2"},   {2, false, 5, "Prog 2 - Poly Lfo 2"}, {2, false, 2, "Prog 2 - Vortan X"},
        {2, false, 3, "Prog 2 - Vortan Y"},     {1, false, 0, "Prog 2 - Filter 1"},  {3, true, 0, "MACRO Envelope"},
        {3, true, 7, "MACRO Envelope"},         {0, true, 4, "MACRO Oscillator"},    {2, true, 3, "MACRO Lfo"},
        {1, true, 0, "MACRO Filter"},
    };
    // The current slot counts from 1 and supplies the number in "Prog 2".
    CPresetManager::sCurrentSlot = 2;
    for (const Case& c : cases) {
        char text[64];
        mPlain.GetMacroTargetName(c.group, c.macro, c.index, text, 64);
        EXPECT_STREQ(text, c.text);
    }
    char small[64];
    // Announcing 16 bytes brings the report, but the name is still written. The buffer really
    // holds 64, and "MACRO Envelope" needs 15 with its terminator.
    const std::string console = Console([&] { mPlain.GetMacroTargetName(3, true, 0, small, 16); });
    EXPECT_TRUE(Reported(console, "inMaxTextSize >= 64"));
    EXPECT_STREQ(small, "MACRO Envelope");
}

TEST_F(TemplateTest, TheDefaultsAllowEverythingAndNameNothing)
{
    // The output arguments start at 7 so that a call answering false can be seen to leave them
    // alone.
    uint16_t min = 7;
    uint16_t max = 7;
    const int16_t* table = nullptr;
    int16_t count = 7;
    EXPECT_FALSE(mPlain.GetParameterValueNames(1, 12, min, max, table, count));
    EXPECT_EQ(min, 7);
    EXPECT_EQ(count, 7);
    EXPECT_FALSE(mPlain.HasPatchPage());
    EXPECT_EQ(mPlain.GetRackDialog(), nullptr);
    EXPECT_TRUE(mPlain.IsModuleAllowed(4));
    EXPECT_TRUE(mPlain.IsModuleSelectable(1));
    EXPECT_TRUE(mPlain.IsInputAllowed(1, 14, 11, 2));
    EXPECT_TRUE(mPlain.IsConnectionAllowed(53, 0, 22, 2));
    EXPECT_TRUE(mPlain.IsConnectionListed(53, 0, 22, 2));
    EXPECT_TRUE(mPlain.IsFxAllowed(1));
    EXPECT_TRUE(mPlain.IsFxRoutingEditable());
    EXPECT_TRUE(mPlain.IsMacroModuleSelectable(0));
    // A null name means that the template has no name of its own for the module or parameter.
    EXPECT_EQ(mPlain.GetModuleName(10), nullptr);
    EXPECT_EQ(mPlain.GetModuleShortName(10), nullptr);
    EXPECT_EQ(mPlain.GetParameterName(30, 7), nullptr);
    // The pointers are compared, so the default is the very picture of the Kalvex template and not
    // a copy.
    EXPECT_EQ(mPlain.GetPicture(), TemplateOf(SYNTH_TYPE_KALVEX)->GetPicture());
    EXPECT_EQ(mPlain.GetPicture()->width, 24);
    EXPECT_EQ(mPlain.GetPicture()->height, 24);
}

TEST_F(TemplateTest, SetNameCutsAnOverlongNameAndPlacesThePanelOnce)
{
    CDialog panel;
    // 60 characters exceed the limit; the name is cut to 49, and the call still goes on to place
    // the panel.
    const std::string longName(60, 'x');
    const std::string console = Console([&] { mPlain.SetName(longName.c_str(), &panel); });
    EXPECT_TRUE(Reported(console, "strlen(inName) < MAX_NAME_LENGTH"));
    EXPECT_EQ(std::strlen(mPlain.GetName()), 49u);
    EXPECT_EQ(panel.GetPosition().x, 0);
    EXPECT_EQ(panel.GetPosition().y, 18);
    EXPECT_TRUE(mPlain.IsRackDialogPlaced());
    // Moved away on purpose: the second SetName must change the name but leave the panel at 5, not
    // return it to 0.
    panel.SetPosition(Point{5, 5});
    mPlain.SetName("Again", &panel);
    EXPECT_STREQ(mPlain.GetName(), "Again");
    EXPECT_EQ(panel.GetPosition().x, 5);
}

TEST_F(TemplateTest, TheProductsOwnTemplateRefusesOnlyTheZR46EnvelopeWords)
{
    Template* kalvex = TemplateOf(SYNTH_TYPE_KALVEX);
    // The refusal needs module 14, one of these indexes and a last argument of 2 together. The two
    // allowed lines each change one of these, and index 12, which lies between the refused ones,
    // is checked after the loop.
    for (int32_t index : {11, 13, 14}) {
        EXPECT_FALSE(kalvex->IsParameterAllowed(1, 14, index, 2)) << index;
        EXPECT_TRUE(kalvex->IsParameterAllowed(1, 14, index, 0)) << index;
        EXPECT_TRUE(kalvex->IsParameterAllowed(1, 10, index, 2)) << index;
    }
    EXPECT_TRUE(kalvex->IsParameterAllowed(1, 14, 12, 2));
    EXPECT_TRUE(kalvex->HasPatchPage());
    EXPECT_STREQ(kalvex->GetName(), "Kalvex");
}

TEST_F(TemplateTest, TheProductsModuleKeysOpenPagesByLevel)
{
    // With an owner name the first display opens no owner dialog, which would hold the pages modal.
    CGlobalSettings::SetOwnerName("Test");
    PageManager* pages = PageManager::GetInstance();
    Template* kalvex = TemplateOf(SYNTH_TYPE_KALVEX);
    // Page 5 is a neutral start that none of the keys below opens, so the page number shows
    // whether a key did anything.
    pages->SetPage(5);
    kalvex->OnModuleButton(54, 0);
    EXPECT_EQ(pages->GetCurrentPageId(), 13);
    pages->SetPage(5);
    kalvex->OnModuleButton(55, 0);
    // Modules 55 and 85 open nothing at level 0, so both presses must leave page 5 showing.
    kalvex->OnModuleButton(85, 0);
    EXPECT_EQ(pages->GetCurrentPageId(), 5);
    // A voice module goes to the RACK group and opens its editor there.
    kalvex->OnModuleButton(3, 1);
    EXPECT_EQ(pages->GetCurrentPageId(), 14);
    auto* rack = dynamic_cast<CLayerTemplate*>(kalvex->GetRackDialog());
    // The cast gives null if the panel is missing or of another type, and the lines below need the
    // real rack.
    ASSERT_NE(rack, nullptr);
    EXPECT_TRUE(rack->GetContainer().IsOpenPopup());
    // The rack belongs to a template held by the shared manager, so an open popup would outlast
    // this test.
    rack->GetContainer().Close();
}

// In program mode a slot button shows the RACK group and opens VCA i's page as its module key
// does; without that VCA it shows the group.
TEST_F(TemplateTest, InProgramModeTheSlotButtonsOpenTheirVcasOnTheRack)
{
    CGlobalSettings::SetOwnerName("Test");
    PageManager* pages = PageManager::GetInstance();
    CPresetManager::sCurrentMode = 0;
    CPresetManager::sCurrentSlot = 1;
    // Module 23 is VCA 2. It is added before InitSlotParameters, which sets up the slot's
    // parameters with the module already in the program.
    Program(1).AddModule(23, 0, -1, -1);
    UIParameterManager::GetInstance()->InitSlotParameters(1);
    auto* rack = dynamic_cast<CLayerTemplate*>(TemplateOf(SYNTH_TYPE_KALVEX)->GetRackDialog());
    ASSERT_NE(rack, nullptr);
    pages->SetPage(5);
    HardControllerManager::GetInstance()->UIThreadProcessControl(196, 1);  // slot button 3: no VCA 3
    EXPECT_EQ(3, pages->GetPageGroup());
    rack->GetContainer().Close();
    // Back to page 5, so that group 3 has to come from the second button and not from the first.
    pages->SetPage(5);
    // The popup must be closed at this point, otherwise finding it open later would say nothing
    // about the second button.
    ASSERT_FALSE(rack->GetContainer().IsOpenPopup());
    HardControllerManager::GetInstance()->UIThreadProcessControl(194, 1);  // slot button 2: VCA 2, module 23
    EXPECT_EQ(3, pages->GetPageGroup());
    EXPECT_TRUE(rack->GetContainer().IsOpenPopup());
    rack->GetContainer().Close();
}

TEST_F(TemplateTest, TheManagerFilesTheTemplatesAndTheSlotsFollowTheirPrograms)
{
    // Layers count from 0 while programs count from 1. The fixture's setup has just put all four
    // on Kalvex.
    for (uint32_t layer = 0; layer < 4; ++layer)
        EXPECT_EQ(Templates().GetLayerTemplateId(layer), SYNTH_TYPE_KALVEX);
    EXPECT_STREQ(TemplateOf(1)->GetName(), "Wexa 1700");
    EXPECT_STREQ(TemplateOf(2)->GetName(), "ZR46");
    EXPECT_STREQ(TemplateOf(3)->GetName(), "Dravik");
    EXPECT_STREQ(TemplateOf(7)->GetName(), "Tovrin 3");
    for (uint32_t id : {0u, 1u, 2u, 3u, 7u}) {
        ASSERT_NE(TemplateOf(id)->GetRackDialog(), nullptr);
        EXPECT_TRUE(TemplateOf(id)->IsRackDialogPlaced());
        EXPECT_EQ(TemplateOf(id)->GetRackDialog()->GetPosition().y, 18);
    }
    // 4, 5 and 6 are gaps between filed templates, and 8 and 200 lie above the highest one, 7.
    // They all answer null with a report.
    for (uint32_t id : {4u, 5u, 6u, 8u, 200u}) {
        // Starts as a valid template, so the null checked below can only come from the lookup.
        Template* found = &*TemplateOf(0);
        const std::string console = Console([&] { found = TemplateOf(id); });
        EXPECT_EQ(found, nullptr) << id;
        EXPECT_TRUE(Reported(console, "mTemplates[inTemplateId] != NULL")) << id;
    }
    Load({SYNTH_TYPE_DRAVIK, 0, 0, 0});
    EXPECT_EQ(Templates().GetLayerTemplateId(0), SYNTH_TYPE_DRAVIK);
    // Loading type 0 after Dravik shows that a slot also goes back and does not keep its last
    // template.
    Load({SYNTH_TYPE_KALVEX, 0, 0, 0});
    EXPECT_EQ(Templates().GetLayerTemplateId(0), SYNTH_TYPE_KALVEX);
}

TEST_F(TemplateTest, ASynthTypeWithoutTemplateLoadsOnTemplateZero)
{
    for (uint32_t type : {4u, 5u, 6u, 8u, 9u, 0xFFFFFFFFu}) {
        // Dravik goes in first, so finding Kalvex afterwards proves that the fallback replaced it
        // and that the layer was not merely left as it was.
        std::string console = Console([&] { Load({SYNTH_TYPE_DRAVIK, 0, 0, 0}); });
        console = Console([&] { Load({type, 0, 0, 0}); });
        EXPECT_EQ(Templates().GetLayerTemplateId(0), SYNTH_TYPE_KALVEX) << type;
        EXPECT_NE(console.find("has no template, slot 1 follows template 0"), std::string::npos) << console;
        // Asking GetTemplate for a missing id reports an assertion, so the load has to settle on
        // template 0 without doing that.
        EXPECT_EQ(console.find("ASSERT"), std::string::npos) << console;
        // The fallback concerns only the layer; the program keeps the type it was loaded with,
        // even 0xFFFFFFFF.
        EXPECT_EQ(Program(1).GetProgramInfo().GetSynthType(), type);
    }
}

TEST_F(TemplateTest, PatchPageAccessFollowsTheCurrentSlotsTemplate)
{
    PageManager* pages = PageManager::GetInstance();
    // Only layer 1 becomes Wexa, which has no patch page; layer 0 stays on Kalvex, which has one.
    // Passing 0 or 1 below therefore switches the access on or off.
    Templates().SetLayerTemplate(1, SYNTH_TYPE_WEXA);
    Templates().UpdatePatchPageAccess(0);
    EXPECT_TRUE(pages->IsPatchPageEnabled());
    EXPECT_EQ(pages->GetPageId(15), 15);
    Templates().UpdatePatchPageAccess(1);
    EXPECT_FALSE(pages->IsPatchPageEnabled());
    // With the patch page disabled, a request for page 15 is answered with page 14.
    EXPECT_EQ(pages->GetPageId(15), 14);
    // Full access overrides the template: page 15 is answered again although the patch page is
    // still disabled.
    gFullAccess = 1;
    EXPECT_EQ(pages->GetPageId(15), 15);
    gFullAccess = 0;
    // The page manager is shared between tests, so the patch page is enabled again before leaving.
    Templates().UpdatePatchPageAccess(0);
}

TEST_F(TemplateTest, WexaStampsItsTypeAndRewritesModule75Whole)
{
    // Filled with non-zero values from 0x5A5A to 0x5A60, so a word that InitProgram skips is
    // noticed, including those that must become 0.
    for (int32_t word = 0; word < 7; ++word)
        SetWord(1, 75, word, static_cast<int16_t>(0x5A5A + word));
    // All four bytes are non-zero, so the 1, 0, 0, 0 expected below shows that the whole 32-bit
    // type is written, lowest byte first.
    Program(1).GetProgramInfo().SetSynthType(0x01020304);
    TemplateOf(SYNTH_TYPE_WEXA)->InitProgram(Program(1));
    const uint8_t* info = Program(1).GetProgramInfo().mBytes;
    EXPECT_EQ(info[32], 1);
    EXPECT_EQ(info[33], 0);
    EXPECT_EQ(info[34], 0);
    EXPECT_EQ(info[35], 0);
    uint8_t bytes[14];
    for (int32_t word = 0; word < 7; ++word) {
        const uint16_t value = static_cast<uint16_t>(Word(1, 75, word));
        // Each word is split low byte first. The expected pair 0, 77 is therefore the word 77 *
        // 256 = 19712, and the pair 7, 0 is the word 7.
        bytes[2 * word] = static_cast<uint8_t>(value);
        bytes[2 * word + 1] = static_cast<uint8_t>(value >> 8);
    }
    const uint8_t expected[14] = {1, 1, 0, 77, 7, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(bytes, expected, 14), 0);
    Template* wexa = TemplateOf(SYNTH_TYPE_WEXA);
    EXPECT_FALSE(wexa->HasPatchPage());
    EXPECT_NE(wexa->GetPicture(), TemplateOf(0)->GetPicture());
    PageManager::GetInstance()->SetPage(5);
    // Module 22's key must leave page 5 showing under this template.
    wexa->OnModuleButton(22, 0);
    EXPECT_EQ(PageManager::GetInstance()->GetCurrentPageId(), 5);
}

}  // namespace
