// The SETTING page and its tabs in process: the button layout and arrow tables of both models, the
// MIDI tab's help lines, the System 1 texts (tuning, version, owner name, serial numbers), System 2
// under MClock, key names, and the calibration's stages fed with raw values as the card answers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CalibrationDialog.h"
#include "HighLevel/GlobalSettingsDialog.h"
#include "HighLevel/GlobalSettingsMidiDialog.h"
#include "HighLevel/GlobalSettingsSystem1Dialog.h"
#include "HighLevel/GlobalSettingsSystem2Dialog.h"
#include "HighLevel/KbdCardMessage.h"
#include "HighLevel/KeyboardCardInterface.h"
#include "LowLevel/IOToUIEvent.h"
#include "LowLevel/TelephoneButton.h"
#include "Platform/Paths.h"
#include "tests/HighLevel/ScreenFrameFixture.h"

namespace UC {
namespace {

// Drives the settings page, its tabs and the calibration popup directly and checks layout,
// navigation, texts and stage changes. The page, the settings store and the machine type are
// shared by all the tests, so the fixture saves what it changes, points the platform root at a
// temporary directory and undoes this in teardown. Page tests set a model or a parameter, call
// Update and then read the widgets. Calibration tests press Enter to request a measurement, hand
// in an answer as a card message and let a heartbeat move the dialog on.
class SettingsPagesTest : public FrameTest::ScreenFrameFixture
{
protected:
    void SetUp() override
    {
        ScreenFrameFixture::SetUp();
        mSavedMachine = CGlobalSettings::mMachineType.load();
        mSavedRoot = Platform::Root();
        char root[] = "/tmp/rz-settings-pages-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(root));
        mRoot = root;
        std::filesystem::create_directories(mRoot + "/mnt/Bin");
        Platform::SetRoot(mRoot);
        CGlobalSettings::SetOwnerName("Test");
    }
    void TearDown() override
    {
        // Zone parameters depend on the machine type, so they are refreshed after it is put back,
        // as SetModel does after changing it.
        CGlobalSettings::mMachineType = mSavedMachine;
        UIParameterManager::GetInstance()->UpdateZoneParameters();
        gFullAccess = 0;
        // The page lives for the run and shows the serial numbers until the end of the run once full
        // access is on: they are hidden again, as the next test finds them in a fresh run.
        GlobalSettingsSystem1Dialog* system1 = Settings()->GetSystem1Tab();
        system1->GetSerialTitle()->Hide();
        for (int k = 0; k < GlobalSettingsSystem1Dialog::kSerialCount; ++k)
            system1->GetSerialLabel(k)->Hide();
        // The tab pages open as popups, no children of the page: their frames go back here.
        for (int tab = 0; tab < GlobalSettingsDialog::kResetTab; ++tab)
            TestSupport::ReleaseFocusOfTree(*Settings()->GetTabPage(tab));
        // The root is switched back before the temporary directory is deleted, so no path resolves
        // into a directory that is gone.
        Platform::SetRoot(mSavedRoot);
        std::filesystem::remove_all(mRoot);
        ScreenFrameFixture::TearDown();
    }
    void SetModel(bool inKeyboard)
    {
        // Only the in-memory type changes here, with no marker file involved. A page shows the new
        // model once its own Update has run.
        CGlobalSettings::mMachineType = inKeyboard ? 1 : 0;
        UIParameterManager::GetInstance()->UpdateZoneParameters();
    }
    static GlobalSettingsDialog* Settings() { return static_cast<GlobalSettingsDialog*>(Pages()->GetPageDialog(2)); }

