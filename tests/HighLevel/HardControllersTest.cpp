// The hardware controllers and their manager: the potentiometer filter and pick-up, joystick
// scaling, encoder and switch steps, the manager's tables, the modal lock, the DSP messages and MIDI
// echoes of the global controls, the assignable encoders and the unbinding of deleted parameters.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <tuple>
#include <vector>

#include "HighLevel/CPresetBar.h"
#include "HighLevel/Controllers/EncoderAssignableManager.h"
#include "HighLevel/Controllers/HardControllerManager.h"
#include "HighLevel/MidiManager.h"
#include "HighLevel/PageManager.h"
#include "HighLevel/PresetHeaderRecords.h"
#include "HighLevel/SequencerMgr.h"
#include "HighLevel/Template/Template.h"
#include "HighLevel/Template/TemplateManager.h"
#include "SharedSources/MacroStructDefs.h"
#include "LowLevel/Plan/PlanManager.h"
#include "LowLevel/SkinColours.h"
#include "ParameterModelFixture.h"

using namespace UC;

namespace {

// A parameter that records the IO-thread changes asked of it.
class RecordingParameter : public UIParameter
{
public:
    // The target decides whether held program bindings stop a change: 1 belongs to a program slot,
    // 0 to the instrument itself.
    explicit RecordingParameter(int8_t inTarget = 1) : UIParameter(inTarget, 59, 25) {}
    // A relative step is recorded but leaves mValue alone, so a test that needs a certain value
    // sets it directly. The base class is not called, so nothing else of the parameter changes.
    void SetValueFromIO(int16_t inValue, int16_t inRelative, int16_t inMultiplier, bool inWrap, bool) override
    {
        calls.push_back(std::make_tuple(inValue, inRelative, inMultiplier, inWrap));
        mValue = inRelative ? mValue : inValue;
    }
    void Refresh(bool inIndexed, int16_t inIndex) override { refreshes.push_back({inIndexed, inIndex}); }
    int16_t GetValue() override { return mValue; }

    int16_t mValue = 0;
    std::vector<std::tuple<int16_t, int16_t, int16_t, bool>> calls;
    std::vector<std::pair<bool, int16_t>> refreshes;
};

// Keeps the values of the IO half and the UI half apart, so a test can tell which thread's path
// reached the delegate. The control number is dropped.
class CountingDelegate : public HardControllerDelegate
{
public:
    void IOThreadProcessControl(uint8_t, int16_t inValue) override { io.push_back(inValue); }
    void UIThreadProcessControl(uint8_t, int16_t inValue) override { ui.push_back(inValue); }
    std::vector<int16_t> io, ui;
};

// Stands in for the MIDI manager and records outgoing control changes instead of sending them.
// Channels are recorded as passed in, counted from 0: MIDI channel 3 shows up as 2.
class EchoMidiManager : public MidiManager
{
public:
    EchoMidiManager() : MidiManager(nullptr, nullptr) {}
    void ProcessDspUpdateCommand(const uint8_t*, int) override {}
    void ProcessFileTransferCommand(const uint8_t*, int, uint8_t) override {}
    void SendControlChange(uint8_t inChannel, uint8_t inController, uint8_t inValue) override
    {
        sent.push_back({inChannel, inController, inValue});
    }
    void SelectNextPreset(int32_t inStep, bool inMultis, bool inSkipEmpty, bool inWrap) override
    {
        steps.push_back(std::make_tuple(inStep, inMultis, inSkipEmpty, inWrap));
    }
    std::vector<std::vector<uint8_t>> sent;
    std::vector<std::tuple<int32_t, bool, bool, bool>> steps;
};

// Index of the knob mode among the system settings of kind 0. With 1 a pot sets its parameter at
// once; with 0 it may first have to reach the current value.
constexpr int kKnobMode = 2;
constexpr int kMainEncoder = 64;

}  // namespace

// The controller manager is one instance shared by the tests, so it is reset before and after each
// of them. Tests feed raw values to the IO half and the UI half of a controller, then look at the
// bound parameter, the delegate, the DSP log or the MIDI echoes.
class HardControllersTest : public ParameterModelFixture
{
protected:
    void SetUp() override
    {
        ParameterModelFixture::SetUp();
        // A named owner: a slot change shows the page, and the first display asks no owner name in a
        // modal popup that would lock the panel.
        CGlobalSettings::SetOwnerName("Tester");
        MidiManager::ResetInstanceForTest(&mMidi);
        ResetFirstSettings();
        // Must follow ResetFirstSettings(), which sets this same setting to 0. Tests of the
        // pick-up switch it back to 0 themselves.
        CGlobalSettings::SetSystemParameter(0, kKnobMode, 1);
        for (int target = 1; target <= 4; ++target)
            Manager()->InitSlotParameters(target);
        mManager->ResetForTest();
        // Drops the messages that the set-up itself caused, so that a test sees only its own.
        mDsp.Take();
    }
    void TearDown() override
    {
        mManager->ResetForTest();
        ResetFirstSettings();
        // mMidi is a member of the fixture and is about to be destroyed, so the manager instance
        // must not refer to it any longer.
        MidiManager::ResetInstanceForTest();
        ParameterModelFixture::TearDown();
    }

