// The IO thread's panel router: encoder acceleration, the words to their controllers, the
// readiness gate, the pedal inversion and the hidden switch combinations.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/Controllers/HardControllerManager.h"
#include "HighLevel/PageManager.h"
#include "LowLevel/Plan/PlanManager.h"
#include "tests/RackZantrel_specific/IOCycleFixture.h"

namespace UC {
namespace {

// A controller that keeps what the IO thread gave it.
class RecordingController : public HardController
{
public:
    using HardController::HardController;
    // The tests call the router directly, so this runs on the test's own thread and the vector
    // needs no lock.
    void IOThreadProcessValue(int16_t inValue) override { values.push_back(inValue); }
    std::vector<int16_t> values;
};

// Panel words go straight into ProcessUIHWInput, with no driver and no RunCycle between. Each test
// places recorders at the ids it uses and then reads both what they were given and what was posted
// to the UI thread.
class PanelRouterTest : public IOCycleFixture
{
protected:
    void SetUp() override
    {
        IOCycleFixture::SetUp();
        // Opens the gate, so that words for every id get through unless a test closes it again.
        mManager->mPanelReady = 1;
    }

    void TearDown() override
    {
        // The manager's own controllers go back where the test stood in for them.
        for (auto& entry : mControllers)
            mManager->mHardControllers[entry.first] = mReplaced[entry.first];
        mManager->mPanelReady = 0;
        IOCycleFixture::TearDown();
    }

    RecordingController& Install(int inId)
    {
        std::unique_ptr<RecordingController>& controller = mControllers[inId];
        // The manager's own controller is saved only at the first installation for an id. On a
        // second call the manager already points to a recorder, and saving that would lose the
        // original.
        if (!controller)
            mReplaced[inId] = mManager->mHardControllers[inId].load();
        controller.reset(new RecordingController(static_cast<uint8_t>(inId)));
        mManager->mHardControllers[inId] = controller.get();
        // The reference is valid until Install is called again for the same id, which destroys the
        // recorder.
        return *controller;
    }

    // One control word on the panel link in IO cycle inCycle.
    void Word(uint32_t inCycle, uint8_t inId, uint8_t inB2, uint8_t inB3)
    {
        // The router takes time from this counter, so setting it by hand decides how far apart two
        // turns appear to be.
        gIOCycle = inCycle;
        const uint8_t bytes[] = {0xA5, inId, inB2, inB3};
        mIO->ProcessUIHWInput(bytes, sizeof(bytes));
    }

    // Packs a turn as a signed four-bit number: 3 stays 0x03, and -1 becomes 0x0F. The range is -8
    // to 7.
    static uint8_t Delta(int inDelta) { return static_cast<uint8_t>((inDelta & 0x0F) << 0); }