    int16_t mSavedMachine = 0;
    std::string mSavedRoot;
    std::string mRoot;
};

TEST_F(SettingsPagesTest, TheButtonsStandByTheLayoutRuleAndTheArrowsFollowTheTablesOfEachModel)
{
    struct Place
    {
        int16_t x;
        int16_t y;
    };
    const int none = -1;
    struct ModelCase
    {
        bool keyboard;
        std::vector<Place> places;  // tabs 0 to 4; the velocity tab's place unused on the desktop
        // right, left, down, up from each tab
        std::vector<std::vector<int>> arrows;
    };
    // Each arrow row reads right, left, down, up, in the order of the directions array below. On
    // the keyboard {1, 4, 3, 4} for tab 0 means right to 1, left to 4, down to 3 and up to 4. On
    // the desktop tab 3 is out of the cycle: its own row is none, and no other row leads to it.
    const ModelCase cases[] = {
        {true,
         {{20, 40}, {119, 40}, {218, 40}, {54, 120}, {187, 120}},
         {{1, 4, 3, 4}, {2, 0, 4, 3}, {3, 1, 4, 4}, {4, 2, 1, 0}, {0, 3, 0, 1}}},
        {false,
         {{54, 40}, {187, 40}, {54, 120}, {0, 0}, {187, 120}},
         {{1, 4, 2, 4}, {2, 0, 4, 2}, {4, 1, 1, 0}, {none, none, none, none}, {0, 2, 0, 1}}},
    };
    for (const ModelCase& c : cases) {
        SetModel(c.keyboard);
        GlobalSettingsDialog* page = Settings();
        // The same page object serves both models, so it has to be laid out again after each
        // switch.
        page->Update();
        // The places are screen coordinates: the page itself stands under the menu bar.
        EXPECT_EQ(18, page->GetBounds().y);
        for (int tab = 0; tab < GlobalSettingsDialog::kTabCount; ++tab) {
            const Rect button = page->GetButton(tab)->GetBounds();
            // The hidden velocity button has no defined place on the desktop, but its arrows are
            // still checked below.
            if (c.keyboard || tab != GlobalSettingsDialog::kVelocityTab) {
                EXPECT_EQ(c.places[tab].x, button.x) << c.keyboard << " tab " << tab;
                EXPECT_EQ(c.places[tab].y, button.y) << c.keyboard << " tab " << tab;
            }
            const NavDirection directions[] = {kNavRight, kNavLeft, kNavDown, kNavUp};
            for (int d = 0; d < 4; ++d)
                EXPECT_EQ(c.arrows[tab][d], page->GetNeighbour(directions[d], static_cast<int8_t>(tab)))
                    << c.keyboard << " tab " << tab << " direction " << d;
        }
        EXPECT_EQ(c.keyboard, page->GetButton(GlobalSettingsDialog::kVelocityTab)->IsVisible());
        EXPECT_EQ(c.keyboard, page->GetButton(GlobalSettingsDialog::kVelocityTab)->IsEnabled());
    }
}

TEST_F(SettingsPagesTest, TheMidiHelpFollowsTheModelAndTheKeyboardMode)
{
    struct HelpCase
    {
        bool keyboard;
        int16_t mode;
        const char* first;
        const char* third;
    };
    const HelpCase cases[] = {
        {false, 1, "In Program Mode, the Global MIDI Channel is always used.",
         "can be sent on this channel to select a preset."},
        {true, 0, "Kalvex Keyboard does not play sounds directly. MIDI is sent", "Recommended when recording in a DAW."},
        {true, 1, "Kalvex Keyboard plays directly its sounds. MIDI/USB output", ""},
    };
    GlobalSettingsMidiDialog* midi = Settings()->GetMidiTab();
    for (const HelpCase& c : cases) {
        SetModel(c.keyboard);
        CGlobalSettings::SetSystemParameter(kSystemKindMidi, 1, c.mode);
        midi->Update();
        EXPECT_STREQ(c.first, midi->GetHelpLine(0)) << c.keyboard << c.mode;
        EXPECT_STREQ(c.third, midi->GetHelpLine(2)) << c.keyboard << c.mode;
        EXPECT_EQ(c.keyboard, midi->GetField(0)->IsEnabled());
        // Label bounds are screen coordinates, so the tab's own x is subtracted to get the offset
        // inside it.
        EXPECT_EQ(c.keyboard ? 175 : 90, midi->GetChannelLabel()->GetBounds().x - midi->GetBounds().x);
    }
    // The parameter store is static and the fixture does not restore this mode, so the test leaves
    // it at 1 for those that follow.
    CGlobalSettings::SetSystemParameter(kSystemKindMidi, 1, 1);
}

TEST_F(SettingsPagesTest, GlobalTuneReadsAsTheTuningFrequency)
{
    const std::pair<int16_t, const char*> cases[] = {{0, "420.00"}, {8128, "440.00"}, {16256, "460.00"}};
    for (const auto& c : cases)
        EXPECT_EQ(c.second, GlobalTuneLabel::FrequencyText(c.first)) << c.first;
}

TEST_F(SettingsPagesTest, TheVersionIsTheFirstLineOfTheGlobalVersionFileOrUnknown)
{
    EXPECT_EQ("Unknown", GlobalSettingsSystem1Dialog::ReadVersion()) << "missing";
    // The temporary stream closes at the end of the statement, which leaves an empty file behind.
    std::ofstream(mRoot + "/mnt/Bin/GVF.log");
    EXPECT_EQ("Unknown", GlobalSettingsSystem1Dialog::ReadVersion()) << "empty";
    // The line ends in a carriage return and a line feed; both have to be cut from the version.
    std::ofstream(mRoot + "/mnt/Bin/GVF.log") << "3.1.4 build 7\r\nsecond line\n";
    EXPECT_EQ("3.1.4 build 7", GlobalSettingsSystem1Dialog::ReadVersion());
}

TEST_F(SettingsPagesTest, AFinishedOwnerNameIsCutToElevenCharacters)
{
    GlobalSettingsSystem1Dialog* system1 = Settings()->GetSystem1Tab();
    // Twelve letters go in and the last is dropped, which leaves room for the terminator in the
    // name buffer.
    system1->OnEditFinished(nullptr, "ABCDEFGHIJKL");
    char name[kOwnerNameSize];
    CGlobalSettings::GetOwnerName(name);
    EXPECT_STREQ("ABCDEFGHIJK", name);
}

TEST_F(SettingsPagesTest, SerialNumbersShowOnlyWithFullAccessInLowerCaseHexadecimal)
{
    // Serial numbers are 32-bit values, low byte first: 0D F0 AD 0B is 0x0BADF00D and prints as
    // badf00d without its leading zero. Bytes not listed are zero, so the third number prints as
    // 0.
    uint8_t info[kFactoryInfoSize] = {0x0D, 0xF0, 0xAD, 0x0B, 0x2A, 0, 0, 0};
    CGlobalSettings::SetFactoryInfo(info);
    GlobalSettingsSystem1Dialog* system1 = Settings()->GetSystem1Tab();
    system1->Update();
    EXPECT_FALSE(system1->GetSerialTitle()->IsVisible());
    EXPECT_FALSE(system1->GetSerialLabel(0)->IsVisible());
    gFullAccess = 1;
    // The access flag is a plain global that the tab reads in Update, so the labels appear only
    // after this call.
    system1->Update();
    EXPECT_TRUE(system1->GetSerialTitle()->IsVisible());
    EXPECT_STREQ("badf00d", system1->GetSerialLabel(0)->GetText());
    EXPECT_STREQ("2a", system1->GetSerialLabel(1)->GetText());
    EXPECT_STREQ("0", system1->GetSerialLabel(2)->GetText());
}

TEST_F(SettingsPagesTest, UnderMClockTheArrowsAndTheEncoderSkipTheStartupTempo)
{
    GlobalSettingsSystem2Dialog* system2 = Settings()->GetSystem2Tab();
    // Value 1 selects MClock, which takes the tempo field out of the focus order. Down from field
    // 0 then lands on 2, while with value 0 it lands on the tempo field.
    CGlobalSettings::SetSystemParameter(kSystemKindGlobal, 14, 1);
    system2->Update();
    system2->SetFocus(0, true);
    system2->MoveDown();
    EXPECT_EQ(2, system2->GetFocus()) << "down from Global Synchro";
    system2->MoveUp();
    EXPECT_EQ(0, system2->GetFocus());
    system2->EncoderTurn(1);
    EXPECT_EQ(2, system2->GetFocus()) << "the encoder's cycle";
    CGlobalSettings::SetSystemParameter(kSystemKindGlobal, 14, 0);
    system2->Update();
    system2->SetFocus(0, true);
    system2->MoveDown();
    EXPECT_EQ(GlobalSettingsSystem2Dialog::kTempoField, system2->GetFocus());
    system2->UnbindParameters();
}

TEST_F(SettingsPagesTest, TheSequenceStartKeyNamesItsNote)
{
    GlobalSettingsSystem2Dialog* system2 = Settings()->GetSystem2Tab();
    system2->Update();
    // The octave is note / 12 - 2 and the remainder picks the name: 57 is 4 * 12 + 9, so A in
    // octave 2, and 127 is 10 * 12 + 7, so G in octave 8.
    const std::pair<int16_t, const char*> cases[] = {{60, "C3"}, {0, "C-2"}, {57, "A2"}, {127, "G8"}};
    for (const auto& c : cases) {
        system2->GetKeyField()->GetUIParameter()->SetValue(c.first, 0, 0, false);
        system2->GetKeyField()->GetUIParameter()->Refresh(false, 0);
        EXPECT_STREQ(c.second, system2->GetKeyField()->GetText()) << c.first;
    }
    system2->UnbindParameters();
    CGlobalSettings::SetSystemParameter(kSystemKindGlobal, 11, 57);
}

// The calibration popup with the card's answers handed over as the IO thread's parser does.
class CalibrationStagesTest : public SettingsPagesTest
{
protected:
    void SetUp() override
    {
        SettingsPagesTest::SetUp();
        SetModel(true);
        // The dialog reports its closing through a plain function pointer, so the fixture travels
        // along as the context that Closed casts back.
        mDialog.reset(new CalibrationDialog(&Closed, this));
        mDialog->SetPosition(Point{0, 19});
        mDialog->OpenPopup();
        uint8_t stale[6];
        KeyboardCardInterface::GetRawControllerValues(stale);
    }
    void TearDown() override
    {
        // Some tests finish the calibration, which closes the popup already.
        if (mDialog->IsOpenPopup())
            mDialog->ClosePopup();
        mDialog.reset();
        CGlobalSettings::ResetCalibrationSettings(false, false);
        SettingsPagesTest::TearDown();
    }
    static void Closed(int32_t inCode, int32_t, void* inContext)
    {
        static_cast<CalibrationStagesTest*>(inContext)->mClosedWith = inCode;
    }
    void Enter() { mDialog->HandleEvent(190, 1); }
    // The card's answer arrives; the next heartbeat takes it.
    void Answer(uint16_t inPitch, uint16_t inMod, uint16_t inRibbon)
    {
        IOToUIEvent event = {};
        // Two type bytes are followed by pitch, modulation and ribbon, each low byte first: 500 is
        // 0x01F4 and goes out as F4 01.
        const uint8_t body[] = {KBD_MSG_TYPE_CFG,
                                KBD_MSG_TYPE_CFG_SUB_GET_HW_CTRL,
                                static_cast<uint8_t>(inPitch),
                                static_cast<uint8_t>(inPitch >> 8),
                                static_cast<uint8_t>(inMod),
                                static_cast<uint8_t>(inMod >> 8),
                                static_cast<uint8_t>(inRibbon),
                                static_cast<uint8_t>(inRibbon >> 8)};
        std::copy(std::begin(body), std::end(body), event.data);
        event.length = sizeof body;
        KeyboardCardInterface::ProcessKeyboardMessage(event);
        // Parsing only stores the values; the dialog picks them up in its heartbeat. Calling both
        // in sequence on one thread keeps the test free of timing.
        mDialog->OnUIHeartBeat();
    }
    void Measure(uint16_t inPitch, uint16_t inMod, uint16_t inRibbon)
    {
        // Enter has to come first: it puts the request in flight that the answer then completes.
        Enter();
        Answer(inPitch, inMod, inRibbon);
    }
    // The packed event holds the status nibble in bits 28 to 31, the controller number from bit 16
    // and its value from bit 8. Control change 49 reports the ribbon as pressed with 127 and
    // released with 0.
    void Ribbon(uint8_t inValue) { mDialog->OnMidiEvent(0xBu << 28 | 49u << 16 | uint32_t(inValue) << 8); }
    // Through stage 5 with a good pitch and modulation range.
    void ToRibbonStages()
    {
        // The first Enter only leaves the opening stage and measures nothing. The five
        // measurements then take the dialog from stage 1 to 6: pitch centre 500, maximum 700,
        // minimum 300, then modulation maximum 680 and minimum 290.
        Enter();
        Measure(500, 0, 0);
        Measure(700, 0, 0);
        Measure(300, 0, 0);
        Measure(0, 680, 0);
        Measure(0, 290, 0);
        ASSERT_EQ(6, mDialog->GetStage());
    }
    int RequestsSent()
    {
        int count = 0;
        IOMessageRing& ring = mManager->GetRing(IODRIVER_KBD_LINK);
        int link = 0;
        const uint8_t* data = nullptr;
        int length = 0;
        bool scheduled = false;
        while (ring.PeekData(&link, &data, &length, &scheduled) == 0) {
            // The length is tested first, so that byte 5 is read only in a message that has it.
            // Other traffic in the ring is popped without being counted.
            if (length > 5 && data[2] == kKbdMsgMarker && data[5] == KBD_MSG_TYPE_CFG_SUB_GET_HW_CTRL)
                ++count;
            ring.Pop();
        }
        // The ring is now empty, so the next call counts only requests sent after this one.
        return count;
    }