    // The first system and MIDI settings the tests change (the MIDI keyboard mode and channel among
    // them), at 0 as in a fresh run whatever an earlier test left.
    static void ResetFirstSettings()
    {
        // Kinds 0 and 1 with indexes 0 to 2 cover the knob mode (0, 2), the keyboard mode (1, 1)
        // and the global channel (1, 2).
        for (int kind = 0; kind < 2; ++kind)
            for (int index = 0; index < 3; ++index)
                CGlobalSettings::SetSystemParameter(kind, index, 0);
    }
    // The cast is unchecked, so the id must be that of a potentiometer; use Control() for other
    // controllers.
    PotardController* Pot(int inId) { return static_cast<PotardController*>(mManager->GetHardController(inId)); }
    HardController* Control(int inId) { return mManager->GetHardController(inId); }
    // Messages of the DSP link sent from the IO thread, as bytes.
    std::vector<std::vector<uint8_t>> IoMessages()
    {
        std::vector<std::vector<uint8_t>> messages;
        for (const ParameterDspLog::Sent& sent : mDsp.Take())
            if (sent.fromIO)
                messages.push_back(sent.bytes);
        return messages;
    }
    // A pot, an encoder or a switch handled on both threads, as the router and the UI manager do.
    void Both(int inId, int16_t inValue)
    {
        // The IO half must come first: it decides whether a reading is held back, and the UI half
        // then drops the same reading.
        Control(inId)->IOThreadProcessValue(inValue);
        Control(inId)->UIThreadProcessValue(inValue);
    }

    HardControllerManager* mManager = HardControllerManager::GetInstance();
    EchoMidiManager mMidi;
};

TEST_F(HardControllersTest, TheJitterFilterHoldsSmallReversalsOnceAndPassesLargeMoves)
{
    PotardController pot(18);
    RecordingParameter parameter;
    pot.mUIParameter = &parameter;
    // Reading, and whether it reaches the parameter.
    const std::vector<std::pair<int16_t, bool>> cases = {
        {1000, true}, {1100, false}, {1200, true}, {1150, false}, {1700, true}, {1700, false},
    };
    // 1100 is a small step after 1000 and is held; 1200 continues upward and passes. 1150 turns
    // back and is held, while 1700 lies 550 above it and passes at once. The repeated 1700 sends
    // nothing.
    for (const auto& reading : cases) {
        const size_t before = parameter.calls.size();
        pot.IOThreadProcessValue(reading.first);
        EXPECT_EQ(reading.second, parameter.calls.size() == before + 1) << reading.first;
        pot.UIThreadProcessValue(reading.first);
    }
    // A pot sets an absolute value: the relative flag, the multiplier and the wrap are all off.
    EXPECT_EQ(std::make_tuple(int16_t{1700}, int16_t{0}, int16_t{0}, false), parameter.calls.back());
    EXPECT_EQ(1700, pot.GetValue());
    // Six readings less the held 1100 and 1150 make four. The repeated 1700 sends nothing from the
    // IO half but still refreshes the display.
    EXPECT_EQ(4u, parameter.refreshes.size()) << "the UI half drops only the events that the IO half held back";
}

// From a preset operation's start until the new program's controllers are bound, a pot, an
// encoder and a switch on a program slot's parameter change nothing; the instrument's own
// parameters (target 0) still follow the knob.
TEST_F(HardControllersTest, HeldProgramBindingsChangeNothingUntilTheControllersAreBoundAgain)
{
    PotardController pot(18);
    PotardController masterPot(19);
    EncoderController encoder(70);
    SwitchController button(150);
    RecordingParameter program(1);
    RecordingParameter master(0);
    pot.mUIParameter = &program;
    encoder.mUIParameter = &program;
    button.mUIParameter = &program;
    masterPot.mUIParameter = &master;
    // The hold is a static state shared by all controllers, so it also reaches the four local ones
    // made here, which the manager does not know.
    HardController::HoldProgramBindings(true);
    pot.IOThreadProcessValue(4000);
    encoder.IOThreadProcessValue(3);
    button.IOThreadProcessValue(1);
    masterPot.IOThreadProcessValue(4000);
    EXPECT_TRUE(program.calls.empty());
    EXPECT_EQ(1u, master.calls.size());
    EXPECT_EQ(4000, pot.GetValue()) << "the knob's position is kept for the pick-up after the load";
    // Loading the program's controllers ends the hold. The local pot keeps its own binding, so the
    // next reading goes to the same parameter.
    mManager->LoadProgramControllers();
    EXPECT_FALSE(HardController::AreProgramBindingsHeld());
    pot.IOThreadProcessValue(8000);
    EXPECT_EQ(1u, program.calls.size());
}

TEST_F(HardControllersTest, AHeldValueArrivingAgainIsIgnoredAndKeepsTheDirection)
{
    PotardController pot(18);
    RecordingParameter parameter;
    pot.mUIParameter = &parameter;
    // 2000 and 2150 are the two calls counted at the end. The 2100 between them is held and only
    // turns the direction, which lets the following small upward step pass.
    pot.IOThreadProcessValue(2000);
    pot.IOThreadProcessValue(2100);  // held, direction turns to 0
    pot.IOThreadProcessValue(2100);  // the same again: ignored
    EXPECT_EQ(0, pot.mDirection.load());
    pot.IOThreadProcessValue(2150);  // upward while the direction is 0: passes
    EXPECT_EQ(2u, parameter.calls.size());
}