    HardControllerManager* mManager = HardControllerManager::GetInstance();
    std::map<int, std::unique_ptr<RecordingController>> mControllers;
    std::map<int, HardController*> mReplaced;
};

TEST_F(PanelRouterTest, EncoderTurnsAccelerateByTheCyclesSinceTheLastTurnOfTheRun)
{
    RecordingController& encoder = Install(70);
    Word(10, 70, Delta(1), 0);
    Word(11, 70, Delta(1), 0);   // one cycle later: x4
    Word(13, 70, Delta(1), 0);   // two cycles later: x2
    Word(14, 70, Delta(-1), 0);  // a change of direction starts a new run
    Word(15, 70, Delta(-2), 0);  // -2 x 8 limited to -8
    Word(18, 70, Delta(-1), 0);  // three cycles: unchanged
    Word(19, 70, Delta(3), 0);   // new run
    Word(20, 70, Delta(3), 0);   // 12 limited to +7
    // The results stay within -8 to 7, the range of the four-bit delta in a control word.
    EXPECT_EQ((std::vector<int16_t>{1, 4, 2, -1, -8, -1, 3, 7}), encoder.values);
    const std::vector<IOToUIEvent> events = TakeEvents();
    ASSERT_EQ(8u, events.size());
    // Id 70 is 0x46, and the turn of 1 made one cycle after the last is posted as 4.
    EXPECT_EQ(0xA5460400u, GetEventWord(events[1])) << "the posted word carries the scaled delta";
}

TEST_F(PanelRouterTest, PotValuesAreScaledAndOnlyThreeControlsPassBeforeThePanelIsReady)
{
    RecordingController& pot1 = Install(1);
    RecordingController& pot5 = Install(5);
    Word(1, 5, 0x0F, 0xFF);
    // The two value bytes form a 12-bit number that is multiplied by 4: 0x0FFF = 4095 gives 16380,
    // and 0x0800 = 2048 gives 8192 below.
    EXPECT_EQ((std::vector<int16_t>{16380}), pot5.values);
    mManager->mPanelReady = 0;
    // Drops the event of the first word, so that the count at the end covers only the two sent
    // with the gate closed.
    TakeEvents();
    Word(2, 1, 0x08, 0x00);
    Word(3, 5, 0x08, 0x00);
    EXPECT_EQ((std::vector<int16_t>{8192}), pot1.values);
    EXPECT_EQ(1u, pot5.values.size()) << "id 5 is dropped before the manager is ready";
    EXPECT_EQ(1u, TakeEvents().size());
}

TEST_F(PanelRouterTest, SwitchReleasesReachNoControllerButThePedalTakesBothAndCanBeInverted)
{
    RecordingController& button = Install(140);
    RecordingController& pedal = Install(128);
    Word(1, 140, 0x00, 0);
    Word(2, 140, 0x01, 0);
    EXPECT_EQ((std::vector<int16_t>{1}), button.values);
    EXPECT_EQ(2u, TakeEvents().size()) << "both words go to the UI thread";
    Word(3, 128, 0x01, 0);
    Word(4, 128, 0x00, 0);
    CGlobalSettings::mSettings[15] = 1;  // "Invert Switch Pedal"
    Word(5, 128, 0x01, 0);
    Word(6, 128, 0x00, 0);
    // The setting is static and would otherwise stay inverted for later tests.
    CGlobalSettings::mSettings[15] = 0;
    EXPECT_EQ((std::vector<int16_t>{1, 0, 0, 1}), pedal.values);
}

TEST_F(PanelRouterTest, AnUnassignedSwitchPressRaisesTheAssertion)
{
    testing::internal::CaptureStdout();
    // No recorder is installed at id 230. A press needs a controller, so the missing one is
    // reported.
    Word(1, 230, 0x01, 0);
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStdout().find("ASSERT: hard_controller != NULL"));
}

TEST_F(PanelRouterTest, TheFullAccessCombinationHandsItsPageRequestToTheUIThread)
{
    // Recorders stand in for the real controllers, so the presses have no effect beyond the
    // combination itself.
    for (int id : {176, 139, 155})
        Install(id);
    PageManager* pages = PageManager::GetInstance();
    ASSERT_EQ(0, pages->GetMenuLayout(3)) << "INFO is reached only with the hidden pages";
    Word(1, 176, 1, 0);
    Word(2, 139, 1, 0);
    Word(3, 139, 0, 0);
    Word(4, 155, 1, 0);
    EXPECT_EQ(0, gFullAccess.load()) << "139 was let go before 155 came";
    // This time 139 completes the combination while 176 and 155 are still held, so the order of
    // the presses does not matter.
    Word(5, 139, 1, 0);
    EXPECT_EQ(1, gFullAccess.load());
    EXPECT_EQ(0, pages->GetMenuLayout(3)) << "no page is touched on the IO thread";
    // The IO side only leaves a request behind. The layout changes when the UI side processes it,
    // which the test does here itself.
    pages->ProcessRequests();
    EXPECT_EQ(1, pages->GetMenuLayout(3));
    EXPECT_EQ(0, pages->GetMenuLayout(2)) << "SETTING keeps its layout";
}

TEST_F(PanelRouterTest, TheServiceCombinationOpensCalibrationOnlyOnTheKeyboardModel)
{
    for (int id : {148, 137, 160, 185})
        Install(id);
    PageManager* pages = PageManager::GetInstance();
    ASSERT_FALSE(pages->IsModalPopupOpen());
    for (int id : {148, 137, 160, 185})
        Word(1, static_cast<uint8_t>(id), 1, 0);
    pages->ProcessRequests();
    EXPECT_FALSE(pages->IsModalPopupOpen()) << "desktop model";
    CGlobalSettings::mMachineType = 1;
    // The four switches were never released, so repeating one press is enough for the combination
    // to be tested again, now with the keyboard model set.
    Word(2, 185, 1, 0);
    pages->ProcessRequests();
    EXPECT_TRUE(pages->IsModalPopupOpen()) << "the calibration popup is modal";
    // The page manager is a singleton, so the popup is taken down and reported closed. Otherwise
    // it would still count as open in the next test.
    PlanManager::GetInstance()->PopAllPlans(false);
    PageManager::OnPopupClosed(6, 0, pages);
}

TEST_F(PanelRouterTest, HoldingTheExitCombinationEndsTheProgramWithStatusZero)
{
    for (int id : {150, 133, 177, 161})
        Install(id);
    Word(1, 150, 1, 0);
    Word(2, 133, 1, 0);
    Word(3, 177, 1, 0);
    // The last press runs in a child process, because it ends the program. The empty pattern
    // accepts whatever that process writes to stderr.
    EXPECT_EXIT(Word(4, 161, 1, 0), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace UC
