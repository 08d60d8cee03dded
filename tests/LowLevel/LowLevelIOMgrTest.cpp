// The low-level I/O manager over the scripted driver files: link framing and its limits, the flush,
// START_FPGA, the blocking post, EEPROM records, backlight, register pages and its errors.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "HighLevel/CGlobalSettings.h"
#include "LowLevel/CSynthException.h"
#include "LowLevel/HeartBeatThread.h"
#include "LowLevel/LowLevelIOMgr.h"
#include "Platform/Host/VirtualClock.h"
#include "Platform/Thread.h"
#include "tests/Support/RuntimeReset.h"
#include "tests/Support/ScriptedIODriver.h"

using namespace UC;
using namespace UC::Platform;

namespace {

// Checks the I/O manager's framing, limits, EEPROM access and readiness against a scripted driver
// that records what it is given. Messages take two routes: UI_PostMessageToIO puts a framed
// message in the link's ring, which RingHead looks into, while IO_PrepareMessage appends framed
// bytes to the shared output buffer, which Area copies, and IO_FlushOutputs hands that buffer to
// the driver. The fixture builds the driver, then the manager, and then calls Init, since Init
// opens the driver's files. Waiting is tested on the virtual clock.
std::vector<uint8_t> Area(int inLink)
{
    return std::vector<uint8_t>(gIODriverOutputBuffer.Data(inLink),
                                gIODriverOutputBuffer.Data(inLink) + gIODriverOutputBuffer.Size(inLink));
}

// Copies the oldest message without removing it, so a test has to Pop before it can see the next
// one. A failed peek gives an empty vector.
std::vector<uint8_t> RingHead(LowLevelIOMgr& ioManager, int inLink)
{
    int link = 0;
    const uint8_t* data = nullptr;
    int length = 0;
    bool scheduled = false;
    if (ioManager.GetRing(inLink).PeekData(&link, &data, &length, &scheduled) != 0)
        return {};
    return std::vector<uint8_t>(data, data + length);
}

class LowLevelIOMgrTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntimeGlobals();
        mDriver.reset(new TestSupport::ScriptedIODriver());
        mManager.reset(new LowLevelIOMgr());
        testing::internal::CaptureStdout();
        mManager->Init();
        testing::internal::GetCapturedStdout();
    }

    void TearDown() override
    {
        // The manager goes first, while the driver files it has open still have their double
        // behind them.
        mManager.reset();
        mDriver.reset();
    }

    std::unique_ptr<TestSupport::ScriptedIODriver> mDriver;
    std::unique_ptr<LowLevelIOMgr> mManager;
};

}  // namespace

TEST_F(LowLevelIOMgrTest, UIPostsAreFramedPerLink)
{
    // A DSP frame is 0x80, the length, then the message. The 5-byte message also gets bit 7 set in
    // its first byte, 0x13 | 0x80 = 0x93; the 4-byte one keeps 0x13.
    const uint8_t longDsp[5] = {0x13, 1, 2, 3, 4};
    const uint8_t shortDsp[4] = {0x13, 1, 2, 3};
    ASSERT_EQ(0, mManager->UI_PostMessageToIO(IODRIVER_DSP_LINK, 0, longDsp, 5));
    EXPECT_EQ((std::vector<uint8_t>{0x80, 5, 0x93, 1, 2, 3, 4}), RingHead(*mManager, IODRIVER_DSP_LINK));
    mManager->GetRing(IODRIVER_DSP_LINK).Pop();
    ASSERT_EQ(0, mManager->UI_PostMessageToIO(IODRIVER_DSP_LINK, 1, shortDsp, 4));
    EXPECT_EQ((std::vector<uint8_t>{0x80, 4, 0x13, 1, 2, 3}), RingHead(*mManager, IODRIVER_DSP_LINK));
    // The keyboard frame starts with 0x06 and leaves the first message byte alone, at 5 bytes too;
    // the UI hardware link gets no frame.
    ASSERT_EQ(0, mManager->UI_PostMessageToIO(IODRIVER_KBD_LINK, 0, longDsp, 5));
    EXPECT_EQ((std::vector<uint8_t>{0x06, 5, 0x13, 1, 2, 3, 4}), RingHead(*mManager, IODRIVER_KBD_LINK));
    ASSERT_EQ(0, mManager->UI_PostMessageToIO(IODRIVER_UIHW_LINK, 0, longDsp, 5));
    EXPECT_EQ((std::vector<uint8_t>(longDsp, longDsp + 5)), RingHead(*mManager, IODRIVER_UIHW_LINK));
    EXPECT_EQ(-1, mManager->UI_PostMessageToIO(4, 0, longDsp, 5));
    EXPECT_EQ(-1, mManager->UI_PostMessageToIO(-1, 0, longDsp, 5));
}

