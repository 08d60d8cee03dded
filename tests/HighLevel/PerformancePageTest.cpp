// The PERF page: the left part of the machine's model chosen at every update, the desktop part's rows
// and moves, and the keyboard part's ribbon controls following the ribbon mode, its listener, its key
// learn of the base note and its moves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "HighLevel/CProgramRightMenuDialog.h"
#include "HighLevel/PerformanceRows.h"
#include "HighLevel/PresetDisplayNames.h"
#include "HighLevel/ProgramModDialog.h"
#include "HighLevel/ProgramModLeftDialogDesktop.h"
#include "HighLevel/ProgramModLeftDialogKeyboard.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CLabelController.h"
#include "LowLevel/KeyLabelController.h"
#include "Platform/Paths.h"
#include "tests/HighLevel/ConnectionPageFixture.h"

namespace UC {
namespace ConnectionPageTest {
namespace {

using Group = ProgramModLeftDialogKeyboard::RibbonGroup;

// Gives each test a root directory of its own and helpers to switch the machine model and the
// ribbon mode. The model decides which ribbon parameters exist, so a test sets it before it
// updates a part; SetMode then works through the mode parameter, as a control would, and reaches a
// part only while that part is active.
class PerformancePageTest : public ConnectionPageFixture
{
protected:
    void SetUp() override
    {
        // A writable array, because mkdtemp replaces the six X characters in place.
        char root[] = "/tmp/rz-perf-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(root));
        mRoot = root;
        mPreviousRoot = Platform::Root();
        // The root is moved before the base set-up runs, so paths that it takes from the platform
        // root fall in the temporary directory.
        Platform::SetRoot(mRoot);
        std::filesystem::create_directories(mRoot + "/mnt/Bin");
        ConnectionPageFixture::SetUp();
        EnableMessages();
    }
    void TearDown() override
    {
        // Model and slot are static state, put back so that the next test does not inherit them.
        CGlobalSettings::SetMachineType(false);
        CPresetManager::sCurrentSlot = 1;
        ConnectionPageFixture::TearDown();
        // The old root returns before the directory is deleted, so the platform never points at a
        // removed path.
        Platform::SetRoot(mPreviousRoot);
        std::filesystem::remove_all(mRoot);
    }
    // The machine's model, with the controller-input parameters it has (the ribbon's on the keyboard model).
    static void Model(bool inKeyboard)
    {
        CGlobalSettings::SetMachineType(inKeyboard);
        // Both slots, because the listener test compares the mode parameter of slot 1 with that of
        // slot 2.
        for (int32_t slot : {1, 2})
            Manager()->UpdateKeyboardInputParameters(slot);
    }
    // Gives null on the desktop model, which has no ribbon parameters.
    static UIParameter* Ribbon(int32_t inIndex, int32_t inSlot = 1)
    {
        return Manager()->GetUIParameter(inSlot, kProgInputsModule, inIndex);
    }
    static void SetMode(int16_t inMode)
    {
        // Parameter 5 is the ribbon mode. The second argument 0 writes the value as it is, not as
        // a step from the present one; Refresh then tells the listeners, which is how an active
        // part hears of it.
        Ribbon(5)->SetValue(inMode, 0, 1, false);
        Ribbon(5)->Refresh(false, 0);
    }
    // The keyboard part, built, updated and active.
    ProgramModLeftDialogKeyboard* KeyboardPart()
    {
        // The order matters: the model creates the parameters, Update binds the controls to them,
        // and Activate joins the mode parameter as a listener.
        Model(true);
        auto* part = Make<ProgramModLeftDialogKeyboard>(nullptr, nullptr);
        part->Update();
        part->Activate();
        return part;
    }
    // Shown and Hidden are not opposites: a graphic that is visible but disabled fails both, so
    // the tests prove that the two flags change together.
    static bool Shown(CGraphic* inGraphic) { return inGraphic->IsVisible() && inGraphic->IsEnabled(); }
    static bool Hidden(CGraphic* inGraphic) { return !inGraphic->IsVisible() && !inGraphic->IsEnabled(); }

