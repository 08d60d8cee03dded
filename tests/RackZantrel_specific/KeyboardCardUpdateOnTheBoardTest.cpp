// The keyboard card's start-up path on the simulated board (user start, firmware update, refusal,
// time-out): the IO thread over MainIODriver and the audio FPGA model, the keyboard-card peer
// behind it answering the update messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Board/Peers/KeyboardCardPeer.h"
#include "Board/Sim/SimBoard.h"
#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/ControlAssignmentMap.h"
#include "HighLevel/KbdCardMessage.h"
#include "HighLevel/StartUpUtils.h"
#include "LowLevel/LowLevelIOMgr.h"
#include "Platform/Host/VirtualClock.h"
#include "RackZantrel_specific/RackZantrelIOManager.h"
#include "RackZantrel_specific/RackZantrelMidiManager.h"
#include "tests/Support/RuntimeReset.h"

using namespace UC;
using Bytes = std::vector<uint8_t>;

namespace {

// The start-up sequence for the keyboard card runs on a real IO thread over a simulated board, one
// 10 ms tick of the virtual clock at a time. After each tick the test plays the card: it reads the
// messages that reached the peer and sends back an ACK, a NACK or nothing, which the IO thread can
// take up in a later cycle. The tests compare the sequence of start-up states, the file lines the
// card received and whether the update file is still there. The answer settings have to be chosen
// before RunStartUp, which starts the thread.
constexpr Platform::Nanoseconds kTick = 10 * Platform::kNsPerMs;

class KeyboardCardUpdateOnTheBoardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntimeGlobals();
        mBoard.reset(new Board::CSimBoard());
        mBoard->AudioFpga().SetConfigured(true);
        for (const char* module : {"MainIODriver", "Eeprom", "PanelLight"})
            ASSERT_EQ(0, mBoard->Insmod(module)) << module;
        // This has to be in place before the low-level manager and the settings start, as they are
        // set up from the board's root.
        std::ofstream(mBoard->Root() + "/mnt/Bin/Keyboard.conf") << "Keyboard model\n";
        // Start-up output is swallowed up to the end of the construction. The capture must be
        // closed again within SetUp, since googletest allows one stdout capture at a time and each
        // test opens its own.
        testing::internal::CaptureStdout();
        mLowLevel.reset(new LowLevelIOMgr());
        mLowLevel->Init();
        gLowLevelIOMgr = mLowLevel.get();
        CGlobalSettings::ClearForNewRun();
        CGlobalSettings::SetLowLevelIOMgr(mLowLevel.get());
        CGlobalSettings::ReadDebugConf();
        CGlobalSettings::Load(true, false);
        mMidi.reset(new RackZantrelMidiManager(mLowLevel.get(), nullptr));
        // The shared MidiManager instance is pointed at this test's object. TearDown clears it
        // again before that object is destroyed.
        MidiManager::ResetInstanceForTest(mMidi.get());
        mIO.reset(new RackZantrelIOManager(mLowLevel.get(), &mMap, mMidi.get()));
        testing::internal::GetCapturedStdout();
        // The audio FPGA is up: the IO thread sends START_FPGA, then takes the keyboard path.
        mLowLevel->SetFpgaAuLoaded(true);
        // Both start-up variables are set to the same step, so the sequence begins there and not
        // at an earlier one.
        gStartUpStep = kSuSendStartAudioGate;
        sStateVar = kSuSendStartAudioGate;
    }

    void TearDown() override
    {
        testing::internal::CaptureStdout();
        // An ASSERT that fails early in SetUp leaves mIO empty, and TearDown still runs.
        if (mIO) {
            mIO->RequestStop();
            // The thread waits on the virtual clock, so it needs a tick to notice the stop request
            // before Join can return.
            Platform::Host::AdvanceBy(kTick);
            mIO->Join();
        }
        // Users go before what they use: the IO manager holds pointers to the MIDI and low-level
        // managers, and the board beneath them goes last.
        mIO.reset();
        MidiManager::ResetInstanceForTest();
        mMidi.reset();
        gLowLevelIOMgr = nullptr;
        CGlobalSettings::ClearForNewRun();
        mLowLevel.reset();
        mBoard.reset();
        testing::internal::GetCapturedStdout();
    }

    std::string UpdateFile() const { return mBoard->Root() + "/mnt/Bin/KeyboardUserBin.hex"; }

    // The card answers every update message it received since the last look, ACK or NACK for the
    // n-th one as mNackAt says (0: never), with a type-1 header of a two-byte body; or stays silent.
    void AnswerUpdates()
    {
        // Received gives the messages from the beginning each time. mSeen remembers how far they
        // were handled, so none is answered twice, and it also moves past those that are not
        // update messages.
        const std::vector<Bytes> received = mBoard->KeyboardCard().Received();
        for (; mSeen < received.size(); ++mSeen) {
            const Bytes& message = received[mSeen];
            if (message.size() < 4 || message[1] != KBD_MSG_TYPE_UPD)
                continue;
            if (message[3] == KBD_MSG_TYPE_UPD_SUB_DATA)
                mLines.emplace_back(message.begin() + 4, message.end());
            // Counted before the comparison, so the first message is number 1 and an mNackAt of 0
            // matches none. A silent card still counts messages and collects lines.
            ++mUpdates;
            const uint8_t answer = mUpdates == mNackAt ? KBD_MSG_TYPE_UPD_SUB_NACK : KBD_MSG_TYPE_UPD_SUB_ACK;
            if (!mSilent)
                mBoard->KeyboardCard().SendStream({0x12, KBD_MSG_TYPE_UPD, answer});
        }
    }

    // Ticks until the DSPs are let through; the start-up states seen, repeats folded, and the
    // ticks spent in each.
    std::vector<int32_t> RunStartUp()
    {
        std::vector<int32_t> states;
        // EXPECT is used because googletest's ASSERT macros cannot be used in a function that
        // returns a value.
        EXPECT_EQ(0, mIO->Start());
        // The limit leaves ample room for the 100-cycle time-out and still ends a sequence that
        // gets stuck.
        for (int tick = 0; tick < 300 && sStateVar != kSuSetDspReady; ++tick) {
            Platform::Host::AdvanceBy(kTick);
            // The cycle must be finished before the card looks at its messages and the state is
            // read.
            EXPECT_TRUE(Platform::Host::WaitQuiescent());
            AnswerUpdates();
            const int32_t state = sStateVar.load();
            // A state is counted once for each tick that ends in it. A state entered and left
            // within one tick is not seen.
            ++mTicksIn[state];
            if (states.empty() || states.back() != state)
                states.push_back(state);
        }
        return states;
    }

    std::unique_ptr<Board::CSimBoard> mBoard;
    std::unique_ptr<LowLevelIOMgr> mLowLevel;
    std::unique_ptr<RackZantrelMidiManager> mMidi;
    ControlAssignmentMap mMap;
    std::unique_ptr<RackZantrelIOManager> mIO;
    // One-based number of the update message to refuse, counting the start message as 1.
    size_t mNackAt = 0;
    bool mSilent = false;
    size_t mSeen = 0;
    size_t mUpdates = 0;
    std::map<int32_t, int> mTicksIn;
    std::vector<std::string> mLines;
};

}  // namespace