TEST_F(LowLevelIOMgrTest, ParameterSendersReachTheDspLinkThroughTheInstalledSender)
{
    DspLinkSender* sender = GetDspLinkSender();
    ASSERT_NE(nullptr, sender);
    const uint8_t message[6] = {0x54, 1, 2, 3, 4, 5};
    EXPECT_EQ(0, sender->UI_PostMessageToIO(message, 6, true));
    int link = 0;
    int length = 0;
    bool scheduled = false;
    ASSERT_EQ(0, mManager->GetRing(IODRIVER_DSP_LINK).Peek(&link, &length, &scheduled));
    EXPECT_TRUE(scheduled);
    EXPECT_EQ(8, length);
    // This call goes past the ring straight to the output buffer; the posted message is still
    // queued.
    sender->IO_PrepareMessage(message, 6);
    EXPECT_EQ((std::vector<uint8_t>{0x80, 6, 0xD4, 1, 2, 3, 4, 5}), Area(IODRIVER_DSP_LINK));
    // Destroying the manager must take its sender away, or callers would keep a pointer to a dead
    // object.
    mManager.reset();
    EXPECT_EQ(nullptr, GetDspLinkSender());
}

TEST_F(LowLevelIOMgrTest, OverLongPostsAreReportedAndNotQueued)
{
    // The DSP and keyboard links stop at 126 because their frame adds 2 bytes, which makes 128 on
    // all four links; the array has one byte more for the refused post.
    const uint8_t data[129] = {0};
    // {link, longest accepted}
    for (const auto& c : {std::pair<int, int>{IODRIVER_DSP_LINK, 126}, {IODRIVER_KBD_LINK, 126},
                          {IODRIVER_USB_LINK, 128}, {IODRIVER_UIHW_LINK, 128}}) {
        IOMessageRing& ring = mManager->GetRing(c.first);
        EXPECT_EQ(0, mManager->UI_PostMessageToIO(c.first, 0, data, c.second)) << c.first;
        testing::internal::CaptureStdout();
        EXPECT_EQ(-1, mManager->UI_PostMessageToIO(c.first, 0, data, c.second + 1)) << c.first;
        const std::string report = testing::internal::GetCapturedStdout();
        EXPECT_NE(std::string::npos, report.find("ASSERT: (inLength >= 0) && (inLength <= maxLength)")) << report;
        EXPECT_EQ(1, ring.Count()) << c.first;
    }
}