TEST_F(HardControllersTest, KnobModeZeroArmsThePickupAfterARelativeChangeAndTheKnobMustReachTheValue)
{
    CGlobalSettings::SetSystemParameter(0, kKnobMode, 0);
    PotardController pot(18);
    RecordingParameter parameter;
    parameter.mValue = 8000;
    pot.mUIParameter = &parameter;
    // An encoder stepped it: the next knob move arms instead of setting.
    parameter.SetValueFromIO(1, true, 330, false, false);
    // Forgets the encoder's step, so that the later checks count only what the pot sends.
    parameter.calls.clear();
    Parameter(1, 59, 25);
    const_cast<RecordingParameter&>(parameter).ClearMovedRelatively();
    // The knob stands at 0 and the value at 8000, so the knob has to come up to it. 4000 and 7000
    // fall short, 8100 passes the value and only ends the pick-up, and 9000 is the first reading
    // that sets the parameter.
    pot.ArmPickup();  // from the knob at 0: below the value
    ASSERT_TRUE(pot.IsPickupArmed());
    for (int16_t reading : {4000, 7000}) {
        pot.IOThreadProcessValue(reading);
        pot.UIThreadProcessValue(reading);
    }
    EXPECT_TRUE(parameter.calls.empty()) << "readings below the value send nothing";
    pot.IOThreadProcessValue(8100);
    pot.UIThreadProcessValue(8100);
    EXPECT_FALSE(pot.IsPickupArmed());
    EXPECT_TRUE(parameter.calls.empty()) << "the reading that reaches the value does not set it";
    // Entry 1 belongs to the second reading. While the pick-up is pending the refresh carries the
    // knob's own position, 7000, so the display can show it beside the unchanged value.
    EXPECT_EQ(std::make_pair(true, int16_t{7000}), parameter.refreshes[1]) << "indexed while pending";
    pot.IOThreadProcessValue(9000);
    ASSERT_EQ(1u, parameter.calls.size());
    EXPECT_EQ(9000, std::get<0>(parameter.calls[0]));
}

TEST_F(HardControllersTest, KnobModeOneNeverArmsAndAnEqualValueClearsTheArming)
{
    PotardController pot(18);
    RecordingParameter parameter;
    pot.mUIParameter = &parameter;
    mManager->ResetPotardPickup();
    parameter.SetValueFromIO(1, true, 330, false, false);
    // In mode 1 the reading sets the value directly, even though a relative step came before it.
    pot.IOThreadProcessValue(5000);
    EXPECT_FALSE(pot.IsPickupArmed());
    EXPECT_EQ(5000, parameter.mValue);
    CGlobalSettings::SetSystemParameter(0, kKnobMode, 0);
    // The value is 5000 from the reading above and the knob is still at 5000, so there is no
    // distance to pick up even in mode 0.
    pot.ArmPickup();
    EXPECT_FALSE(pot.IsPickupArmed()) << "the knob stands on the value already";
}

TEST_F(HardControllersTest, JoystickAxesScaleAndClampTheirRawRange)
{
    // The limits are the raw ends of the travel: this axis spans 13568 - 2432 = 11136 and the
    // inverted one 12544 - 2304 = 10240. Both map to 0..16256, and raw values outside are clamped.
    JoystickController plain(22, false, 2432, 13568);
    JoystickController inverted(21, true, 2304, 12544);
    // Raw value, plain result, inverted result.
    const std::vector<std::tuple<int16_t, int16_t, int16_t>> cases = {
        {0, 0, 16256}, {2304, 0, 16256}, {2432, 0, 16053}, {12544, 14761, 0}, {13568, 16256, 0}, {16380, 16256, 0},
        {8000, static_cast<int16_t>((8000 - 2432) * 16256 / 11136), static_cast<int16_t>(16256 - (8000 - 2304) * 16256 / 10240)},
    };
    // Raw 8000 is halfway on the plain axis: 5568 * 16256 / 11136 = 8128. Inverted, 5696 * 16256 /
    // 10240 gives 9042 after truncation, and 16256 - 9042 = 7214.
    for (const auto& c : cases) {
        EXPECT_EQ(std::get<1>(c), plain.Scale(std::get<0>(c))) << std::get<0>(c);
        EXPECT_EQ(std::get<2>(c), inverted.Scale(std::get<0>(c))) << std::get<0>(c);
    }
    CGlobalSettings::SetSystemParameter(0, kKnobMode, 0);
    RecordingParameter parameter;
    // The value differs from the axis position and the knob mode is 0, a state in which a pot
    // would arm.
    parameter.mValue = 100;
    plain.mUIParameter = &parameter;
    plain.ArmPickup();
    EXPECT_FALSE(plain.IsPickupArmed()) << "an axis never arms by itself";
}

TEST_F(HardControllersTest, EncodersStepRelativelyCoarseOrFineAndSwitchesStepOnPressWithWrap)
{
    EncoderController encoder(70);
    SwitchController button(140);
    RecordingParameter parameter;
    CountingDelegate delegate;
    encoder.mUIParameter = &parameter;
    encoder.mDelegate = &delegate;
    // The step of 3 is passed on unscaled together with a multiplier, 330 for coarse and 20 for
    // fine, so the parameter does the scaling.
    encoder.IOThreadProcessValue(3);
    encoder.SetFineMode(true);
    encoder.IOThreadProcessValue(3);
    button.mUIParameter = &parameter;
    // A release steps nothing in the IO half. A press steps by exactly 1 whatever its value, so
    // the 2 that follows is recorded as 1, with wrap on.
    button.IOThreadProcessValue(0);
    button.IOThreadProcessValue(2);
    button.UIThreadProcessValue(0);
    using Call = std::tuple<int16_t, int16_t, int16_t, bool>;
    EXPECT_EQ((std::vector<Call>{Call{3, 1, 330, false}, Call{3, 1, 20, false}, Call{1, 1, 0, true}}), parameter.calls);
    EXPECT_EQ(1u, parameter.refreshes.size()) << "a release refreshes too";
    // The delegate gets the raw steps, the same in coarse and fine mode.
    EXPECT_EQ((std::vector<int16_t>{3, 3}), delegate.io);
}

