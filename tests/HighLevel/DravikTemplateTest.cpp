// The Dravik template: names, hidden parameters, waveform tables, the mix link and the decay switch.
#include <gtest/gtest.h>

#include "HighLevel/CGlobalSettings.h"

#include <string>

#include "HighLevel/PageManager.h"
#include "LowLevel/Plan/PlanManager.h"
#include "HighLevel/Template/Dravik/CDravikDialog.h"
#include "TemplateFixture.h"

using namespace UC;

namespace {

// Checks what the Dravik template does to a slot's words and parameters. Tests write stored words
// with SetWord, configure the slots with a load, edit parameters with Set or SetAndNotify, and
// read the words that result. Two links matter here: the mix (31, 8) also writes 16256 minus its
// value to (31, 7), and the switch (74, 7) makes the decays (14, 9) and (15, 9) write the releases
// at parameter 10 too. A link is an action borrowed from the driven parameter and attached to the
// driving one, so tests count actions and check that borrowing harms neither side.
class DravikTemplateTest : public TemplateFixture
{
protected:
    static Template* Dravik() { return TemplateOf(SYNTH_TYPE_DRAVIK); }
    // Slots 1 and 2 both get the template, so a test can change one and use the other as a
    // control.
    static void LoadDravik() { Load({SYNTH_TYPE_DRAVIK, SYNTH_TYPE_DRAVIK, 0, 0}); }
    // Counts the actions attached to a parameter. A link adds one to the parameter that drives it,
    // so a second entry means the link was made twice.
    static size_t Extras(int32_t inTarget, int32_t inModule, int32_t inIndex)
    {
        return Parameter(inTarget, inModule, inIndex)->GetKernelActions().size();
    }
};

TEST_F(DravikTemplateTest, InitProgramStampsTheTypeAndModule74sTypeWordOnly)
{
    // Written first so that an InitProgram that cleared or overwrote more than the type word would
    // show.
    SetWord(1, 74, 4, 1234);
    Dravik()->InitProgram(Program(1));
    EXPECT_EQ(Program(1).GetProgramInfo().GetSynthType(), 3u);
    EXPECT_EQ(Word(1, 74, 3), 3);
    EXPECT_EQ(Word(1, 74, 4), 1234);
}

TEST_F(DravikTemplateTest, MixDrivesChannelOneInversely)
{
    LoadDravik();
    // Each row holds the mix value, then the words expected at 7 and 8: a mix of 4000 leaves 16256
    // - 4000 = 12256 at 7.
    const int16_t cases[][3] = {{0, 16256, 0}, {16256, 0, 16256}, {8128, 8128, 8128}, {4000, 12256, 4000}};
    for (const auto& c : cases) {
        Set(1, 31, 8, c[0]);
        EXPECT_EQ(Word(1, 31, 7), c[1]) << c[0];
        EXPECT_EQ(Word(1, 31, 8), c[2]) << c[0];
    }
    // The parameter object keeps the mix value as given, 4000, while its word holds 12256: the
    // inversion happens on the way to the word.
    EXPECT_EQ(Parameter(1, 31, 7)->GetValue(), 4000);
}

TEST_F(DravikTemplateTest, TheDecaySwitchCopiesThenLinksOrZeroesTheReleases)
{
    LoadDravik();
    UIParameter* decaySwitch = Parameter(1, 74, 7);
    ASSERT_NE(decaySwitch, nullptr);
    EXPECT_EQ(decaySwitch->GetMax(), 1);
    EXPECT_STREQ(decaySwitch->GetValueText(false), "OFF");
    Set(1, 14, 9, 3000);
    Set(1, 15, 9, 5000);
    EXPECT_EQ(Word(1, 14, 10), 0);

    // The switch does its work in a listener, so it is set with a notification. Turning it on
    // copies the decays at once, 3000 and 5000, without waiting for the next decay edit.
    SetAndNotify(1, 74, 7, 1);
    EXPECT_STREQ(decaySwitch->GetValueText(false), "ON");
    EXPECT_EQ(Word(1, 14, 10), 3000);
    EXPECT_EQ(Word(1, 15, 10), 5000);
    // Each envelope has its own link: this edit moves the release of 14 and leaves that of 15 at
    // 5000.
    Set(1, 14, 9, 7000);
    EXPECT_EQ(Word(1, 14, 10), 7000);
    EXPECT_EQ(Word(1, 15, 10), 5000);
    // A switch announced on again links nothing twice.
    decaySwitch->NotifyListeners();
    EXPECT_EQ(Extras(1, 14, 9), 1u);

    // Turning off writes 0 over the last copies, 7000 and 5000, and removes the links, so the
    // decays of 9000 set below no longer reach the releases.
    SetAndNotify(1, 74, 7, 0);
    EXPECT_EQ(Word(1, 14, 10), 0);
    EXPECT_EQ(Word(1, 15, 10), 0);
    Set(1, 14, 9, 9000);
    Set(1, 15, 9, 9000);
    EXPECT_EQ(Word(1, 14, 10), 0);
    EXPECT_EQ(Word(1, 15, 10), 0);
    // The release parameters still have their own actions: the link borrowed them.
    Set(1, 14, 10, 1234);
    EXPECT_EQ(Word(1, 14, 10), 1234);
}

TEST_F(DravikTemplateTest, AStoredSwitchLinksAtLoadWithoutChangingTheReleases)
{
    // Stored before the load, so the configuration finds the switch already on. Linking must not
    // copy here: the stored release 444 differs from the decay 111 and would be lost. The first
    // decay edit after the load is what overwrites it.
    SetWord(1, 74, 7, 1);
    SetWord(1, 14, 10, 444);
    SetWord(1, 14, 9, 111);
    LoadDravik();
    EXPECT_EQ(Word(1, 14, 10), 444);
    Set(1, 14, 9, 2222);
    EXPECT_EQ(Word(1, 14, 10), 2222);
}

TEST_F(DravikTemplateTest, RepeatedConfigurationAddsNoActionOrListener)
{
    SetWord(2, 74, 7, 1);
    LoadDravik();
    for (int i = 0; i < 3; ++i)
        LoadOneSlot(0, SYNTH_TYPE_DRAVIK);  // slot 2 configured again each time, never released
    // Still one action per link after four configurations. The words alone could not tell, since a
    // second identical action would write the same value again.
    EXPECT_EQ(Extras(2, 31, 8), 1u);
    EXPECT_EQ(Extras(2, 14, 9), 1u);
    EXPECT_EQ(Extras(2, 15, 9), 1u);
    EXPECT_EQ(Parameter(2, 74, 7)->GetListenerCount(), 1u);
    Set(2, 31, 8, 1000);
    EXPECT_EQ(Word(2, 31, 7), 15256);
}

TEST_F(DravikTemplateTest, AnotherTemplateInTheSlotKeepsNoLink)
{
    SetWord(1, 74, 7, 1);
    LoadDravik();
    Load({SYNTH_TYPE_KALVEX, SYNTH_TYPE_DRAVIK, 0, 0});
    // Under Dravik this value would be stored as 16256 - 1000 = 15256.
    Set(1, 31, 7, 1000);
    EXPECT_EQ(Word(1, 31, 7), 1000);  // stored uninverted
    // With the link still in place this would put 13256 at (31, 7), as it does for slot 2 at the
    // end of the test.
    Set(1, 31, 8, 3000);
    EXPECT_EQ(Word(1, 31, 7), 1000);
    SetWord(1, 14, 10, 55);
    Set(1, 14, 9, 6000);
    EXPECT_EQ(Word(1, 14, 10), 55);
    EXPECT_EQ(Parameter(1, 74, 7)->GetListenerCount(), 0u);
    // Slot 2 stays a Dravik slot.
    Set(2, 31, 8, 3000);
    EXPECT_EQ(Word(2, 31, 7), 13256);
}

TEST_F(DravikTemplateTest, BorrowedActionsSurviveTheirHoldersRecreation)
{
    LoadDravik();
    SetAndNotify(1, 74, 7, 1);
    // The holders go with their modules and take none of the borrowed actions with them.
    Manager()->ReinitModule(1, 31, true);
    Manager()->ReinitModule(1, 14, true);
    SetAndNotify(1, 74, 7, 0);
    Set(1, 14, 9, 4000);
    Set(1, 15, 9, 4000);
    EXPECT_EQ(Word(1, 15, 10), 0);
    Set(1, 14, 10, 10);
    EXPECT_EQ(Word(1, 14, 10), 10);
    // A new load links the recreated module again, so a mix of 16256 leaves 0 at (31, 7).
    LoadDravik();
    Set(1, 31, 8, 16256);
    EXPECT_EQ(Word(1, 31, 7), 0);
}

TEST_F(DravikTemplateTest, WaveformsStoreTheTemplatesCodes)
{
    LoadDravik();
    struct Case
    {
        int32_t module;
        int16_t step;
        int16_t code;
    };
    // The code depends on the oscillator as well as the step: step 0 stores 3 on oscillator 1 but
    // 4 on oscillator 4.
    const Case cases[] = {{2, 2, 0}, {2, 5, 9}, {1, 0, 3}, {3, 1, 7}, {4, 1, 10}, {4, 0, 4}};
    for (const Case& c : cases) {
        Set(1, c.module, 12, c.step);
        EXPECT_EQ(Word(1, c.module, 12), c.code) << c.module << "/" << c.step;
    }
    EXPECT_EQ(Parameter(1, 2, 12)->GetMax(), 5);
    EXPECT_EQ(Parameter(1, 4, 12)->GetMax(), 1);
    // The outputs start at 9 so that the final count of 0 shows that a refusal writes it. Modules
    // 0 and 5 lie just outside the oscillators, and parameter 10 is not the waveform.
    uint16_t min = 9;
    uint16_t max = 9;
    const int16_t* table = nullptr;
    int16_t count = 9;
    EXPECT_FALSE(Dravik()->GetParameterTranscoding(0, 12, min, max, table, count));
    EXPECT_FALSE(Dravik()->GetParameterTranscoding(5, 12, min, max, table, count));
    EXPECT_FALSE(Dravik()->GetParameterTranscoding(1, 10, min, max, table, count));
    EXPECT_EQ(table, nullptr);
    EXPECT_EQ(count, 0);
}

TEST_F(DravikTemplateTest, RefusedParametersAndNames)
{
    struct Case
    {
        int32_t module;
        int32_t parameter;
        bool allowed;
    };
    // Refusals go by module as well as number: parameter 9 is refused on oscillator 1 but allowed
    // on 2. The driven ends of the links, (31, 7) and (14, 10), are refused while their drivers,
    // (31, 8) and (14, 9), are allowed.
    const Case cases[] = {
        {1, 9, false},  {1, 10, false}, {1, 8, true},   {2, 9, true},   {4, 8, false},  {14, 10, false},
        {15, 12, false}, {14, 13, false}, {14, 14, false}, {14, 16, false}, {14, 17, false}, {14, 19, false},
        {14, 9, true},  {14, 11, true}, {10, 9, false}, {10, 10, false}, {10, 7, true},  {44, 8, false},
        {44, 7, true},  {31, 7, false}, {31, 9, false}, {31, 8, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Dravik()->IsParameterAllowed(1, c.module, c.parameter, 0), c.allowed)
            << c.module << ":" << c.parameter;
    // Allowed and selectable are separate answers: module 1 is allowed but not selectable.
    EXPECT_FALSE(Dravik()->IsModuleAllowed(4));
    EXPECT_TRUE(Dravik()->IsModuleAllowed(1));
    EXPECT_FALSE(Dravik()->IsModuleSelectable(1));
    EXPECT_TRUE(Dravik()->IsModuleSelectable(2));
    EXPECT_STREQ(Dravik()->GetModuleName(14), "Output Env.");
    EXPECT_STREQ(Dravik()->GetModuleShortName(44), "Ev->Flt");
    EXPECT_EQ(Dravik()->GetModuleName(53), nullptr);
    EXPECT_STREQ(Dravik()->GetParameterName(30, 10), "Noise");
    EXPECT_STREQ(Dravik()->GetParameterName(31, 8), "Mix");
    EXPECT_EQ(Dravik()->GetParameterName(31, 7), nullptr);
    for (TemplateGroup group : {0, 1, 2, 3})
        EXPECT_FALSE(Dravik()->IsMacroModuleSelectable(group));
    // Group 4 lies just past the four tested above; it is answered with true and a report on the
    // console, which is captured here.
    const std::string console = Console([] { EXPECT_TRUE(Dravik()->IsMacroModuleSelectable(4)); });
    EXPECT_TRUE(Reported(console, "0"));
    char text[64];
    Dravik()->GetMacroTargetName(1, false, 0, text, 64);
    EXPECT_STREQ(text, "Prog 1 - Filter");
    Dravik()->GetMacroTargetName(3, true, 1, text, 64);
    EXPECT_STREQ(text, "Prog 1 - Filter Env.");
    Dravik()->GetMacroTargetName(0, false, 1, text, 64);
    EXPECT_STREQ(text, "Prog 1 - Oscillator 2");
}

TEST_F(DravikTemplateTest, ModuleKeysOpenTheRackZoomOrTheLfoPages)
{
    // With an owner name the first display opens no owner dialog, which would hold the pages modal.
    CGlobalSettings::SetOwnerName("Test");
    PageManager* pages = PageManager::GetInstance();
    auto* rack = dynamic_cast<CDravikDialog*>(Dravik()->GetRackDialog());
    ASSERT_NE(rack, nullptr);
    // Starts from a page that none of these keys opens, so a change of page can only come from the
    // key.
    pages->SetPage(5);
    Dravik()->OnModuleButton(2, 0);
    EXPECT_EQ(pages->GetCurrentPageId(), 14);
    EXPECT_EQ(rack->GetOpenZoomPage(), rack->GetPage(CDravikDialog::kOscillatorPanel));
    Dravik()->OnModuleButton(53, 0);
    EXPECT_EQ(rack->GetOpenZoomPage(), rack->GetPage(CDravikDialog::kLfoPanel));
    // The LFO zoom page is still open over the rack; it is closed so that the next key starts with
    // nothing above the pages.
    PlanManager::GetInstance()->CloseTopPopup(false);
    Dravik()->OnModuleButton(54, 0);
    EXPECT_EQ(pages->GetCurrentPageId(), 13);
    pages->SetPage(5);
    Dravik()->OnModuleButton(56, 0);
    EXPECT_EQ(pages->GetCurrentPageId(), 11);
    pages->SetPage(5);
    // Neither of these two modules has a page to open, so the page set just before must remain.
    Dravik()->OnModuleButton(57, 0);
    Dravik()->OnModuleButton(81, 0);
    EXPECT_EQ(pages->GetCurrentPageId(), 5);
}

}  // namespace
