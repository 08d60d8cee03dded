// The keyboard card's path through the start-up sequence, one IO cycle at a time over the scripted
// driver, with a scripted card on the keyboard link that answers the update messages.
#include <filesystem>
#include <fstream>
#include <string>

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/KbdCardMessage.h"
#include "Platform/Paths.h"
#include "tests/RackZantrel_specific/IOCycleFixture.h"

using namespace UC;
using Bytes = std::vector<uint8_t>;

namespace {

// What the card does with an update message: answer it, refuse it or stay silent.
enum CardAnswer
{
    kCardAck,
    kCardNack,
    kCardSilent,
};

class KeyboardCardStartUpTest : public IOCycleFixture
{
protected:
    void SetUp() override
    {
        IOCycleFixture::SetUp();
        char root[] = "/tmp/rz-kbdcard-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(root));
        mRoot = root;
        Platform::SetRoot(mRoot);
        std::filesystem::create_directories(mRoot + "/mnt/Bin");
        CGlobalSettings::mMachineType = 1;
        mLowLevel->SetFpgaAuLoaded(true);
        mLowLevel->SetDspReady(false);
        gStartUpStep = kSuSendStartAudioGate;
        sStateVar = kSuSendStartAudioGate;
    }

    void TearDown() override
    {
        std::filesystem::remove_all(mRoot);
        IOCycleFixture::TearDown();
    }

    std::string UpdateFile() const { return mRoot + "/mnt/Bin/KeyboardUserBin.hex"; }

    void WriteUpdateFile(const std::string& inContent) const
    {
        std::ofstream(UpdateFile(), std::ios::binary) << inContent;
    }

    // The card reads what reached the keyboard link and answers each update message in the next
    // cycle's input: a body of two bytes (header 0x02), type 2, subtype ACK or NACK.
    void RunCard()
    {
        const Bytes taken = mDriver->TakenBytes(IODRIVER_KBD_LINK);
        while (mCardRead + 2 <= taken.size()) {
            const size_t length = taken[mCardRead + 1];
            const Bytes message(taken.begin() + static_cast<long>(mCardRead) + 2,
                                taken.begin() + static_cast<long>(mCardRead + 2 + length));
            mCardRead += 2 + length;
            if (message.size() < 4 || message[1] != KBD_MSG_TYPE_UPD)
                continue;
            if (message[3] == KBD_MSG_TYPE_UPD_SUB_DATA)
                mLines.emplace_back(message.begin() + 4, message.end());
            const CardAnswer answer = mUpdateMessages < mAnswers.size() ? mAnswers[mUpdateMessages] : kCardAck;
            ++mUpdateMessages;
            if (answer != kCardSilent)
                mDriver->QueueInput(IODRIVER_KBD_LINK,
                                    {0x02, KBD_MSG_TYPE_UPD,
                                     answer == kCardAck ? KBD_MSG_TYPE_UPD_SUB_ACK : KBD_MSG_TYPE_UPD_SUB_NACK});
        }
    }

    // Runs cycles until the DSPs are let through (or the limit); the states seen, repeats folded.
    std::vector<int32_t> RunUntilDspReady(int inCycleLimit = 400)
    {
        std::vector<int32_t> states;
        for (int cycle = 0; cycle < inCycleLimit; ++cycle) {
            mIO->RunCycle();
            RunCard();
            const int32_t state = sStateVar.load();
            if (states.empty() || states.back() != state)
                states.push_back(state);
            if (state == kSuSetDspReady)
                break;
        }
        return states;
    }

    std::string mRoot;
    std::vector<CardAnswer> mAnswers;
    size_t mUpdateMessages = 0;
    size_t mCardRead = 0;
    std::vector<std::string> mLines;
};

}  // namespace

TEST_F(KeyboardCardStartUpTest, AThreeLineFileUpdatesTheCardAndIsRemoved)
{
    WriteUpdateFile(":1000\n:2000\n:00000001FF\n");
    testing::internal::CaptureStdout();
    const std::vector<int32_t> states = RunUntilDspReady();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ((std::vector<int32_t>{4, 5, 6, 7, 6, 7, 6, 7, 6, 8, 9, 10}), states);
    EXPECT_EQ((std::vector<std::string>{":1000\n", ":2000\n", ":00000001FF\n"}), mLines);
    EXPECT_EQ(5u, mUpdateMessages) << "start, three lines, end";
    EXPECT_FALSE(std::filesystem::exists(UpdateFile()));
}

TEST_F(KeyboardCardStartUpTest, ANackToTheSecondLineEndsTheUpdateAndKeepsTheFile)
{
    WriteUpdateFile(":1000\n:2000\n:00000001FF\n");
    mAnswers = {kCardAck, kCardAck, kCardNack};
    testing::internal::CaptureStdout();
    const std::vector<int32_t> states = RunUntilDspReady();
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_EQ((std::vector<int32_t>{4, 5, 6, 7, 6, 7, 10}), states);
    EXPECT_NE(std::string::npos, console.find("ASSERT: is_ack"));
    EXPECT_TRUE(std::filesystem::exists(UpdateFile()));
}

TEST_F(KeyboardCardStartUpTest, WithoutTheFileTheCardIsStartedAndItsAnswerLetsTheDspsThrough)
{
    testing::internal::CaptureStdout();
    const std::vector<int32_t> states = RunUntilDspReady();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ((std::vector<int32_t>{2, 3, 10}), states);
    const Bytes taken = mDriver->TakenBytes(IODRIVER_KBD_LINK);
    ASSERT_GE(taken.size(), 6u);
    EXPECT_EQ(Bytes({0x06, 4, 0x5A, 2, 1, 6}), Bytes(taken.begin(), taken.begin() + 6));
}

TEST_F(KeyboardCardStartUpTest, ASilentCardTimesOutAfter100Cycles)
{
    mAnswers = {kCardSilent};
    testing::internal::CaptureStdout();
    int cyclesInWait = 0;
    for (int cycle = 0; cycle < 200 && sStateVar != kSuSetDspReady; ++cycle) {
        mIO->RunCycle();
        RunCard();
        cyclesInWait += sStateVar == kSuWaitForStartKeyboardCardNormalUserModeAck ? 1 : 0;
    }
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_EQ(kSuSetDspReady, sStateVar.load());
    // The cycle that sends the jump enters the wait; 99 more cycles count down, the 100th ends it.
    EXPECT_EQ(100, cyclesInWait);
    EXPECT_NE(std::string::npos, console.find("ASSERT: mTimeOutCounter"));
}