TEST_F(HardControllersTest, ALockedControllerIgnoresEveryEvent)
{
    RecordingParameter parameter;
    CountingDelegate delegate;
    PotardController pot(18);
    EncoderController encoder(70);
    SwitchController button(140);
    // The three controllers share one parameter and one delegate, so a single event leaking
    // through any of them makes the checks below fail.
    for (HardController* controller : std::vector<HardController*>{&pot, &encoder, &button}) {
        controller->mUIParameter = &parameter;
        controller->mDelegate = &delegate;
        controller->mLocked = 1;
        controller->IOThreadProcessValue(5000);
        controller->UIThreadProcessValue(5000);
    }
    EXPECT_TRUE(parameter.calls.empty());
    EXPECT_TRUE(parameter.refreshes.empty());
    EXPECT_TRUE(delegate.io.empty() && delegate.ui.empty());
}

TEST_F(HardControllersTest, TheTablesGiveEachControlItsControllerAndDelegate)
{
    using K = HardControllerManager::DelegateKind;
    // Each entry pairs control ids with the kind of delegate that the static table names for them.
    // An id in this list must also have a controller.
    const std::vector<std::pair<std::vector<int>, K>> cases = {
        {{160, 166, 167, 168, 175, 188}, HardControllerManager::kDelegatePageManager},
        {{64, 189, 190, 204, 205, 206, 207, 220}, HardControllerManager::kDelegatePlanManager},
        {{23, 65, 68, 128, 130, 132, 135, 176, 187, 191, 192, 199, 200, 203, 208, 211, 221, 222},
         HardControllerManager::kDelegateManager},
        {{212, 219}, HardControllerManager::kDelegateAssignable},
        {{0, 14, 21, 69, 77, 93, 96, 129, 131, 136, 159, 240, 241}, HardControllerManager::kDelegateNone},
    };
    for (const auto& c : cases)
        for (int id : c.first) {
            ASSERT_NE(nullptr, Control(id)) << id;
            EXPECT_EQ(c.second, HardControllerManager::GetDelegateKind(id)) << id;
        }
    // The kind is only a table entry; these checks confirm that the live controller points to the
    // matching object.
    EXPECT_EQ(static_cast<HardControllerDelegate*>(PageManager::GetInstance()), Control(170)->mDelegate.load());
    EXPECT_EQ(static_cast<HardControllerDelegate*>(PlanManager::GetInstance()), Control(205)->mDelegate.load());
    EXPECT_EQ(static_cast<HardControllerDelegate*>(EncoderAssignableManager::GetInstance()), Control(215)->mDelegate.load());
    // Ids without a controller give null, and so does -1, so callers have to check the result
    // before using it.
    for (int id : {24, 63, 97, 126, 223, 239, 242, 254, 255, -1})
        EXPECT_EQ(nullptr, Control(id)) << id;
    // The dynamic casts check the real class behind an id, which the unchecked cast in Pot()
    // relies on.
    EXPECT_NE(nullptr, dynamic_cast<JoystickController*>(Control(21)));
    EXPECT_NE(nullptr, dynamic_cast<EncoderController*>(Control(96)));
    EXPECT_NE(nullptr, dynamic_cast<SwitchController*>(Control(241)));
    // These two belong to target 0, the instrument, and are bound without any program having been
    // loaded in this test.
    EXPECT_EQ(Parameter(0, 91, 5), Control(1)->GetParameter());
    EXPECT_EQ(Parameter(0, 93, 4), Control(93)->GetParameter());
}

TEST_F(HardControllersTest, PotsFourteenToSeventeenFollowTheMode)
{
    CPresetManager::sCurrentSlot = 2;
    // The four pots step through every fourth parameter in program mode (7, 11, 15, 19) and every
    // ninth in multi mode (8, 17, 26, 35).
    const int programIndexes[] = {7, 11, 15, 19};
    const int multiIndexes[] = {8, 17, 26, 35};
    for (int mode : {0, 1}) {
        CPresetManager::sCurrentMode = mode;
        // Changing the mode variable rebinds nothing by itself; the pots move when the controllers
        // are loaded again.
        mManager->LoadProgramControllers();
        for (int i = 0; i < 4; ++i) {
            // Program mode uses the parameters of the current slot, here 2; multi mode uses target
            // 0, which belongs to no slot.
            UIParameter* expected = mode == 0 ? Parameter(2, 59, programIndexes[i]) : Parameter(0, 82, multiIndexes[i]);
            ASSERT_NE(nullptr, expected);
            EXPECT_EQ(expected, Control(14 + i)->GetParameter()) << "mode " << mode << " pot " << 14 + i;
        }
    }
    // The loop ended in multi mode, so this also shows that pot 19 and both joystick axes follow
    // the current slot in that mode.
    EXPECT_EQ(Parameter(2, 59, 26), Control(19)->GetParameter());
    EXPECT_EQ(Parameter(2, 66, 8), Control(22)->GetParameter());
    EXPECT_EQ(Parameter(2, 66, 9), Control(21)->GetParameter());
}

