// The home page: the information panel, the pictures by synth type, the calibration warning, the
// PREVIEW button and the main encoder that steps presets after the start-up delay.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CHomeMainDialog.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/DemoPlayer.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CRawImage.h"
#include "StepMidiManager.h"
#include "WidgetTestFixture.h"

namespace UC {
namespace WidgetTest {
namespace {

// Prepares one known program in slot 1, builds the home page on it, and lets the tests change the
// program or the global state before calling Update or sending events. The tests then read the
// page's labels, pictures and focus directly. Slot, mode, machine type and demo player are shared
// by the whole process, so SetUp sets the first two afresh and TearDown resets the others.
class WidgetHomePage : public WidgetFixture
{
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        CGlobalSettings::mStartupLoadDone = 1;
        CGlobalSettings::mLoadDone = 1;
        CPresetManager::sCurrentSlot = 1;
        CPresetManager::sCurrentMode = 0;
        ProgramInfo& info = Info();
        // Clearing first removes what an earlier test left in the slot. It also ends the name,
        // since the copy below takes only the eight letters and no closing zero.
        std::memset(info.mBytes, 0, sizeof info.mBytes);
        std::memcpy(info.mBytes + ProgramInfo::kName, "Warm Pad", 8);
        Program().SetProgramNumber(42);
        // The page is made last, once the slot, the mode and the program it shows are in place.
        mPage = Make<CHomeMainDialog>();
    }
    void TearDown() override
    {
        CGlobalSettings::mMachineType = 0;
        // The player is a singleton, so a playback left running would carry over into the next
        // test.
        DemoPlayer::GetInstance()->Stop(false);
        WidgetFixture::TearDown();
    }
    // Slot 1 matches sCurrentSlot in SetUp; change both together or the page shows another
    // program.
    static CProgramPreset& Program() { return *CPresetManager::GetProgram(1); }
    static ProgramInfo& Info() { return Program().GetProgramInfo(); }
    std::string Value(int inRow) const { return mPage->mValues[inRow]->GetText(); }

    StepMidiManager mMidi;
    CHomeMainDialog* mPage = nullptr;
};

TEST_F(WidgetHomePage, TheInformationPanelShowsTheProgramAndItsTypeAndSynthNames)
{
    // Type byte, synth type, the type and synth texts.
    const std::vector<std::tuple<uint8_t, uint32_t, const char*, const char*>> cases = {
        {2, 0, "Bass", "Kalvex"}, {14, 7, "Other", "Tovrin 3"}, {15, 3, "Other", "Dravik"}, {200, 8, "Other", ""},
    };
    // The type bytes 14, 15 and 200 all read Other, so a byte far out of the usual range still
    // gets a text.
    for (const auto& c : cases) {
        Info().SetType(std::get<0>(c));
        Info().SetSynthType(std::get<1>(c));
        mPage->Update();
        EXPECT_EQ("Program INFO", std::string(mPage->mTitleLabel->GetText()));
        EXPECT_EQ("42", Value(0));
        EXPECT_EQ("Warm Pad", Value(1));
        EXPECT_EQ(std::get<2>(c), Value(4)) << int(std::get<0>(c));
        EXPECT_EQ(std::get<3>(c), Value(5)) << std::get<1>(c);
    }
    // The program still holds the values of the last pass; only the mode differs, so the changes
    // checked below come from the mode alone.
    CPresetManager::sCurrentMode = 1;
    mPage->Update();
    EXPECT_EQ("Multi INFO", std::string(mPage->mTitleLabel->GetText()));
    EXPECT_EQ("", std::string(mPage->mCaptions[4]->GetText()));
    EXPECT_EQ("", Value(5));
}

TEST_F(WidgetHomePage, PicturesFollowTheSynthTypeAndOtherTemplatesShowTheInstrument)
{
    Info().SetSynthType(3);
    mPage->Update();
    EXPECT_TRUE(mPage->mDravikPicture->IsVisible());
    EXPECT_FALSE(mPage->mDesktopPicture->IsVisible());
    Info().SetSynthType(1);  // Wexa: the picture of the program loaded last, not of the one before
    mPage->Update();
    EXPECT_FALSE(mPage->mDravikPicture->IsVisible());
    EXPECT_TRUE(mPage->mDesktopPicture->IsVisible());
    // The machine type is switched along with the synth type, and TearDown puts it back to 0 for
    // the tests that follow.
    CGlobalSettings::mMachineType = 1;
    Info().SetSynthType(0);
    mPage->Update();
    EXPECT_TRUE(mPage->mKeyboardPicture->IsVisible());
    EXPECT_FALSE(mPage->mDravikPicture->IsVisible());
    EXPECT_TRUE(mPage->mCalibrationLabel->IsVisible()) << "the keyboard model is not calibrated";
    EXPECT_EQ(192, mPage->mKeyboardPicture->GetBounds().w);
    EXPECT_EQ(168, mPage->mKeyboardPicture->GetBounds().h);
}

TEST_F(WidgetHomePage, TheMainEncoderStepsPresetsOnlyAfterTenHeartBeats)
{
    mPage->Initialize();
    for (int beat = 0; beat < 9; ++beat)
        UIHeartBeatManager::GetInstance()->DispatchHeartBeat();
    // Nine beats have passed, so this turn must produce no step. The tenth beat below also takes
    // the page off the heart beat manager.
    mPage->HandleEvent(64, 2);
    EXPECT_TRUE(mMidi.mSteps.empty());
    UIHeartBeatManager::GetInstance()->DispatchHeartBeat();
    EXPECT_FALSE(UIHeartBeatManager::GetInstance()->IsRegistered(mPage));
    EXPECT_TRUE(mPage->HandleEvent(64, -1));
    using Step = StepMidiManager::Step;
    // Exactly one step of -1 is expected, which shows that the earlier turn by 2 was dropped and
    // not kept for later.
    EXPECT_EQ((std::vector<Step>{Step{-1, true, true, true}}), mMidi.mSteps);
    EXPECT_TRUE(mPage->HandleEvent(160, 1)) << "every event is consumed";
}

TEST_F(WidgetHomePage, PreviewDuringAPlaybackStopsIt)
{
    DemoPlayer* player = DemoPlayer::GetInstance();
    player->Start();
    mPage->HandleEvent(190, 1);
    EXPECT_FALSE(player->IsPlaying());
    // Nothing is playing any more, so this event moves the focus to entry 0 without starting the
    // player. The page event further down clears that focus again.
    mPage->HandleEvent(220, 1);
    EXPECT_EQ(0, mPage->GetFocus()) << "PREVIEW is selected";
    EXPECT_FALSE(player->IsPlaying()) << "no preview phrase to play";
    mPage->OnPageEvent(2, 0, 0);
    EXPECT_EQ(CDialog::kNoFocus, mPage->GetFocus());
}

}  // namespace
}  // namespace WidgetTest
}  // namespace UC