TEST_F(LowLevelIOMgrTest, PrepareMessageFillsAnAreaUpTo512Bytes)
{
    const uint8_t big[500] = {0};
    const uint8_t small[20] = {0};
    // 500 + 12 fills the area to exactly 512, so a single further byte is refused.
    ASSERT_EQ(0, mManager->IO_PrepareMessage(IODRIVER_USB_LINK, big, 500));
    EXPECT_EQ(0, mManager->IO_PrepareMessage(IODRIVER_USB_LINK, small, 12));
    EXPECT_EQ(512, gIODriverOutputBuffer.Size(IODRIVER_USB_LINK));
    EXPECT_EQ(-1, mManager->IO_PrepareMessage(IODRIVER_USB_LINK, small, 1));
    // DSP and keyboard messages take two frame bytes more.
    ASSERT_EQ(0, mManager->IO_PrepareMessage(IODRIVER_DSP_LINK, big, 498));
    EXPECT_EQ(500, gIODriverOutputBuffer.Size(IODRIVER_DSP_LINK));
    // 20 + 2 frame bytes on top of 500 would make 522; the refusal leaves nothing half written, so
    // the size stays 500.
    EXPECT_EQ(-1, mManager->IO_PrepareMessage(IODRIVER_DSP_LINK, small, 20));
    EXPECT_EQ(500, gIODriverOutputBuffer.Size(IODRIVER_DSP_LINK));
    const uint8_t note[3] = {0x26, 0x40, 0x10};
    ASSERT_EQ(0, mManager->IO_PrepareMessage(IODRIVER_KBD_LINK, note, 3));
    EXPECT_EQ((std::vector<uint8_t>{0x06, 3, 0x26, 0x40, 0x10}), Area(IODRIVER_KBD_LINK));
}

TEST_F(LowLevelIOMgrTest, FlushBeforeDspReadyDropsDspBytesAndWritesNothingElse)
{
    const uint8_t message[4] = {0x34, 1, 2, 3};
    mManager->IO_PrepareMessage(IODRIVER_DSP_LINK, message, 4);
    // Dropping the bytes counts as success: the flush returns 0 though the driver saw no write.
    EXPECT_EQ(0, mManager->IO_FlushOutputs());
    EXPECT_EQ(0, gIODriverOutputBuffer.Size(IODRIVER_DSP_LINK));
    EXPECT_TRUE(mDriver->Writes().empty());
    // Prepared again because the first flush threw the message away.
    mManager->IO_PrepareMessage(IODRIVER_DSP_LINK, message, 4);
    mManager->IO_PrepareMessage(IODRIVER_USB_LINK, message, 2);
    mManager->SetDspReady(true);
    EXPECT_EQ(0, mManager->IO_FlushOutputs());
    EXPECT_EQ((std::vector<uint8_t>{0x80, 4, 0x34, 1, 2, 3}), mDriver->TakenBytes(IODRIVER_DSP_LINK));
    EXPECT_EQ((std::vector<uint8_t>{0x34, 1}), mDriver->TakenBytes(IODRIVER_USB_LINK));
}

TEST_F(LowLevelIOMgrTest, StartFpgaGoesOutAloneWhateverTheDspReadyState)
{
    mManager->SetFpgaAuLoaded(true);
    testing::internal::CaptureStdout();
    // No SetDspReady and no flush here: the call itself writes the two bytes, without the 0x80
    // frame, and leaves the DSP area empty.
    mManager->SendStartFpga();
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    ASSERT_EQ(1u, mDriver->Writes().size());
    EXPECT_EQ((std::vector<uint8_t>{0xC0, 0x01}), mDriver->TakenBytes(IODRIVER_DSP_LINK));
    EXPECT_EQ(0, gIODriverOutputBuffer.Size(IODRIVER_DSP_LINK));
    // Without the audio FPGA loaded it is reported and sent all the same.
    mManager->SetFpgaAuLoaded(false);
    testing::internal::CaptureStdout();
    mManager->SendStartFpga();
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStdout().find("ASSERT: mFpgaAuLoaded == true"));
}

