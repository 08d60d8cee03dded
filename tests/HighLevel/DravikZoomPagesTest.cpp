// The Dravik zoom pages: the LFO sync box on (53, 11), the oscillator page's switches as connections
// (only the missing ones created, a refusal at 80 shown as off), the tune knob on the multi's
// transpose of the current slot, the mixer's switches, and the modifiers' keyboard-control amounts.
#include <gtest/gtest.h>

#include "HighLevel/Template/Dravik/CDravikModules.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/SimpleGraphicControl.h"
#include "tests/HighLevel/DravikFixture.h"

namespace UC {
namespace {

using FrameTest::DravikFixture;

// Opens the zoom pages from the dialog registry and works their widgets with key events, where
// Enter carries 1 for a press and 0 for a release, and the encoder carries a signed turn. Many of
// the switches stand for connections of the slot: toggling one edits the connection list, and the
// widget then shows what the list holds, not what was asked for. Pages read parameters and
// connections as they open, so tests prepare the slot before calling Open. Results are read from
// the widget and from the list.
constexpr int32_t kEnter = 190;
constexpr int32_t kEncoder = 64;

class DravikZoomPagesTest : public DravikFixture
{
protected:
    template <typename T>
    static T* Page(int32_t inEntry)
    {
        // Gives null when the registry entry is of another type. The entry numbers match the page
        // numbers of the rack panel, such as 3 for the oscillators and 5 for the modifiers.
        return dynamic_cast<T*>(sModuleDialogs[inEntry]);
    }
    // Opens the page as the rack panel does and puts the focus on a widget.
    static void Open(CDravZoomPage* ioPage, int8_t inFocus)
    {
        ioPage->SetPosition(Point{20, 30});
        ioPage->OpenPopupWithMargin();
        // The focus goes in last, on the opened page, because the key events that follow act on
        // the focused widget.
        ioPage->SetFocus(inFocus, false);
    }
    static void Close() { PlanManager::GetInstance()->PopAllPlans(false); }
    // Takes the same numbers as SetFocus, so one constant serves for moving to a switch and for
    // reading its text.
    static std::string Text(CDravZoomPage* inPage, int32_t inIndex) { return inPage->GetSwitchField(inIndex)->GetText(); }
    // Returns null for a widget that found no parameter to bind.
    static UIParameter* Bound(CDravZoomPage* inPage, int32_t inIndex)
    {
        return inPage->GetControl(inIndex)->GetUIParameter();
    }
};

TEST_F(DravikZoomPagesTest, TheLfoSyncBoxFollowsTheParameterAndEnterTogglesIt)
{
    CDravLfo* lfo = Page<CDravLfo>(1);
    ASSERT_NE(nullptr, lfo);
    UIParameter* sync = UIParameterManager::GetInstance()->GetUIParameter(1, 53, 11);
    ASSERT_NE(nullptr, sync);
    // Set before the page opens, to give the toggles below a known start.
    sync->SetValue(0, 0, 0, false);
    Open(lfo, CDravLfo::kSyncBox);
    EXPECT_EQ(0, lfo->GetCheckBox(CDravLfo::kSyncBox)->mChecked) << "the box shows the parameter at opening";
    lfo->HandleEvent(kEnter, 1);
    EXPECT_EQ(1, sync->GetValue());
    EXPECT_EQ(1, lfo->GetCheckBox(CDravLfo::kSyncBox)->mChecked);
    lfo->HandleEvent(kEnter, 1);
    EXPECT_EQ(0, sync->GetValue());
    EXPECT_EQ(0, lfo->GetCheckBox(CDravLfo::kSyncBox)->mChecked);
    lfo->HandleEvent(kEnter, 0);
    EXPECT_EQ(0, sync->GetValue()) << "a release does nothing";
    EXPECT_EQ(53, Bound(lfo, 0)->GetModuleId());
    EXPECT_EQ(8, Bound(lfo, 0)->GetParameterId());
}

TEST_F(DravikZoomPagesTest, TheOscillatorSyncShowsThePresentConnectionAndEnterRemovesIt)
{
    CDravOsc* osc = Page<CDravOsc>(3);
    // This is the connection the sync box stands for: output 1 of oscillator 1 into input 3 of
    // oscillator 2.
    Connections().CreateConnection(1, 1, 0, 2, 3, 16256, 0, 1);
    Open(osc, CDravOsc::kSyncBox);
    EXPECT_EQ(1, osc->GetCheckBox(CDravOsc::kSyncBox)->mChecked);
    osc->HandleEvent(kEnter, 1);
    EXPECT_FALSE(Has(1, 1, 0, 2, 3));
    EXPECT_EQ(0, osc->GetCheckBox(CDravOsc::kSyncBox)->mChecked);
    osc->SetFocus(CDravOsc::kOsc3Control, false);
    osc->HandleEvent(kEnter, 1);
    EXPECT_EQ("ON", Text(osc, CDravOsc::kOsc3Control));
    // Comparing the whole list also proves that the sync connection is gone and that this switch
    // added a single one, from the keyboard to oscillator 3.
    EXPECT_EQ((std::vector<std::string>{"0:1 -> 3:0 tag 0 amount 16256 polarity 1"}), List());
}

TEST_F(DravikZoomPagesTest, OscModulationCreatesOnlyTheMissingConnection)
{
    CDravOsc* osc = Page<CDravOsc>(3);
    // Half of the pair that this switch stands for. The other half, to oscillator 1, is missing,
    // so the switch reads OFF and Enter has to turn it on.
    Connections().CreateConnection(31, 0, 0, 2, 0, 3250, 0, 1);
    Open(osc, CDravOsc::kOscModulation);
    EXPECT_EQ("OFF", Text(osc, CDravOsc::kOscModulation)) << "only the connection to oscillator 1 decides";
    osc->HandleEvent(kEnter, 1);
    EXPECT_EQ("ON", Text(osc, CDravOsc::kOscModulation));
    // Two lines and not three: the connection to oscillator 2 was kept as it was and not created a
    // second time.
    EXPECT_EQ((std::vector<std::string>{"31:0 -> 1:0 tag 0 amount 3250 polarity 1",
                                        "31:0 -> 2:0 tag 0 amount 3250 polarity 1"}),
              List());
    // Turning off removes both connections, including the one that was there before the page
    // opened.
    osc->HandleEvent(kEnter, 1);
    EXPECT_EQ("OFF", Text(osc, CDravOsc::kOscModulation));
    EXPECT_TRUE(List().empty());
}

TEST_F(DravikZoomPagesTest, AToggleRefusedAtEightyConnectionsShowsTheOffState)
{
    // The filler runs from the keyboard into oscillator 4, which none of the switches below stands
    // for, so they all start as OFF and each Enter asks for a new connection.
    Fill(80);
    CDravOsc* osc = Page<CDravOsc>(3);
    Open(osc, CDravOsc::kOsc3Control);
    osc->HandleEvent(kEnter, 1);
    EXPECT_EQ("OFF", Text(osc, CDravOsc::kOsc3Control));
    osc->SetFocus(CDravOsc::kSyncBox, false);
    osc->HandleEvent(kEnter, 1);
    EXPECT_EQ(0, osc->GetCheckBox(CDravOsc::kSyncBox)->mChecked);
    osc->SetFocus(CDravOsc::kOscModulation, false);
    osc->HandleEvent(kEnter, 1);
    EXPECT_EQ("OFF", Text(osc, CDravOsc::kOscModulation));
    CDravMixer* mixer = Page<CDravMixer>(4);
    Close();
    Open(mixer, 1);
    mixer->HandleEvent(kEnter, 1);
    EXPECT_EQ("OFF", Text(mixer, 1));
    // The refused toggles neither added a connection nor pushed out an existing one.
    EXPECT_EQ(80, Connections().GetConnectionsNumber());
}

TEST_F(DravikZoomPagesTest, TheTuneKnobEditsTheTransposeOfTheCurrentSlotInTheMulti)
{
    CDravControllers* controllers = Page<CDravControllers>(2);
    // Chosen before the page opens, since opening binds the knobs to the slot that is current
    // then.
    CPresetManager::sCurrentSlot = 3;
    Open(controllers, 0);
    UIParameter* tune = Bound(controllers, 0);
    ASSERT_NE(nullptr, tune);
    EXPECT_EQ(0, tune->GetTarget());
    EXPECT_EQ(82, tune->GetModuleId());
    // The parameter number is 9 times the slot, here 9 * 3 = 27. The second knob needs no such
    // step: it has slot 3 as its target and keeps parameter 12.
    EXPECT_EQ(27, tune->GetParameterId());
    EXPECT_EQ(3, Bound(controllers, 1)->GetTarget());
    EXPECT_EQ(57, Bound(controllers, 1)->GetModuleId());
    EXPECT_EQ(12, Bound(controllers, 1)->GetParameterId());
}

TEST_F(DravikZoomPagesTest, TheMixerSwitchesToggleTheirConnectionsAtFullAmount)
{
    CDravMixer* mixer = Page<CDravMixer>(4);
    // Just the first switch has its connection, so the table expects one ON and four OFF.
    Connections().CreateConnection(1, 0, 0, 30, 0, 16256, 0, 1);
    Open(mixer, 1);
    const struct
    {
        int8_t focus;
        const char* shown;
        const char* connection;
    } switches[] = {
        {1, "ON", "1:0 -> 30:0"}, {2, "OFF", "80:0 -> 30:4"}, {5, "OFF", "2:0 -> 30:1"},
        {6, "OFF", "4:0 -> 30:3"}, {9, "OFF", "3:0 -> 30:2"},
    };
    for (const auto& s : switches)
        EXPECT_EQ(s.shown, Text(mixer, s.focus)) << int(s.focus);
    // The focus is still on switch 1 from Open, so this removes the prepared connection and the
    // loop below starts with an empty list.
    mixer->HandleEvent(kEnter, 1);
    EXPECT_EQ("OFF", Text(mixer, 1));
    EXPECT_TRUE(List().empty());
    for (const auto& s : switches) {
        mixer->SetFocus(s.focus, false);
        mixer->HandleEvent(kEnter, 1);
        EXPECT_EQ("ON", Text(mixer, s.focus)) << int(s.focus);
    }
    ASSERT_EQ(5u, List().size());
    for (const auto& s : switches) {
        bool found = false;
        // Searched for and not compared by position, because the list need not keep the order in
        // which the switches were turned on.
        for (const std::string& line : List())
            found = found || line == std::string(s.connection) + " tag 0 amount 16256 polarity 1";
        EXPECT_TRUE(found) << s.connection;
    }
}

TEST_F(DravikZoomPagesTest, TheKeyboardControlsReadAndReweighTheirSharedConnection)
{
    CDravModifiers* modifiers = Page<CDravModifiers>(5);
    // Both keyboard controls share this one connection and its amount tells them apart: 2709 means
    // the second is on and the first is off.
    Connections().CreateConnection(0, 1, 0, 10, 1, 2709, 0, 1);
    // The index stays valid as long as no connection is added or removed. The filter modulation
    // switch does that, but after the last use of the index.
    const int32_t index = Connections().GetConnectionIndex(0, 1, 0, 10, 1);
    Open(modifiers, CDravModifiers::kKeyboardControl1);
    EXPECT_EQ("OFF", Text(modifiers, CDravModifiers::kKeyboardControl1)) << "read at every opening";
    EXPECT_EQ("ON", Text(modifiers, CDravModifiers::kKeyboardControl2));
    EXPECT_EQ("OFF", Text(modifiers, CDravModifiers::kFilterModulation));

    // Puts the switch into edit mode, where the encoder turns its value. Enter is pressed again
    // before the focus moves to another switch.
    modifiers->HandleEvent(kEnter, 1);
    ASSERT_TRUE(modifiers->IsEditing());
    mLink.mSent.clear();
    modifiers->HandleEvent(kEncoder, -1);
    EXPECT_EQ(2709, Connections().GetConnection(index).GetAmount()) << "a negative turn on OFF does nothing";
    modifiers->HandleEvent(kEncoder, 1);
    EXPECT_EQ("ON", Text(modifiers, CDravModifiers::kKeyboardControl1));
    // The first control adds its share to the second's: 2709 + 1355 = 4064, the amount with both
    // on.
    EXPECT_EQ(4064, Connections().GetConnection(index).GetAmount());
    // One message for two turns: the negative turn on OFF sent nothing.
    EXPECT_EQ(1, SentOf(kDspSetConnectionAmount));
    modifiers->HandleEvent(kEncoder, 1);
    EXPECT_EQ(4064, Connections().GetConnection(index).GetAmount()) << "a positive turn on ON does nothing";

    // Texts out of step with the amount: the amount stays within the two switches' range.
    modifiers->HandleEvent(kEnter, 1);
    modifiers->SetFocus(CDravModifiers::kKeyboardControl2, false);
    modifiers->HandleEvent(kEnter, 1);
    // Less than the second control's share of 2709. Taking that away would give 1000 - 2709 =
    // -1709, so the result is held at 0.
    Connections().SetConnectionAmount(index, 1000);
    modifiers->HandleEvent(kEncoder, -1);
    EXPECT_EQ("OFF", Text(modifiers, CDravModifiers::kKeyboardControl2));
    EXPECT_EQ(0, Connections().GetConnection(index).GetAmount());

    // The filter modulation switch toggles on a turn of either direction.
    modifiers->HandleEvent(kEnter, 1);
    modifiers->SetFocus(CDravModifiers::kFilterModulation, false);
    modifiers->HandleEvent(kEnter, 1);
    modifiers->HandleEvent(kEncoder, -1);
    EXPECT_EQ("ON", Text(modifiers, CDravModifiers::kFilterModulation));
    EXPECT_TRUE(Has(31, 0, 0, 10, 1));
    // The positive turn removes what the negative one created. With the keyboard controls the sign
    // picks the state; here it does not matter.
    modifiers->HandleEvent(kEncoder, 1);
    EXPECT_FALSE(Has(31, 0, 0, 10, 1));
}

TEST_F(DravikZoomPagesTest, AKeyboardControlTurnWithoutItsConnectionDoesNothing)
{
    CDravModifiers* modifiers = Page<CDravModifiers>(5);
    Open(modifiers, CDravModifiers::kKeyboardControl1);
    // The text is remembered and not prescribed: the test asks just that the turns leave it alone.
    const std::string before = Text(modifiers, CDravModifiers::kKeyboardControl1);
    modifiers->HandleEvent(kEnter, 1);
    mLink.mSent.clear();
    // Declared before the turns so that it covers them. A missing connection must be passed over
    // quietly, without an assertion, and the turns must not create it.
    WidgetTest::AssertCapture asserts;
    modifiers->HandleEvent(kEncoder, 1);
    modifiers->HandleEvent(kEncoder, -1);
    EXPECT_EQ(before, Text(modifiers, CDravModifiers::kKeyboardControl1));
    EXPECT_TRUE(List().empty());
    EXPECT_TRUE(mLink.mSent.empty());
    EXPECT_TRUE(asserts.Nothing());
}

// Without the template's configuration the slot holds no decay switch (74, 7).
TEST_F(DravikZoomPagesTest, AMissingParameterLeavesItsWidgetUnbound)
{
    CDravKeyb* keyboard = Page<CDravKeyb>(7);
    // Guards the premise: if the parameter existed, the unbound widget below would prove nothing.
    ASSERT_EQ(nullptr, UIParameterManager::GetInstance()->GetUIParameter(1, 74, 7));
    WidgetTest::AssertCapture asserts;
    Open(keyboard, 0);
    EXPECT_EQ(nullptr, Bound(keyboard, 1));
    // One missing parameter does not stop the binding of the page's other widgets.
    ASSERT_NE(nullptr, Bound(keyboard, 4));
    EXPECT_EQ(7, Bound(keyboard, 4)->GetParameterId());
    EXPECT_TRUE(asserts.Nothing());
}

}  // namespace
}  // namespace UC