TEST_F(HardControllersTest, TheModalLockLeavesNavigationKeypadSaveAndPanicLive)
{
    mManager->SetModalLock(true);
    for (int id : {64, 167, 189, 190, 204, 207, 220, 176, 187, 188, 135})
        EXPECT_FALSE(Control(id)->IsLocked()) << id;
    for (int id : {0, 18, 23, 65, 69, 128, 160, 168, 191, 212})
        EXPECT_TRUE(Control(id)->IsLocked()) << id;
    EXPECT_EQ(nullptr, mManager->GetNumericalPadListener()) << "numeric keys reach no one";
    // Clearing the listener under the lock leaves null. Once the lock is gone, a missing listener
    // falls back to the preset chooser.
    mManager->SetNumericalPadListener(nullptr);
    EXPECT_EQ(nullptr, mManager->GetNumericalPadListener());
    mManager->SetModalLock(false);
    EXPECT_FALSE(Control(18)->IsLocked());
    EXPECT_EQ(static_cast<NumericalPadListener*>(CPresetBar::GetPresetChooser()), mManager->GetNumericalPadListener());
}

TEST_F(HardControllersTest, HoldTogglesAndPanicAndThePedalGoToTheDsps)
{
    CPresetManager::sCurrentSlot = 3;
    Control(132)->IOThreadProcessValue(1);
    Control(132)->IOThreadProcessValue(1);
    // Any flag other than 0 counts as held, so with 5 the next press sends hold off and does not
    // switch it on.
    Program(3).SetHoldFlag(5);
    Control(132)->IOThreadProcessValue(1);
    Control(135)->IOThreadProcessValue(1);
    CGlobalSettings::SetSystemParameter(1, 2, 3);  // "Global MIDI Channel" 3
    // The 14-bit pedal value is cut to the 7 bits of a MIDI controller: 9000 >> 7 = 70, and 10000
    // >> 7 = 78 for the second reading.
    Control(23)->IOThreadProcessValue(9000);
    // In program mode the desktop model's pedal reaches slot 1, which the global channel plays; the
    // keyboard model with "Keyboard Mode " 0 (local off) reaches no slot.
    SetMachine(true);
    Control(23)->IOThreadProcessValue(10000);
    // Comparing the whole list also checks the order. The low bits of the pedal's second byte name
    // the slots reached: 0xB1 has slot 1, 0xB0 has none.
    const std::vector<std::vector<uint8_t>> expected = {
        {85, 3, 1, 0}, {85, 3, 0, 0}, {85, 3, 0, 0}, {45, 0, 0, 0}, {18, 0xB1, 4, 9000 >> 7}, {18, 0xB0, 4, 10000 >> 7},
    };
    EXPECT_EQ(expected, IoMessages());
    EXPECT_EQ((std::vector<std::vector<uint8_t>>{{2, 4, 9000 >> 7}, {2, 4, 10000 >> 7}}), mMidi.sent)
        << "control change 4 on channel 3";
}

TEST_F(HardControllersTest, SustainEchoesOncePerZoneChannelAndHoldsTheZonesSlots)
{
    CurrentMultiRecord& multi = CPresetManager::GetCurrentMulti();
    CGlobalSettings::SetSystemParameter(1, 1, 1);  // keyboard mode: by zones
    for (int zone : {0, 1}) {
        // Both zones are active, take the footswitch and use channel 5. The press therefore has
        // two zones to serve but must echo only once, as channel 4 counted from 0.
        multi.mZonesChunk[ZoneWord(zone, kZoneActive)] = 1;
        multi.mZonesChunk[ZoneWord(zone, kZoneEnFootswitch)] = 1;
        multi.mZonesChunk[ZoneWord(zone, kZoneMidiChannel)] = 5;
    }
    multi.mZonesChunk[kSlotZoneWord + 1] = 2;  // slot 2 on zone 2
    Control(128)->IOThreadProcessValue(1);
    EXPECT_EQ((std::vector<std::vector<uint8_t>>{{4, 64, 127}}), mMidi.sent);
    // Slot 2 sits on a zone that takes the footswitch and gets its hold flag; slot 1 stays as it
    // was.
    EXPECT_EQ(1, Program(2).GetHoldFlag());
    EXPECT_EQ(0, Program(1).GetHoldFlag());
    ASSERT_EQ(1u, IoMessages().size());
    // A zone channel outside 1..16 is reported and echoes nothing.
    mMidi.sent.clear();
    // 0 and 17 are the nearest values on either side of the valid range.
    multi.mZonesChunk[ZoneWord(0, kZoneMidiChannel)] = 0;
    multi.mZonesChunk[ZoneWord(1, kZoneMidiChannel)] = 17;
    const std::string console = Console([&] { Control(128)->IOThreadProcessValue(0); });
    EXPECT_TRUE(Reported(console, "(channel >= 1) && (channel <= 16)")) << console;
    EXPECT_TRUE(mMidi.sent.empty());
    // The bad channel stops only the MIDI echo; the release still clears the hold of the slot.
    EXPECT_EQ(0, Program(2).GetHoldFlag());
}