TEST_F(LowLevelIOMgrTest, EepromRecordsByTypeAndAddress)
{
    const uint16_t words[3] = {0x1234, 0x5678, 0x9ABC};
    mManager->WriteEEPROM(kEEPROM_reboot_mode, words, 3);
    // Words are stored low byte first from 2048: 0x1234 gives 0x34 there, and the high byte of the
    // third word, 0x9A, lands at 2048 + 5.
    EXPECT_EQ(0x34, mDriver->Eeprom()[2048]);
    EXPECT_EQ(0x9A, mDriver->Eeprom()[2053]);
    uint16_t back[3] = {0};
    mManager->ReadEEPROMAt(2048, back, 3);
    EXPECT_EQ(0, std::memcmp(words, back, sizeof(words)));
    // The count of types is the first invalid type; the 7 shows that a refused read leaves the
    // caller's buffer alone.
    uint16_t untouched[2] = {7, 7};
    testing::internal::CaptureStdout();
    mManager->ReadEEPROM(kEEPROM_data_type_number, untouched, 2);
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStdout().find(
                                     "ASSERT: (inDataType >= 0) && (inDataType < kEEPROM_data_type_number)"));
    EXPECT_EQ(7, untouched[0]);
}

TEST_F(LowLevelIOMgrTest, EepromFailuresThrowWithTheirTexts)
{
    uint16_t words[200] = {0};
    testing::internal::CaptureStdout();
    try {
        // The driver's ioctl still works here: 200 words fail on the length alone, before the next
        // step makes the ioctl fail.
        mManager->ReadEEPROM(kEEPROM_global_settings, words, 200);
        FAIL();
    } catch (const CSynthException& exception) {
        EXPECT_STREQ("EEPROM:READ failed mismatch length", exception.GetMessage());
        EXPECT_STREQ("../../LowLevel/LowLevelIOMgr.cpp", exception.GetFile());
    }
    mDriver->SetEepromIoctlFails(true);
    EXPECT_THROW(mManager->ReadEEPROM(kEEPROM_global_settings, words, 2), CSynthException);
    try {
        mManager->WriteEEPROM(kEEPROM_global_settings, words, 2);
        FAIL();
    } catch (const CSynthException& exception) {
        EXPECT_STREQ("EEPROM:Write global settings failed", exception.GetMessage());
    }
    const std::string console = testing::internal::GetCapturedStdout();
    // The console text starts with the bare file name, although GetFile gives it with its
    // directories.
    EXPECT_EQ(0u, console.find("LowLevelIOMgr.cpp "));
}

TEST_F(LowLevelIOMgrTest, InitOpensTheFilesAndPreparesTheRegisterPages)
{
    EXPECT_TRUE(mManager->IsInitialized());
    EXPECT_EQ(60000u, mManager->GetMailbox().GetPeriod());
    EXPECT_TRUE(HeartBeatThread::IsListener(mManager.get()));
    // After Init, bit 6 must be set in the first register and bit 2 clear in the second.
    EXPECT_EQ(1u << 6, mDriver->Register(0xFFFDF008) & (1u << 6));
    EXPECT_EQ(0u, mDriver->Register(0xFFFE5008) & (1u << 2));
    mManager->SetBacklightIntensity(7);
    EXPECT_EQ(70, mDriver->LastBacklightArgument());
}

TEST_F(LowLevelIOMgrTest, SubscriptionsAndReadsNeedTheDevices)
{
    // Init was not called on this one, so it has no open devices and each of the three calls
    // throws.
    LowLevelIOMgr fresh;
    testing::internal::CaptureStdout();
    EXPECT_THROW(fresh.WaitIOEvent(), CSynthException);
    EXPECT_THROW(fresh.Subscribe(nullptr, 0, nullptr), CSynthException);
    EXPECT_THROW(fresh.Unsubscribe(0), CSynthException);
    auto callback = [](int, const uint8_t*, uint32_t, void*) {};
    EXPECT_EQ(0, mManager->Subscribe(callback, 3, nullptr));
    try {
        mManager->Subscribe(callback, 3, nullptr);
        FAIL();
    } catch (const CSynthException& exception) {
        EXPECT_STREQ("LowLevelIOMgr::Subscribe : ALREADY SUBSCRIBED", exception.GetMessage());
    }
    // Frees number 3, so the same subscription that was just refused is now accepted.
    EXPECT_EQ(0, mManager->Unsubscribe(3));
    EXPECT_EQ(0, mManager->Subscribe(callback, 3, nullptr));
    testing::internal::GetCapturedStdout();
}