TEST_F(KeyboardCardUpdateOnTheBoardTest, AThreeLineFileUpdatesTheCardThroughTheModelAndIsRemoved)
{
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // IO thread starts.
    std::ofstream(UpdateFile()) << ":10000000AA\n:10001000BB\n:00000001FF\n";
    testing::internal::CaptureStdout();
    const std::vector<int32_t> states = RunStartUp();
    testing::internal::GetCapturedStdout();
    // After the end's ACK the card is started in its new user firmware, as at every start.
    EXPECT_EQ((std::vector<int32_t>{4, 5, 6, 7, 6, 7, 6, 7, 6, 8, 9, 2, 3, 10}), states);
    EXPECT_EQ((std::vector<std::string>{":10000000AA\n", ":10001000BB\n", ":00000001FF\n"}), mLines);
    EXPECT_EQ(6u, mUpdates) << "start, three lines, end, jump";
    const std::vector<Bytes> received = mBoard->KeyboardCard().Received();
    ASSERT_GE(received.size(), 2u);
    EXPECT_EQ((Bytes{0x5A, 2, 1, 1}), received.front()) << "the start message first";
    EXPECT_EQ((Bytes{0x5A, 2, 1, 3}), received[received.size() - 2]) << "the end message";
    EXPECT_EQ((Bytes{0x5A, 2, 1, 6}), received.back()) << "JUMP_TO_USER last";
    EXPECT_FALSE(std::filesystem::exists(UpdateFile()));
}

TEST_F(KeyboardCardUpdateOnTheBoardTest, ANackThroughTheModelEndsTheUpdateAndKeepsTheFile)
{
    std::ofstream(UpdateFile()) << ":10000000AA\n:10001000BB\n:00000001FF\n";
    testing::internal::CaptureStdout();
    // Message 1 is the start and message 2 the first line, so the third is the second line.
    mNackAt = 3;
    const std::vector<int32_t> states = RunStartUp();
    const std::string console = testing::internal::GetCapturedStdout();
    // After the refusal the sequence goes straight to 10, without the end message or the jump. The
    // DSPs are let through all the same.
    EXPECT_EQ((std::vector<int32_t>{4, 5, 6, 7, 6, 7, 10}), states);
    EXPECT_NE(std::string::npos, console.find("ASSERT: is_ack"));
    EXPECT_TRUE(std::filesystem::exists(UpdateFile()));
}

TEST_F(KeyboardCardUpdateOnTheBoardTest, WithoutTheFileTheCardIsStartedAndItsAnswerLetsTheDspsThrough)
{
    testing::internal::CaptureStdout();
    const std::vector<int32_t> states = RunStartUp();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ((std::vector<int32_t>{2, 3, 10}), states);
    const std::vector<Bytes> received = mBoard->KeyboardCard().Received();
    ASSERT_FALSE(received.empty());
    // With no file, the jump is the first thing the card receives, and no update message precedes
    // it.
    EXPECT_EQ((Bytes{0x5A, 2, 1, 6}), received.front()) << "JUMP_TO_USER";
}

TEST_F(KeyboardCardUpdateOnTheBoardTest, ASilentCardTimesOutAfter100IOCycles)
{
    mSilent = true;
    testing::internal::CaptureStdout();
    const std::vector<int32_t> states = RunStartUp();
    const std::string console = testing::internal::GetCapturedStdout();
    // The states are the same as for a card that answers. Only the ticks spent waiting and the
    // assertion text tell the two apart.
    EXPECT_EQ((std::vector<int32_t>{2, 3, 10}), states);
    EXPECT_EQ(100, mTicksIn[kSuWaitForStartKeyboardCardNormalUserModeAck]);
    EXPECT_NE(std::string::npos, console.find("ASSERT: mTimeOutCounter"));
}