TEST_F(HardControllersTest, AnEmptyEffectSlotAlwaysGetsBypassOne)
{
    UIParameter* bypass = Parameter(1, 60, 7);
    ASSERT_NE(nullptr, bypass);
    PlaceEffect(1, 0, 22);
    // A plain toggle would bring the bypass back to 0 on the second press; for the empty slot it
    // stays at 1.
    for (int press = 0; press < 2; ++press) {
        Control(202)->IOThreadProcessValue(1);
        // Copies the new value into the effect record, so the second press finds the bypass
        // already on.
        Program(1).GetEffectRecord(0)[7] = bypass->GetValue();
        EXPECT_EQ(1, bypass->GetValue());
    }
    PlaceEffect(1, 1, 23);
    UIParameter* second = Parameter(1, 61, 7);
    ASSERT_NE(nullptr, second);
    Control(200)->IOThreadProcessValue(1);
    EXPECT_EQ(1, second->GetValue()) << "an effect that was on is bypassed";
}

TEST_F(HardControllersTest, ADeletedParameterIsFirstLetGoByItsControllers)
{
    // In program mode pot 14 is bound to the slot's module 59, as pot 18 is, so deleting that
    // module concerns both. In multi mode it would be on an instrument parameter.
    CPresetManager::sCurrentMode = 0;
    mManager->LoadProgramControllers();
    ASSERT_NE(nullptr, Control(18)->GetParameter());
    // Rebuilding the module deletes its parameters, so the controllers have to drop their pointers
    // first; otherwise the next reading would use freed memory.
    Manager()->ReinitModule(1, 59, true);
    EXPECT_EQ(nullptr, Control(18)->GetParameter());
    EXPECT_EQ(nullptr, Control(14)->GetParameter());
    Control(18)->IOThreadProcessValue(9000);  // nothing to touch
}

TEST_F(HardControllersTest, AReleaseLetsGoEveryControllerBoundToTheParameterAndNoOther)
{
    RecordingParameter a, b;
    for (int id : {69, 70, 71})
        mManager->SetControllerParameter(Control(id), &a);
    mManager->SetControllerParameter(Control(72), &b);
    // Control 71 changes owner. Releasing a afterwards must not touch it, so the old link from a
    // to this control has to be gone as well.
    mManager->SetControllerParameter(Control(71), &b);  // moved
    // The main encoder, control 64, is bound by its own call but must be let go by the same
    // release.
    mManager->BindMainEncoder(&a);
    mManager->ReleaseParameter(&a);
    for (int id : {69, 70, 64})
        EXPECT_EQ(nullptr, Control(id)->GetParameter()) << id;
    EXPECT_EQ(&b, Control(71)->GetParameter());
    EXPECT_EQ(&b, Control(72)->GetParameter());
    mManager->ReleaseParameter(&b);
    EXPECT_EQ(nullptr, Control(71)->GetParameter());
    EXPECT_EQ(nullptr, Control(72)->GetParameter());
    // Many parameters side by side (addresses that share buckets), each bound to one control and
    // released out of order: each release takes its own control only.
    std::vector<RecordingParameter> many(33);
    // 33 parameters go to controls 64 to 96, one each.
    for (int i = 0; i < 33; ++i)
        mManager->SetControllerParameter(Control(64 + i), &many[static_cast<size_t>(i)]);
    std::vector<bool> released(33, false);
    for (int i : {7, 0, 32, 16, 15, 17}) {
        mManager->ReleaseParameter(&many[static_cast<size_t>(i)]);
        released[static_cast<size_t>(i)] = true;
        // All 33 controls are checked after each release, so a control lost by mistake is noticed
        // at the release that lost it.
        for (int j = 0; j < 33; ++j)
            EXPECT_EQ(released[static_cast<size_t>(j)] ? nullptr : &many[static_cast<size_t>(j)],
                      Control(64 + j)->GetParameter())
                << i << " " << j;
    }
    mManager->ResetForTest();
    // Six of these were released above already, so the loop also covers releasing a parameter that
    // no control holds.
    for (int i = 0; i < 33; ++i)
        mManager->ReleaseParameter(&many[static_cast<size_t>(i)]);
}

TEST_F(HardControllersTest, ThePanelDrivesPotsWhileTheUiRebindsThem)
{
    CPresetManager::sCurrentMode = 0;
    mManager->LoadProgramControllers();
    std::atomic<bool> done{false};
    // This thread plays the panel while the test thread plays the UI, deleting and rebinding the
    // parameters in use. A controller that kept a deleted parameter while processing a reading
    // would access freed memory.
    std::thread io([&] {
        int16_t value = 0;
        while (!done.load()) {
            // The value runs from 0 to 15000 in steps of 1000 and starts again, so it stays within
            // int16_t and each reading is a large move.
            value = static_cast<int16_t>((value + 1000) % 16000);
            Control(18)->IOThreadProcessValue(value);
            Control(70)->IOThreadProcessValue(1);
        }
    });
    for (int round = 0; round < 50; ++round) {
        Manager()->ReinitModule(1, 59, true);
        mManager->LoadProgramControllers();
        // Odd rounds bind the main encoder and even rounds free it, so the binding changes in both
        // directions under load.
        mManager->BindMainEncoder(round % 2 ? Parameter(1, 59, 7) : nullptr);
    }
    // Must be set before join(), since the panel thread loops until it sees it.
    done = true;
    io.join();
    EXPECT_NE(nullptr, Control(18)->GetParameter());
}