TEST_F(LowLevelIOMgrTest, ReadyAfterFiveBeatsThenLeavesTheHeartBeat)
{
    // Five beats are still too few; the sixth sets ready and takes the manager off the heartbeat
    // list.
    for (int beat = 0; beat < 5; ++beat)
        mManager->OnHeartBeat();
    EXPECT_FALSE(mManager->IsReady());
    EXPECT_TRUE(HeartBeatThread::IsListener(mManager.get()));
    mManager->OnHeartBeat();
    EXPECT_TRUE(mManager->IsReady());
    EXPECT_FALSE(HeartBeatThread::IsListener(mManager.get()));
}

namespace {

struct BlockingPost
{
    LowLevelIOMgr* manager;
    // 0 means the post has not returned yet; atomic because the job's thread writes it while the
    // test reads it.
    std::atomic<Nanoseconds> doneAt{0};
};

void* RunBlockingPost(void* inJob)
{
    BlockingPost* job = static_cast<BlockingPost*>(inJob);
    const uint8_t message[4] = {0x34, 0, 0, 0};
    job->manager->UI_PostMessageToIOBlocking(IODRIVER_USB_LINK, 0, message, 4);
    job->doneAt = MonotonicNs();
    return nullptr;
}

}  // namespace

TEST_F(LowLevelIOMgrTest, BlockingPostLooksAgainEvery20msUntilTheRingHasRoom)
{
    const uint8_t filler[1] = {1};
    // Posts until the ring refuses one, so the job below finds no room.
    while (mManager->UI_PostMessageToIO(IODRIVER_USB_LINK, 0, filler, 1) == 0) {
    }
    BlockingPost job{mManager.get()};
    pthread_t thread;
    ASSERT_EQ(0, StartThread(&thread, RunBlockingPost, &job, {}));
    // The job looks at 0, 20 and 40 ms and finds the ring full. The Pop at 50 ms is noticed at the
    // next look, 60 ms.
    Host::AdvanceBy(50 * kNsPerMs);
    EXPECT_EQ(0u, job.doneAt.load());
    mManager->GetRing(IODRIVER_USB_LINK).Pop();
    Host::AdvanceBy(50 * kNsPerMs);
    JoinThread(thread, nullptr);
    EXPECT_EQ(60 * kNsPerMs, job.doneAt.load());
    EXPECT_EQ(255, mManager->GetRing(IODRIVER_USB_LINK).Count());
    const uint8_t message[1] = {0};
    // Nothing was queued on this link, so the -1 is about the link and not about room.
    EXPECT_EQ(-1, mManager->UI_PostMessageToIOBlocking(IODRIVER_KBD_LINK, 0, message, 1));
}

// The update program's dump: two-digit offsets, the indent as given, no padding of the characters.
TEST(LowLevelIOMgrDumpTest, DumpHexRowsAndTheirShortLastRow)
{
    const std::vector<uint8_t> bytes = {0x31, 0x31, 0x31, 0x31, 0x31, 0x31, 0x31, 0x31, 0x41, 0x00, 0x7F, 0x80};
    testing::internal::CaptureStdout();
    // The last row has 4 of 8 bytes; the 4 missing ones are filled with 5 spaces each, 20 in all,
    // so that the characters stay in their column. 0x00 and 0x80 show as dots, 0x7F as itself.
    LowLevelIOMgr::DumpHex(2, bytes.data(), static_cast<int>(bytes.size()));
    EXPECT_EQ("\n  [00]  0x31 0x31 0x31 0x31 0x31 0x31 0x31 0x31  11111111"
              "\n  [08]  0x41 0x00 0x7f 0x80" +
                  std::string(20, ' ') + "  A.\x7f.\n\n",
              testing::internal::GetCapturedStdout());
}
