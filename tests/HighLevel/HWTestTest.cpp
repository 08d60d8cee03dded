// The hardware self-test: the replies of each test for passing and failing cases, the echo
// hand-off of the serial-link test, the DSP peer's packet echo, and the refused requests.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "HighLevel/DspMessageHandler.h"
#include "HighLevel/HWTest.h"
#include "SharedSources/ByteOrder.h"
#include "SharedSources/CommandCode.h"
#include "tests/HighLevel/UpdaterBoard.h"

namespace UC {
namespace {

// Each test gets a fresh HWTest and a DspMessageHandler that reports to it, both tied to the board
// of the base class. Requests enter through Request(); replies are read from the USB link's worker
// queue or, once a test has started the IO thread, from the USB controller. Standard output is
// captured for the whole test, so the log can be searched with Console().
class HWTestTest : public UpdaterBoard
{
protected:
    void SetUp() override
    {
        // The base class goes first because HWTest is given its mLowLevel right after.
        UpdaterBoard::SetUp();
        mTest.reset(new HWTest());
        mTest->SetLowLevelIOMgr(mLowLevel.get());
        mHandler.reset(new DspMessageHandler(mTest.get(), nullptr));
        // The base gets a plain pointer and mHandler keeps the ownership, so TearDown() ends the
        // base before it resets mHandler.
        mDspHandler = mHandler.get();
        testing::internal::CaptureStdout();
    }

    void TearDown() override
    {
        // gtest allows one stdout capture at a time, so this one must end here or the next test
        // could not start its own.
        mConsole += testing::internal::GetCapturedStdout();
        // The failures were printed into the captured console.
        if (HasFailure())
            std::fprintf(stderr, "%s", mConsole.c_str());
        // A test that leaves a self-test running fails here, which is why the timeout cases
        // advance the clock far enough to finish.
        for (int type = 0; type < HWTest::kTestTypes; ++type)
            EXPECT_FALSE(mTest->IsRunning(type)) << type;
        UpdaterBoard::TearDown();
        mHandler.reset();
        mTest.reset();
    }

    const std::string& Console()
    {
        // Reading the capture ends it, so it is restarted at once. The text accumulates in
        // mConsole, and a search also finds lines logged earlier in the same test.
        mConsole += testing::internal::GetCapturedStdout();
        testing::internal::CaptureStdout();
        return mConsole;
    }

    // The request as the host command dispatch hands it over.
    void Request(const Bytes& inPayload)
    {
        OnProgramThread([&] { mTest->ProcessTestRequest(inPayload.data(), static_cast<int>(inPayload.size())); });
    }

    // The HARDWARE_TEST replies sent to the host, their payloads.
    std::vector<Bytes> TakeReplies()
    {
        std::vector<Bytes> replies;
        for (const Bytes& message : TakeWorker(IODRIVER_USB_LINK)) {
            const Bytes decoded = Decode(message);
            // An empty decoding is compared as 0, which keeps decoded[0] from being read out of
            // bounds.
            EXPECT_EQ(CommandCode_HARDWARE_TEST, decoded.empty() ? 0 : decoded[0]);
            if (!decoded.empty())
                replies.emplace_back(decoded.begin() + 1, decoded.end());
        }
        return replies;
    }

    // The replies as the USB controller got them from the IO thread.
    std::vector<Bytes> TakeHostReplies()
    {
        std::vector<Bytes> replies;
        for (const auto& message : mBoard->UsbController().TakeReceived()) {
            // Other traffic reaches the controller too and is skipped here, whereas TakeReplies()
            // reports a foreign command as a failure. The size is checked before byte 8 is read.
            if (message.bytes.size() <= 9 || message.bytes[8] != CommandCode_HARDWARE_TEST)
                continue;
            const Bytes decoded = Decode(message.bytes);
            if (!decoded.empty())
                replies.emplace_back(decoded.begin() + 1, decoded.end());
        }
        return replies;
    }