TEST_F(HardControllersTest, TheSlotsSequencerTakesItsControlsAndOutsidePatternModeTheStepEncodersDriveSteps)
{
    CPresetManager::sCurrentSlot = 2;
    // Sequencer instances count from 0 while slots count from 1, so slot 2 has instance 1.
    SequencerMgr* sequencer = SequencerMgr::GetSlotInstance(1);
    ASSERT_TRUE(sequencer->IsPatternMode() && sequencer->IsLocked()) << "as the sequencer starts";
    mManager->LoadProgramControllers();
    for (int id : {129, 131, 136, 143, 144, 159, 240, 241, 77, 92})
        EXPECT_EQ(static_cast<HardControllerDelegate*>(sequencer), Control(id)->mDelegate.load()) << id;
    // In pattern mode the sequencer handles the step encoders itself as their delegate, so they
    // have no parameter.
    EXPECT_EQ(nullptr, Control(77)->GetParameter());
    EXPECT_EQ(Parameter(2, 55, 7), Control(131)->GetParameter());
    sequencer->SetPatternMode(false);
    sequencer->SetCurrentSequence(0);
    // Switching the mode off does not move the encoders; binding again does. They then lose the
    // delegate and take parameters instead.
    mManager->BindSequencerControllers(2);
    EXPECT_EQ(nullptr, Control(77)->mDelegate.load());
    ASSERT_NE(nullptr, Parameter(2, 72, 21));
    ASSERT_NE(nullptr, Parameter(2, 55, 7));
    // Encoders 77 to 92 take the sixteen step parameters 21 to 36 in order, an offset of 56
    // between control and index.
    EXPECT_EQ(Parameter(2, 72, 21), Control(77)->GetParameter());
    EXPECT_EQ(Parameter(2, 72, 36), Control(92)->GetParameter());
    // Targets 1 to 4 are the program slots; 5 is the first value beyond them and is reported.
    const std::string console = Console([&] { mManager->BindSequencerControllers(5); });
    EXPECT_TRUE(Reported(console, "(inTarget >= SYSEX_TARGET_PROGRAM1) && (inTarget <= SYSEX_TARGET_PROGRAM4)"));
    // Puts the sequencer back into the pattern mode it had at the start, since later tests may use
    // the same instance.
    sequencer->SetPatternMode(true);
}

TEST_F(HardControllersTest, SlotButtonsChooseMultiSlotsAndMuteButtonsToggleLayersOrAmplifiers)
{
    CurrentMultiRecord& multi = CPresetManager::GetCurrentMulti();
    // A program number of -1 marks an empty slot. Index 1, which is slot 2, is the only one
    // filled.
    for (int slot = 0; slot < 4; ++slot)
        CPresetManager::SetMultiSlotProgram(multi.mMultiInfo, slot, slot == 1 ? 7 : -1);
    CPresetManager::sCurrentMode = 1;
    Control(194)->UIThreadProcessValue(1);  // slot 2 holds a program
    EXPECT_EQ(2, CPresetManager::GetCurrentSlot());
    Control(196)->UIThreadProcessValue(1);  // slot 3 is empty
    EXPECT_EQ(2, CPresetManager::GetCurrentSlot());
    // Layers count from 0: layer 1 belongs to slot 2 and button 195, layer 2 to slot 3 and button
    // 197.
    Manager()->SetLayerMuteEnabled(1, true);
    Manager()->SetLayerMuteEnabled(2, true);
    Control(195)->UIThreadProcessValue(1);
    EXPECT_TRUE(Manager()->IsLayerMuted(1));
    Control(197)->UIThreadProcessValue(1);
    EXPECT_FALSE(Manager()->IsLayerMuteEnabled(2)) << "an empty slot gets its override disabled";
    Control(195)->UIThreadProcessValue(0);  // a release does nothing
    EXPECT_TRUE(Manager()->IsLayerMuted(1));
    // The second press on the same button takes the mute back.
    Control(195)->UIThreadProcessValue(1);
    EXPECT_FALSE(Manager()->IsLayerMuted(1));
    CPresetManager::sCurrentMode = 0;
    CPresetManager::sCurrentSlot = 1;
    for (bool present : {true, false}) {
        // The module's word 3 decides here whether the amplifier exists: 0 for present, -1 for
        // absent.
        Program(1).GetModule(22)[3] = present ? 0 : -1;
        // Enabled again in each round, so the absent case starts with an override that the press
        // must disable. A present amplifier keeps it and becomes muted.
        Manager()->SetVcaMuteEnabled(0, 0, true);
        Control(193)->UIThreadProcessValue(1);
        EXPECT_EQ(present, Manager()->IsVcaMuted(0, 0));
        EXPECT_EQ(present, Manager()->IsVcaMuteEnabled(0, 0));
    }
}