    std::unique_ptr<CalibrationDialog> mDialog;
    // The value -1 means that the closing callback has not run.
    int32_t mClosedWith = -1;
};

TEST_F(CalibrationStagesTest, EachMeasuringStageChecksItsValue)
{
    struct StageCase
    {
        const char* what;
        std::vector<std::vector<uint16_t>> answers;
        int32_t stage;
    };
    // The number is the stage expected after the last answer; a refused value leaves the dialog
    // where it was. The pitch limits are strict: with the centre at 500, a maximum of 500 stays at
    // stage 2, while a minimum of 499 moves on to 4. A modulation minimum above its maximum is
    // accepted at this point.
    const StageCase cases[] = {
        {"pitch maximum at the centre", {{500, 0, 0}, {500, 0, 0}}, 2},
        {"pitch maximum below the centre", {{500, 0, 0}, {499, 0, 0}}, 2},
        {"pitch minimum at the centre", {{500, 0, 0}, {700, 0, 0}, {500, 0, 0}}, 3},
        {"pitch minimum above the centre", {{500, 0, 0}, {700, 0, 0}, {600, 0, 0}}, 3},
        {"pitch minimum below", {{500, 0, 0}, {700, 0, 0}, {499, 0, 0}}, 4},
        {"modulation maximum 0", {{500, 0, 0}, {700, 0, 0}, {300, 0, 0}, {0, 0, 0}}, 4},
        {"modulation minimum above the maximum", {{500, 0, 0}, {700, 0, 0}, {300, 0, 0}, {0, 600, 0}, {0, 900, 0}}, 6},
    };
    for (const StageCase& c : cases) {
        // Reopening starts the stages over, so one dialog serves each case without leftovers from
        // the one before.
        mDialog->ClosePopup();
        mDialog->OpenPopup();
        Enter();
        for (const std::vector<uint16_t>& answer : c.answers)
            Measure(answer[0], answer[1], answer[2]);
        EXPECT_EQ(c.stage, mDialog->GetStage()) << c.what;
        // A refused value must end its request too, or the next Enter would be ignored as a
        // repeat.
        EXPECT_FALSE(mDialog->IsRequestPending()) << c.what;
    }
}

TEST_F(CalibrationStagesTest, TheRibbonStagesRefuseAMeasurementWithoutTheRibbonPressed)
{
    ToRibbonStages();
    EXPECT_TRUE(mDialog->IsRibbonHintShown());
    EXPECT_FALSE(mDialog->IsEnterShown());
    Measure(0, 0, 60);
    EXPECT_EQ(6, mDialog->GetStage()) << "no control change 49 yet";
    Ribbon(127);
    EXPECT_FALSE(mDialog->IsRibbonHintShown());
    EXPECT_TRUE(mDialog->IsEnterShown());
    Measure(0, 0, 60);
    // The minimum of 60 has just been accepted, which leads to stage 7. Releasing the ribbon now
    // must block the centre measurement.
    Ribbon(0);
    Measure(0, 0, 560);
    EXPECT_EQ(7, mDialog->GetStage()) << "released again";
    // A value of 64 is neither pressed nor released, so the state stays released from the 0
    // before.
    Ribbon(64);
    Measure(0, 0, 560);
    EXPECT_EQ(7, mDialog->GetStage()) << "values other than 127 and 0 change nothing";
    Ribbon(127);
    // The ribbon is pressed, so this refusal comes from the value alone: 50 lies under the minimum
    // of 60 taken earlier.
    Measure(0, 0, 50);
    EXPECT_EQ(7, mDialog->GetStage()) << "a centre below the minimum";
    Measure(0, 0, 560);
    Measure(0, 0, 1030);
    EXPECT_EQ(9, mDialog->GetStage());
    // The maximum is shown as four hexadecimal digits: 1030 is 4 * 256 + 6, so 0x0406.
    EXPECT_STREQ("Ribbon Max 0x0406", mDialog->GetAcquiredText(CalibrationDialog::kRibbonMax));
}

TEST_F(CalibrationStagesTest, EnterTwiceSendsOneRequest)
{
    Enter();
    // Empties the ring, so that nothing sent before this point enters the count below.
    RequestsSent();
    Enter();
    Enter();
    // The first of the two presses sends the request. The second finds it pending and sends
    // nothing, and without an answer the stage remains 1.
    EXPECT_EQ(1, RequestsSent());
    EXPECT_TRUE(mDialog->IsRequestPending());
    EXPECT_EQ(1, mDialog->GetStage());
}

TEST_F(CalibrationStagesTest, AMapThatFailsEndsInStageTenWithItsCode)
{
    // A modulation minimum above its maximum passes stage 5 but cannot be mapped.
    Enter();
    Measure(500, 0, 0);
    Measure(700, 0, 0);
    Measure(300, 0, 0);
    Measure(0, 600, 0);
    Measure(0, 900, 0);
    // One press is enough for the three ribbon measurements, since the dialog keeps the state
    // until a release arrives.
    Ribbon(127);
    Measure(0, 0, 60);
    Measure(0, 0, 560);
    Measure(0, 0, 1030);
    ASSERT_EQ(9, mDialog->GetStage());
    // Enter at stage 9 maps the measured values. Success leads to stage 11, as in the live value
    // test; a failure leads to 10 with a code that does not start with 1.
    Enter();
    EXPECT_EQ(10, mDialog->GetStage());
    EXPECT_STRNE("", mDialog->GetDebugCodeText());
    EXPECT_NE('1', mDialog->GetDebugCodeText()[0]);
    // The measured modulation minimum of 900 reaches the settings even though the mapping failed.
    EXPECT_EQ(900, CGlobalSettings::GetSystemParameter(kSystemKindCalibration, 12)) << "stored all the same";
    EXPECT_EQ(1, CGlobalSettings::GetSystemParameter(kSystemKindCalibration, 8));
    Enter();
    EXPECT_EQ(kPopupDone, mClosedWith);
    EXPECT_FALSE(mDialog->IsOpenPopup());
}

TEST_F(CalibrationStagesTest, TheTestStageShowsTheLiveValues)
{
    ToRibbonStages();
    Ribbon(127);
    Measure(0, 0, 60);
    Measure(0, 0, 560);
    Measure(0, 0, 1030);
    Enter();
    ASSERT_EQ(11, mDialog->GetStage());
    // A pitch bend carries its low seven bits first: 0x40 << 7 is 0x2000, and with 0x10 this makes
    // 0x2010.
    mDialog->OnMidiEvent(0xEu << 28 | 0x10u << 16 | 0x40u << 8);
    EXPECT_STREQ("0x2010", mDialog->GetLiveValueText(0));
    // Modulation arrives as two control changes, 1 for the high seven bits and 33 for the low
    // ones. Nothing is shown until both are known; then 0x12 << 7 | 0x05 gives 0x0905.
    mDialog->OnMidiEvent(0xBu << 28 | 1u << 16 | 0x12u << 8);
    EXPECT_STREQ("", mDialog->GetLiveValueText(1)) << "the low half never received";
    mDialog->OnMidiEvent(0xBu << 28 | 33u << 16 | 0x05u << 8);
    EXPECT_STREQ("0x0905", mDialog->GetLiveValueText(1));
    // Here the low half, 48, comes before the high half, 16, so the order of the two does not
    // matter. Both at 0x7F give the 14-bit maximum 0x3FFF.
    mDialog->OnMidiEvent(0xBu << 28 | 48u << 16 | 0x7Fu << 8);
    mDialog->OnMidiEvent(0xBu << 28 | 16u << 16 | 0x7Fu << 8);
    EXPECT_STREQ("0x3FFF", mDialog->GetLiveValueText(2));
    // Event 189 also ends the dialog from the test stage, with the same closing code that Enter
    // gives at stage 10.
    mDialog->HandleEvent(189, 1);
    EXPECT_EQ(kPopupDone, mClosedWith);
}

}  // namespace
}  // namespace UC