    std::string mRoot;
    std::string mPreviousRoot;
};

TEST_F(PerformancePageTest, TheDesktopModelShowsTheFourControllerRowsAndTheAftertouchRowListsPressure)
{
    Model(false);
    // Joins output 1 of the inputs module to the filter, so that exactly one row has a connection
    // to count.
    ASSERT_GE(Connect(kProgInputsModule, 1, kFilter1, 1), 0);
    ProgramModDialog* page = Make<ProgramModDialog>();
    page->Update();
    ProgramModLeftDialogDesktop* desktop = page->GetDesktopPart();
    EXPECT_TRUE(Shown(desktop));
    EXPECT_TRUE(Hidden(page->GetKeyboardPart()));
    ASSERT_EQ(4, desktop->GetNumberOfElements());
    // The rows do not follow the port numbers: port 1, the aftertouch, comes last, which is why
    // its connection is looked for in row 3.
    const int32_t ports[4] = {0, 2, 3, 1};
    for (int32_t r = 0; r < 4; ++r) {
        EXPECT_EQ(kProgInputsModule, desktop->GetElement(r)->GetModule());
        EXPECT_EQ(ports[r], desktop->GetElement(r)->GetPort()) << r;
        EXPECT_TRUE(desktop->GetElement(r)->HasAmount());
    }
    EXPECT_EQ(0, desktop->GetElement(0)->GetConnectionCount());
    EXPECT_EQ(1, desktop->GetElement(3)->GetConnectionCount()) << "the aftertouch row shows output 1, Pressure";
    EXPECT_STREQ("Pressure", PresetDisplayNames::GetOutputName(static_cast<ModuleKind>(desktop->GetModuleKind()), 1));

    // Down from the pitch-bend knob reaches the mod-wheel knob; right from an amount value leaves the part.
    EXPECT_EQ(4, desktop->GetNeighbour(kNavDown, 1));
    // An answer of -1 means that the part has no neighbour that way and the page has to move the
    // focus on.
    EXPECT_EQ(-1, desktop->GetNeighbour(kNavRight, 2));
    EXPECT_EQ(-1, desktop->GetNeighbour(kNavUp, 1));
    EXPECT_EQ(-1, desktop->GetNeighbour(kNavDown, 10));
}

TEST_F(PerformancePageTest, EveryUpdateAsksTheModelAndTheMovesPassOverTheHiddenPart)
{
    ProgramModDialog* page = Make<ProgramModDialog>();
    // The model changes after the page was built, so only Update can have chosen the part.
    Model(true);
    page->Update();
    EXPECT_TRUE(Shown(page->GetKeyboardPart()));
    EXPECT_TRUE(Hidden(page->GetDesktopPart()));
    // Page entry 0 is the keyboard part, 1 the desktop part and 2 the menu. Entry 1 is hidden
    // here, so right goes from 0 straight to 2.
    page->SetFocus(0, true);
    page->Navigate(kNavRight);
    EXPECT_EQ(2, page->GetFocus()) << "right from the keyboard part reaches the menu";
    page->Navigate(kNavLeft);
    EXPECT_EQ(0, page->GetFocus()) << "and left comes back";

    Model(false);
    page->Update();
    EXPECT_TRUE(Shown(page->GetDesktopPart()));
    EXPECT_TRUE(Hidden(page->GetKeyboardPart()));
    // With the parts exchanged, left from the menu must stop at 1 and not return to the hidden
    // entry 0.
    page->SetFocus(1, true);
    page->Navigate(kNavRight);
    EXPECT_EQ(2, page->GetFocus());
    page->Navigate(kNavLeft);
    EXPECT_EQ(1, page->GetFocus());
}

TEST_F(PerformancePageTest, TheRibbonModeShowsItsControlsAndAnyOtherValueChangesNothing)
{
    ProgramModLeftDialogKeyboard* part = KeyboardPart();
    struct Look
    {
        int32_t mode;
        // The first six flags stand in the order of RibbonGroup, since they are copied to an array
        // indexed by group.
        bool velocity, baseNote, quantize, zero, returnToZero, range, ribbonRow;
    };
    const Look looks[] = {
        {0, false, false, true, true, true, true, false},     // PITCH BEND
        {1, false, false, false, true, true, false, true},    // MODULATION
        {2, true, true, false, false, false, true, false},    // SELF TRIGGER
        {3, false, false, false, false, false, false, false}, // OFF
        {7, false, false, false, false, false, false, false}, // as OFF left it
    };
    // The order of the rows counts: mode 7 is applied straight after OFF, and because an unknown
    // mode changes nothing, it must still show the look of mode 3.
    for (const Look& look : looks) {
        part->ApplyRibbonMode(look.mode);
        const bool shown[6] = {look.velocity, look.baseNote, look.quantize, look.zero, look.returnToZero, look.range};
        for (int32_t group = 0; group < ProgramModLeftDialogKeyboard::kRibbonGroupCount; ++group) {
            CGraphic* label = part->GetGroupLabel(static_cast<Group>(group));
            CGraphic* control = part->GetGroupControl(static_cast<Group>(group));
            EXPECT_TRUE(shown[group] ? Shown(label) : Hidden(label)) << "mode " << look.mode << " group " << group;
            EXPECT_TRUE(shown[group] ? Shown(control) : Hidden(control)) << "mode " << look.mode << " group " << group;
        }
        EXPECT_TRUE(look.ribbonRow ? Shown(part->GetRibbonRow()) : Hidden(part->GetRibbonRow())) << look.mode;
        // The ribbon row is held exactly when it is hidden: of these modes, only 1 releases it.
        EXPECT_EQ(!look.ribbonRow, part->GetRibbonRow()->mHeld) << "mode " << look.mode;
        // The mode value stays in sight even in OFF, otherwise the mode could not be turned back.
        EXPECT_TRUE(Shown(part->GetModeValue()));
    }
}

TEST_F(PerformancePageTest, UpdateBindsTheRibbonParametersAndTurningTheModeChangesTheControlsAtOnce)
{
    ProgramModLeftDialogKeyboard* part = KeyboardPart();
    // Parameter numbers by control index. They are not in sequence: control 3 has parameter 9, and
    // parameter 8 belongs to the last control.
    const int32_t bound[7] = {5, 6, 7, 9, 10, 11, 8};
    for (int32_t i = 0; i < 7; ++i) {
        ASSERT_NE(nullptr, part->GetControl(i)->GetUIParameter()) << i;
        EXPECT_EQ(bound[i], part->GetControl(i)->GetUIParameter()->GetParameterId()) << i;
    }
    SetMode(2);
    EXPECT_TRUE(Shown(part->GetGroupControl(ProgramModLeftDialogKeyboard::kVelocityGroup)));
    EXPECT_TRUE(Hidden(part->GetGroupControl(ProgramModLeftDialogKeyboard::kZeroGroup)));
    // Right from the mode value passes over the hidden zero position to the velocity knob.
    part->SetFocus(0, true);
    // Event 207 is the right arrow. Mode 2 hides the zero position at entry 1, so the focus goes
    // from 0 to 2.
    part->HandleEvent(207, 1);
    EXPECT_EQ(2, part->GetFocus());
    SetMode(1);
    EXPECT_TRUE(Shown(part->GetRibbonRow()));
    part->SetFocus(0, true);
    // In mode 1 the zero position is shown again, so the same arrow stops at entry 1.
    part->HandleEvent(207, 1);
    EXPECT_EQ(1, part->GetFocus()) << "one arrow, one move";
    // Once left, the mode no longer reaches the part.
    part->Deactivate();
    // Mode 3 would hide the ribbon row of a listening part. That it stays shown proves that
    // Deactivate ended the listening.
    SetMode(3);
    EXPECT_TRUE(Shown(part->GetRibbonRow()));
}

TEST_F(PerformancePageTest, DeactivateLeavesTheModeParameterThatActivateJoined)
{
    ProgramModLeftDialogKeyboard* part = KeyboardPart();
    // Slot 2 needs a mode parameter of its own, so that a listener wrongly taken from it would
    // show in its count.
    Manager()->InitSlotParameters(2);
    Manager()->UpdateKeyboardInputParameters(2);
    const size_t slotOne = Ribbon(5, 1)->GetListenerCount();
    const size_t slotTwo = Ribbon(5, 2)->GetListenerCount();
    // The current slot changes between Activate and Deactivate. Looking the parameter up by
    // current slot would leave slot 1 with a listener too many, so the part has to remember the
    // one it joined.
    CPresetManager::sCurrentSlot = 2;
    part->Deactivate();
    EXPECT_EQ(slotOne - 1, Ribbon(5, 1)->GetListenerCount());
    EXPECT_EQ(slotTwo, Ribbon(5, 2)->GetListenerCount());
    // A parameter that goes while the part listens is forgotten, not left later.
    CPresetManager::sCurrentSlot = 1;
    part->Activate();
    // The desktop model takes the ribbon parameters away while the part listens; Deactivate must
    // then not touch the one that has gone.
    Model(false);
    part->Deactivate();
}

TEST_F(PerformancePageTest, EnterOnTheBaseNoteLearnsTheNextKeyAndExitStopsLearning)
{
    ProgramModLeftDialogKeyboard* part = KeyboardPart();
    // Self trigger is the mode that shows the base note, so the entry can take the focus.
    SetMode(2);
    KeyLabelController* baseNote = part->GetBaseNoteValue();
    part->SetFocus(ProgramModLeftDialogKeyboard::kBaseNoteEntry, false);
    // Event 190 is Enter and starts the learning; 189 below is Exit.
    part->HandleEvent(190, 1);
    EXPECT_TRUE(baseNote->IsLearning());
    EXPECT_EQ("Use the keyboard to set key value", Message());
    // The event is packed from the top byte down: status, note, velocity. Note-on 0x90, note 64
    // and velocity 100 give 0x90406400, and the note number becomes the parameter's value.
    baseNote->OnMidiEvent(0x90u << 24 | 64u << 16 | 100u << 8);
    EXPECT_EQ(64, Ribbon(7)->GetValue());
    EXPECT_TRUE(part->HandleEvent(189, 1));
    EXPECT_FALSE(baseNote->IsLearning());
    EXPECT_FALSE(part->IsEditing());
    // A second key, note 70, must be ignored now that learning has stopped, so the value stays 64.
    baseNote->OnMidiEvent(0x90u << 24 | 70u << 16 | 100u << 8);
    EXPECT_EQ(64, Ribbon(7)->GetValue());

    // An update during the learn stops it too.
    part->HandleEvent(190, 1);
    ASSERT_TRUE(baseNote->IsLearning());
    part->Update();
    EXPECT_FALSE(baseNote->IsLearning());
}

TEST_F(PerformancePageTest, TheKeyboardPartsMovesFollowItsTable)
{
    ProgramModLeftDialogKeyboard* part = KeyboardPart();
    SetMode(1);
    struct Case
    {
        int8_t from;
        NavDirection direction;
        int8_t to;
    };
    // Some pairs are walked both ways, such as 6 down to 10 and 10 up to 6. The last two cases
    // leave the part and give -1.
    const Case cases[] = {{0, kNavDown, 5},  {5, kNavDown, 6},   {6, kNavDown, 10}, {10, kNavUp, 6},
                          {11, kNavUp, 7},   {12, kNavUp, 9},    {7, kNavUp, 4},    {9, kNavLeft, 8},
                          {13, kNavUp, 10},  {21, kNavRight, -1}, {19, kNavDown, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(c.to, part->GetNeighbour(c.direction, c.from)) << int(c.from) << " direction " << c.direction;
}

TEST_F(PerformancePageTest, WithoutTheRibbonParametersItsControlsAreUnboundAndDisabled)
{
    Model(false);
    auto* part = Make<ProgramModLeftDialogKeyboard>(nullptr, nullptr);
    part->Update();
    // There is no mode parameter to join here, so Activate and the Deactivate at the end must both
    // manage without one.
    part->Activate();
    for (int32_t i = 0; i < 7; ++i) {
        EXPECT_EQ(nullptr, part->GetControl(i)->GetUIParameter()) << i;
        // The controls come back as a type other than CGraphic, so the cast is needed to ask for
        // the enabled flag.
        EXPECT_FALSE(dynamic_cast<CGraphic*>(part->GetControl(i))->IsEnabled()) << i;
    }
    part->Deactivate();
}

}  // namespace
}  // namespace ConnectionPageTest
}  // namespace UC