TEST_F(HardControllersTest, AfterALoadInKnobModeZeroOnlyTheMoveBeyondTheValueReachesTheDsps)
{
    CGlobalSettings::SetSystemParameter(0, kKnobMode, 0);
    UIParameter* returnLevel = Parameter(1, 59, 25);
    ASSERT_NE(nullptr, returnLevel);
    // Set before the load, so that the pot is bound to a parameter whose value is away from the
    // knob and the pick-up arms.
    returnLevel->SetValueFromIO(8000, false, 0, false, false);
    mManager->LoadProgramControllers();
    mDsp.Take();
    ASSERT_TRUE(Pot(18)->IsPickupArmed());
    std::vector<int> firstBytes;  // -1: nothing sent
    // 2000 and 6000 lie below the value, and 8000 reaches it and only ends the pick-up. 9000 is
    // the first reading to send a message.
    for (int16_t reading : {2000, 6000, 8000, 9000}) {
        Both(18, reading);
        const std::vector<std::vector<uint8_t>> messages = IoMessages();
        firstBytes.push_back(messages.empty() ? -1 : messages[0][0]);
    }
    EXPECT_EQ((std::vector<int>{-1, -1, -1, 0xD4}), firstBytes);
    EXPECT_EQ(9000, returnLevel->GetValue());
}

// In "Knob Mode" 0 an encoder steps the pot's parameter, a modal popup locks the panel and the pot is
// turned: the locked pot does nothing, so after the popup its next move arms the pick-up and the value
// stays until the knob reaches it.
TEST_F(HardControllersTest, InKnobModeZeroAPotTurnedUnderAModalPopupStillPicksUpAfterIt)
{
    CGlobalSettings::SetSystemParameter(0, kKnobMode, 0);
    UIParameter* returnLevel = Parameter(1, 59, 25);
    ASSERT_NE(nullptr, returnLevel);
    returnLevel->SetValueFromIO(8000, false, 0, false, false);
    mManager->LoadProgramControllers();
    for (int16_t reading : {8000, 9000})  // the knob reaches the value and takes it
        Both(18, reading);
    ASSERT_EQ(9000, returnLevel->GetValue());
    // The main encoder now steps the parameter that pot 18 is bound to, so the pot no longer
    // stands on the value.
    mManager->BindMainEncoder(returnLevel);
    Both(kMainEncoder, 3);
    const int16_t stepped = returnLevel->GetValue();
    ASSERT_GT(stepped, 9000);
    mManager->BindMainEncoder(nullptr);
    mManager->SetModalLock(true);
    // Both halves ignore this move. The relative step must stay remembered, or the first move
    // after the lock would set the value to the knob's position.
    Both(18, 3000);
    mManager->SetModalLock(false);
    mDsp.Take();
    Both(18, 2000);
    EXPECT_TRUE(Pot(18)->IsPickupArmed());
    EXPECT_EQ(stepped, returnLevel->GetValue()) << "the first move after the popup only arms the pick-up";
    EXPECT_TRUE(IoMessages().empty());
    // 12000 takes the knob past the stepped value and ends the pick-up; 13000 is then applied
    // directly.
    for (int16_t reading : {12000, 13000})
        Both(18, reading);
    EXPECT_EQ(13000, returnLevel->GetValue()) << "the knob took over once past the value";
}

TEST_F(HardControllersTest, SectionSelectorsMoveTheSectionPotsAlongTheTemplatesGroup)
{
    Template* kalvex = TemplateManager::GetInstance().GetSlotTemplate(1);
    ASSERT_NE(nullptr, kalvex);
    uint8_t* chunk = reinterpret_cast<uint8_t*>(Program(1).GetMacroRecord());
    // Section 0 starts on the first module of its group with macro 0 not assigned, so pot 3 takes
    // the parameter that the template names for that module.
    MacroStructDefs::SetModuleIndex(chunk, 0, 0);
    MacroStructDefs::SetMacroAssigned(chunk, 0, 0);
    mManager->LoadProgramControllers();
    const int first = kalvex->GetMacroParamId(0, 0, 0);
    ASSERT_NE(nullptr, Parameter(1, 1, first));
    EXPECT_EQ(Parameter(1, 1, first), Control(3)->GetParameter());
    // One step forward selects group index 1, which is module 2 in the parameter model, since
    // modules count from 1 there. The selection is also written to the macro record.
    Control(65)->UIThreadProcessValue(1);
    EXPECT_EQ(1, MacroStructDefs::GetModuleIndex(chunk, 0));
    EXPECT_EQ(Parameter(1, 2, kalvex->GetMacroParamId(0, 1, 0)), Control(3)->GetParameter());
    const int main = kalvex->GetGroupMainParam(0, 1);
    // -1 means that the group names no main parameter. Control 94 is checked only when there is
    // one and the template allows it as an input.
    if (main != -1 && kalvex->IsInputAllowed(1, 2, main, 0)) {
        EXPECT_EQ(Parameter(1, 2, main), Control(94)->GetParameter());
    }
    Control(65)->UIThreadProcessValue(-1);
    EXPECT_EQ(0, MacroStructDefs::GetModuleIndex(chunk, 0));
    // An index beyond the group's list changes nothing.
    mManager->BindSectionControllers(0, false, 200);
    // Index 200 was refused, so pot 3 is still on the first module and not unbound.
    EXPECT_EQ(Parameter(1, 1, first), Control(3)->GetParameter());
    // A removed module that no section shows is let go by every controller.
    mManager->ReleaseRemovedModule(2);
    // Control 5 is bound to module 2 by hand, although section 0 shows the first module again, so
    // the release below must search the controllers and not just the sections.
    mManager->BindControllerToParameter(5, 1, 2, first);
    mManager->ReleaseRemovedModule(2);
    EXPECT_EQ(nullptr, Control(5)->GetParameter());
}