    // Declared before mHandler, which holds a pointer to it, so the handler is also destroyed
    // first.
    std::unique_ptr<HWTest> mTest;
    std::unique_ptr<DspMessageHandler> mHandler;
    std::string mConsole;
};

TEST_F(HWTestTest, TheSerialLinkTestPassesOnEchoesAndFailsOnAWrongLengthOrSilence)
{
    // Count 0: the two routing messages and a pass.
    Request({3, 0, 0});
    std::vector<Bytes> dsp = TakeWorker(IODRIVER_DSP_LINK);
    ASSERT_EQ(2u, dsp.size());
    EXPECT_EQ(1, dsp[0][dsp[0].size() - 2]) << "test routing on";
    EXPECT_EQ(0, dsp[1][dsp[1].size() - 2]) << "routing back to normal";
    EXPECT_EQ((std::vector<Bytes>{{3, 0, 0}}), TakeReplies());

    struct Case
    {
        int corrupt;  // 0 echo as sent, 1 a wrong length, 2 no echo
        Bytes reply;
    };
    // A failure replies 127 and then a result byte: 0xFF for the wrong length, 0xFD for the
    // silence.
    const Case cases[] = {{0, {3, 0, 0}}, {1, {3, 127, 0xFF}}, {2, {3, 127, 0xFD}}};
    for (const Case& c : cases) {
        Request({3, 0, 2});
        // Count 2 asks for two round trips. The second packet is taken from the queue only after
        // the first echo was handed back.
        for (int trip = 0; trip < 2; ++trip) {
            dsp = TakeWorker(IODRIVER_DSP_LINK);
            ASSERT_FALSE(dsp.empty());
            // The test packet is the last message queued; a routing message can stand before it.
            Bytes echo = Decode(dsp.back());
            ASSERT_EQ(1u + HWTest::kKeptBytes, echo.size());
            // Without the leading command byte the packet has the form of a request, and the echo
            // comes back through the same entry as requests do.
            echo.erase(echo.begin());
            if (c.corrupt == 2)
                break;
            if (c.corrupt == 1)
                ++echo[2];
            Request(echo);
            // One bad echo ends the test, so no second packet is awaited.
            if (c.corrupt == 1)
                break;
        }
        // Three seconds let the silent case run into its timeout.
        Advance(3 * Platform::kNsPerSecond);
        // Empties the DSP queue so that the next case does not take an old message for its packet.
        TakeWorker(IODRIVER_DSP_LINK);
        EXPECT_EQ((std::vector<Bytes>{c.reply}), TakeReplies()) << c.corrupt;
    }
    EXPECT_NE(std::string::npos, Console().find("HWTest_USBuCSerialLinkFifo_TIMEOUT"));
}

TEST_F(HWTestTest, TheDataBusTestPassesAndARegionBeyondTheBufferTestsTheWholeBuffer)
{
    // The request has 15 bytes: the type, a byte that returns as reply byte 3, a little-endian
    // offset at byte 2 and a length at byte 6.
    Bytes request = {4, 2};
    request.resize(15, 0);
    SetLE32(request.data() + 6, 0x100);
    Request(request);
    Advance(Platform::kNsPerSecond);
    const std::vector<Bytes> replies = TakeReplies();
    ASSERT_EQ(1u, replies.size());
    ASSERT_EQ(16u, replies[0].size());
    EXPECT_EQ(0, replies[0][1]);
    EXPECT_EQ(2, replies[0][3]);
    EXPECT_EQ(0u, GetLE32(replies[0].data() + 8));
    EXPECT_EQ(0x80000000u, GetLE32(replies[0].data() + 12));
    // Offset 0x7FFF0 and 0x20 words end beyond the 2 MB buffer.
    Bytes beyond = {4, 32};
    beyond.resize(15, 0);
    SetLE32(beyond.data() + 2, 0x7FFF0);
    SetLE32(beyond.data() + 6, 0x20);
    Request(beyond);
    Advance(Platform::kNsPerSecond);
    // 0x7FFF0 + 0x20 = 0x80010 exceeds the 0x80000 words of the buffer, so the offset falls back
    // to 0 and the length becomes the whole buffer.
    EXPECT_NE(std::string::npos, Console().find("HWRamTest Started: offset=0 len=80000"));
    const std::vector<Bytes> device = TakeReplies();
    ASSERT_EQ(1u, device.size());
    EXPECT_EQ(0, device[0][1]);
    EXPECT_EQ(32, device[0][3]);
    EXPECT_EQ(0x80000u / 4 + 1, GetLE32(device[0].data() + 8)) << "q + 1 after a pass";
}

TEST_F(HWTestTest, TheShiftRegistersFollowTheirTaps)
{
    // 1 shifts to 2 and, with no tap set, the XNOR adds 1, giving 3. All ones map to themselves,
    // so a run must not start from that value.
    EXPECT_EQ(3u, HWTest::RamTest_NextData(1));
    EXPECT_EQ(0u, HWTest::RamTest_NextData(0x80000000u)) << "one tap set: the XNOR adds 0";
    EXPECT_EQ(0xFFFFFFFFu, HWTest::RamTest_NextData(0xFFFFFFFFu)) << "four taps set: the XNOR adds 1";
    EXPECT_EQ(1035u, HWTest::RamTest_NextAddress(517));
    EXPECT_EQ(0u, HWTest::RamTest_NextAddress(0x40000)) << "19 bits kept";
}

TEST_F(HWTestTest, TheFpgaReloadRepliesWithTheFailingStepsResult)
{
    Request({8, 3});
    Advance(Platform::kNsPerSecond);
    EXPECT_EQ((std::vector<Bytes>{{8, 0, 0, 3, 0}}), TakeReplies());
    EXPECT_TRUE(mBoard->UiFpga().DoneLine());
    // With the image file gone the next audio load fails, and the last reply byte turns from 0 to
    // 0xFF.
    std::filesystem::remove(mBoard->Root() + "/mnt/Bin/AudioGate.bin");
    Request({8, 1});
    Advance(Platform::kNsPerSecond);
    EXPECT_EQ((std::vector<Bytes>{{8, 127, 0, 1, 0xFF}}), TakeReplies());
    EXPECT_NE(std::string::npos, Console().find("UPLOAD Audio FAILED"));
}

TEST_F(HWTestTest, ThePacketTestRoundTripsThroughTheDspPeer)
{
    // The IO thread moves packets to the DSP peer and replies to the USB controller, hence
    // TakeHostReplies() below.
    StartIOThread();
    Request({9, 3});
    Advance(Platform::kNsPerSecond);
    mBoard->Dsp().CorruptNextEcho();
    Request({9, 3});
    Advance(3 * Platform::kNsPerSecond);
    EXPECT_EQ((std::vector<Bytes>{{9, 0, 0}, {9, 127, 0xFF}}), TakeHostReplies());
    EXPECT_NE(std::string::npos, Console().find("HWTst_FPGA_SSP: SIZE mismatch"));
}

TEST_F(HWTestTest, APacketTestWithoutEchoTimesOutAndASecondRequestWaitsForIt)
{
    // No IO thread runs here, so no echo arrives. The second request is refused while the first is
    // pending, and one timeout reply remains.
    Request({9, 1});
    Request({9, 1});
    EXPECT_NE(std::string::npos, Console().find("Requested Test Already in Progress: TestHeader->test_type = 9"));
    Advance(3 * Platform::kNsPerSecond);
    EXPECT_EQ((std::vector<Bytes>{{9, 127, 0xFD}}), TakeReplies());
    EXPECT_NE(std::string::npos, Console().find("mHWTest_FPGA_SSP_Fifo_TIMEOUT"));
}

TEST_F(HWTestTest, UnimplementedTypesOnlyLogForwardedTypesGoToTheDspAndOthersAreRefused)
{
    Request({7});
    Request({12, 5, 6, 7});
    // Type 16 leaves no reply, no DSP message and no log line that names it.
    Request({16, 1});
    EXPECT_NE(std::string::npos, Console().find("HWTestCmd_LCD NOT IMPLEMENTED not really usefull..."));
    EXPECT_NE(std::string::npos, Console().find("HWTestCmd_DSPSDRAM: Forward to DSP"));
    EXPECT_EQ((std::vector<Bytes>{{12, 5, 6, 7}}), TakeWorker(IODRIVER_DSP_LINK)) << "unchanged";
    EXPECT_TRUE(TakeReplies().empty());
    EXPECT_EQ(std::string::npos, Console().find("test_type = 16"));
}

}  // namespace
}  // namespace UC
