// The crash log on the simulated board: a program that faults in a child process leaves the log,
// the next start compresses it, and the host asks for it and fetches it with the file transfer.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Board/Peers/HostProtocol.h"
#include "Board/Sim/HostProtocolRig.h"
#include "Board/Sim/SimBoard.h"
#include "HighLevel/CrashLogGeneration.h"
#include "HighLevel/UCCommandHistory.h"
#include "Platform/Host/VirtualClock.h"
#include "Platform/Paths.h"
#include "SharedSources/ByteOrder.h"
#include "SharedSources/CommandCode.h"
#include "tests/Support/CrashLogSupport.h"
#include "tests/Support/RuntimeReset.h"

using namespace UC;
using Bytes = std::vector<uint8_t>;
namespace HP = UC::Board::HostProtocol;

namespace {

// The program that faults: its IO thread's history holds one command.
[[noreturn]] void FaultingProgram()
{
    static UCCommandHistory sHistory;
    static uint32_t sWords[8];
    // The ring needs its words before a command is added, since they are where its entries go.
    HistoryRing::SetBuffer(&sHistory.GetRing(), sWords, 8);
    UCCommandHistory::RegisterClientThread(&sHistory, kHistorySlotIO);
    UCCommandHistory::AddCommand1(&sHistory, 2, 0xBEEF);
    TestSupport::InstallCrashLogHandler();
    raise(SIGSEGV);
    // Reached only if the handler returns. The status 1 then differs from the 255 the parent
    // expects, so the test notices.
    _exit(1);
}

// The fetched file, unpacked.
Bytes Gunzip(const Bytes& inPacked, const std::string& inScratch)
{
    // The stream is a temporary that is destroyed at the end of this statement, which writes out
    // and closes the file before it is unpacked.
    std::ofstream(inScratch, std::ios::binary).write(reinterpret_cast<const char*>(inPacked.data()),
                                                     static_cast<std::streamsize>(inPacked.size()));
    return TestSupport::GunzipFile(inScratch);
}

uint8_t PayloadByte(const HP::Decoded& inReply)
{
    // An empty payload gives 0xFF instead of a read past the end, and that cannot pass for the
    // expected 1.
    return inReply.payload.empty() ? 0xFF : inReply.payload[0];
}

// Holds a simulated board for the whole test and a rig for the started program. The log is written
// and compressed before StartProgram is called, so the program finds it at its start; Exchange
// then needs the running rig to get its replies.
class CrashLogOnTheBoardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntimeGlobals();
        mBoard.reset(new Board::CSimBoard());
        PrepareLogFilePaths();
    }

    void TearDown() override
    {
        testing::internal::CaptureStdout();
        // The rig was built on the board, so it has to go first.
        mRig.reset();
        mBoard.reset();
        testing::internal::GetCapturedStdout();
        UCCommandHistory::InitGlobals();
    }

    void StartProgram()
    {
        mRig.reset(new Board::CHostProtocolRig(*mBoard));
        testing::internal::CaptureStdout();
        ASSERT_TRUE(mRig->Start());
        Settle(100);
        testing::internal::GetCapturedStdout();
        // Drops what the program sent while starting, so that the first Exchange counts only its
        // own replies.
        mBoard->UsbController().TakeReceived();
    }

    void Settle(int inMs)
    {
        // Advances in steps of 10 ms and lets the threads come to rest after each, so work started
        // by one step is done before the next. A time that is no multiple of 10 is rounded up: 25
        // gives three steps, 30 ms.
        for (int t = 0; t < inMs; t += 10) {
            Platform::Host::AdvanceBy(10 * Platform::kNsPerMs);
            ASSERT_TRUE(Platform::Host::WaitQuiescent());
        }
    }

    std::vector<HP::Decoded> Exchange(uint8_t inCommand, const Bytes& inPayload, int inMs = 300)
    {
        testing::internal::CaptureStdout();
        mBoard->UsbController().SendCommand(inCommand, inPayload);
        Settle(inMs);
        testing::internal::GetCapturedStdout();
        std::vector<HP::Decoded> replies;
        for (const auto& message : mBoard->UsbController().TakeReceived())
            replies.push_back(HP::Decode(message.bytes));
        return replies;
    }

    std::unique_ptr<Board::CSimBoard> mBoard;
    std::unique_ptr<Board::CHostProtocolRig> mRig;
};

TEST_F(CrashLogOnTheBoardTest, TheHostFetchesTheLogOfAFaultedProgram)
{
    // Empties the buffer before the fork; otherwise the child would inherit a copy of the pending
    // output and it could appear twice.
    std::fflush(stdout);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        FaultingProgram();
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 255);

    // The next start compresses what the handler left.
    EXPECT_EQ(CompressPendingLogFile(), 0);
    StartProgram();
    std::vector<HP::Decoded> replies = Exchange(CommandCode_GET_CRASH_LOG, {});
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(PayloadByte(replies[0]), 1);

    // The transfer takes several messages, so it gets 3000 ms of virtual time instead of the
    // default 300.
    replies = Exchange(30, HP::FileTransferRecord(5, 9, kCompressedLogFilePath, 0), 3000);
    ASSERT_GE(replies.size(), 2u);
    const Bytes log = Gunzip(mBoard->UsbController().FetchedFile(), mBoard->Root() + "/fetched.gz");
    // 22 records: 4 histories, 2 of the multi, 4 per program slot; the first is the IO thread's.
    size_t at = 0;
    int records = 0;
    std::vector<std::pair<int, int>> kinds;
    // Each record has a header of 8 bytes, with its kind in the first two and the body's length in
    // little-endian order at offset 4. The first body has 28 bytes, so the second record starts at
    // 8 + 28 = 36. The condition keeps the header reads inside the log.
    while (at + 8 <= log.size()) {
        kinds.emplace_back(log[at], log[at + 1]);
        if (records == 0) {
            EXPECT_EQ(GetLE32(&log[at + 4]), 28u);
            EXPECT_EQ(log[at + 8 + 1], 1) << "enabled";
            EXPECT_EQ(GetLE32(&log[at + 8 + 12]), 2u) << "count";
        }
        at += 8 + GetLE32(&log[at + 4]);
        ++records;
    }
    // Ending exactly at the size shows that no record is cut short and no bytes are left over.
    EXPECT_EQ(at, log.size());
    // 4 + 2 + 4 * 4 = 22, which makes four program slots. This has to stop the test on failure
    // because index 21 is read below.
    ASSERT_EQ(records, 22);
    EXPECT_EQ(kinds[0], std::make_pair(1, 0));
    EXPECT_EQ(kinds[4], std::make_pair(2, 1));
    EXPECT_EQ(kinds[21], std::make_pair(6, 4));
}

}  // namespace
