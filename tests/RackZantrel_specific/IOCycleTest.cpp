// One IO cycle at a time over the scripted driver: output caps, scheduled DSP messages, untaken
// bytes, the NEW_PRESET rule, the start-up steps and the USB output log.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <tuple>

#include "HighLevel/CDebug2Dialog.h"
#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CPresetManager.h"
#include "Platform/Paths.h"
#include "SharedSources/ByteOrder.h"
#include "tests/RackZantrel_specific/IOCycleFixture.h"

using namespace UC;

namespace {

class IOCycleTest : public IOCycleFixture
{
};

// The bytes the DSP link is expected to carry for one message: 0x80, the data length, then the
// data, with the top bit of the first data byte set when there are more than four. {0x34, 6, 0, 0}
// becomes 80 04 34 06 00 00, while 100 bytes starting with 0x64 become 80 64 E4 and so on. The
// length has one byte, so inData may hold at most 255 bytes.
std::vector<uint8_t> DspFrame(const std::vector<uint8_t>& inData)
{
    // Built in one piece: GCC 12 sees a false bound in inserting behind a two-byte vector.
    std::vector<uint8_t> framed(inData.size() + 2);
    framed[0] = 0x80;
    framed[1] = static_cast<uint8_t>(inData.size());
    std::copy(inData.begin(), inData.end(), framed.begin() + 2);
    // The size test also keeps an empty inData from reaching framed[2], which would lie past the
    // end.
    if (inData.size() > 4)
        framed[2] |= 0x80;
    return framed;
}

}  // namespace

// Messages are not split between cycles: four posts make 480 bytes, and the fifth would make 600,
// above the 512 the USB link carries in a cycle. It goes out whole in the second cycle, recognised
// by its first byte, 4 * 16 = 64.
TEST_F(IOCycleTest, FiveUsbPostsOf120BytesGoOutAs480Then120)
{
    for (uint8_t i = 0; i < 5; ++i)
        Post(IODRIVER_USB_LINK, Filled(120, static_cast<uint8_t>(i * 16)));
    mIO->RunCycle();
    mIO->RunCycle();
    EXPECT_EQ(480u, Written(0, IODRIVER_USB_LINK).size());
    EXPECT_EQ(Filled(120, 64), Written(1, IODRIVER_USB_LINK));
    mIO->RunCycle();
    // A cycle with nothing to send makes no write, so the index given to Written counts writes and
    // not cycles.
    EXPECT_EQ(2u, mDriver->Writes().size());
}

// The expected sizes show what each link adds to a message. Panel posts go out bare: 55 of 2 bytes
// fill the 110. Keyboard posts grow by two bytes each: eight of 10 give 8 * 12 = 96, and two of 46
// give 2 * 48 = 96.
TEST_F(IOCycleTest, PerCycleCapsOfThePanelAndKeyboardLinks)
{
    // {link, data length of each post, posts, bytes of the first cycle}
    const struct
    {
        int link;
        int length;
        int posts;
        size_t first;
    } cases[] = {
        {IODRIVER_UIHW_LINK, 2, 60, 110},
        {IODRIVER_UIHW_LINK, 100, 2, 100},
        {IODRIVER_KBD_LINK, 10, 10, 96},
        {IODRIVER_KBD_LINK, 46, 3, 96},
    };
    for (const auto& c : cases) {
        // Restarts the numbering of the writes, so that Written(0) is the first cycle of this
        // case.
        mDriver->ClearWrites();
        for (int i = 0; i < c.posts; ++i)
            Post(c.link, Filled(c.length, static_cast<uint8_t>(i)));
        mIO->RunCycle();
        EXPECT_EQ(c.first, Written(0, c.link).size()) << c.link << " " << c.length;
        // Drains what the cap held back, or it would go out in the first cycle of the next case
        // and spoil its size.
        while (!mLowLevel->GetRing(c.link).IsEmpty())
            mIO->RunCycle();
    }
}

// The two framing bytes count towards the cap: 128 + 127 = 255 fits exactly, and the one-byte
// message, 3 bytes framed, waits.
TEST_F(IOCycleTest, RealTimeDspMessagesFillTheCapExactly)
{
    Post(IODRIVER_DSP_LINK, Filled(126, 1));
    Post(IODRIVER_DSP_LINK, Filled(125, 1));
    Post(IODRIVER_DSP_LINK, Filled(1, 1));
    mIO->RunCycle();
    EXPECT_EQ(255u, Written(0, IODRIVER_DSP_LINK).size());
    mIO->RunCycle();
    EXPECT_EQ(DspFrame({1}), Written(1, IODRIVER_DSP_LINK));
    // One byte more than before: 128 + 128 = 256 is over the cap, so the second message stays
    // behind.
    Post(IODRIVER_DSP_LINK, Filled(126, 1));
    Post(IODRIVER_DSP_LINK, Filled(126, 1));
    mIO->RunCycle();
    EXPECT_EQ(128u, Written(2, IODRIVER_DSP_LINK).size());
}

// Scheduled messages move from the ring into a FIFO of their own, which frees the ring for the
// real-time message behind them. The FIFO is held until the DSP has reported the four slots ready
// to load. The reports add up over cycles: 0x03 and later 0x0C give 0xF.
TEST_F(IOCycleTest, ScheduledDspMessagesWaitForAllFourSlotsThenFlowWithinTheCap)
{
    for (uint8_t i = 0; i < 3; ++i)
        Post(IODRIVER_DSP_LINK, Filled(100, static_cast<uint8_t>(i * 100)), 1);
    Post(IODRIVER_DSP_LINK, {0x34, 6, 0, 0});
    mDriver->QueueInput(IODRIVER_DSP_LINK, {0x5B, 0x03, 0, 0});
    mIO->RunCycle();
    // Real-time messages pass the scheduled ones.
    EXPECT_EQ(DspFrame({0x34, 6, 0, 0}), Written(0, IODRIVER_DSP_LINK));
    EXPECT_EQ(3, mIO->GetSchedDspFifo().Count());
    EXPECT_TRUE(mLowLevel->GetRing(IODRIVER_DSP_LINK).IsEmpty());
    // The same two slots reported again do not make up for the missing two, so nothing is written
    // in this cycle.
    mDriver->QueueInput(IODRIVER_DSP_LINK, {0x5B, 0x03, 0, 0, 0x7F, 0x5B, 0x03, 0, 0});
    mIO->RunCycle();
    EXPECT_FALSE(mIO->IsAllProgReadyToLoad());
    EXPECT_EQ(1u, mDriver->Writes().size());
    // Input is handled before output within a cycle: the report that completes the mask releases
    // the FIFO in the same cycle. Two messages of 102 framed bytes go out, as a third would make
    // 306.
    mDriver->QueueInput(IODRIVER_DSP_LINK, {0x5B, 0x0C, 0, 0});
    mIO->RunCycle();
    EXPECT_TRUE(mIO->IsAllProgReadyToLoad());
    std::vector<uint8_t> expected = DspFrame(Filled(100, 0));
    const std::vector<uint8_t> second = DspFrame(Filled(100, 100));
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(expected, Written(1, IODRIVER_DSP_LINK));
    mIO->RunCycle();
    EXPECT_EQ(DspFrame(Filled(100, 200)), Written(2, IODRIVER_DSP_LINK));
    // This message takes the readiness back, so the scheduled message posted next stays in the
    // FIFO.
    mDriver->QueueInput(IODRIVER_DSP_LINK, {0x5D, 0, 0, 0});
    mIO->RunCycle();
    EXPECT_FALSE(mIO->IsAllProgReadyToLoad());
    Post(IODRIVER_DSP_LINK, {0x16, 0, 0, 0}, 1);
    mIO->RunCycle();
    EXPECT_EQ(1, mIO->GetSchedDspFifo().Count());
}

// The limit for scheduled messages is 253 bytes, not 255. After 2 * 102 = 204 bytes, a third of 49
// gives 253 and goes along; one of 50 gives 254 and waits, though a real-time message of that size
// would still fit.
TEST_F(IOCycleTest, ScheduledDspMessagesKeepTwoBytesBelowTheCap)
{
    // {framed length of the third message, whether it goes out with the first two (204 framed bytes)}
    const struct
    {
        int thirdFramed;
        bool together;
    } cases[] = {{49, true}, {50, false}, {51, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.thirdFramed);
        // Each case needs an empty FIFO, cleared ready bits and writes counted from 0. Tearing
        // down before setting up leaves the fixture whole for the TearDown that the framework
        // calls at the end.
        TearDown();
        SetUp();
        Post(IODRIVER_DSP_LINK, Filled(100, 1), 1);
        Post(IODRIVER_DSP_LINK, Filled(100, 2), 1);
        // The table gives the framed length, so the two framing bytes come off the data.
        Post(IODRIVER_DSP_LINK, Filled(c.thirdFramed - 2, 3), 1);
        mDriver->QueueInput(IODRIVER_DSP_LINK, {0x5B, 0x03, 0, 0, 0x5B, 0x0C, 0, 0});
        mIO->RunCycle();
        ASSERT_TRUE(mIO->IsAllProgReadyToLoad());
        ASSERT_EQ(1u, mDriver->Writes().size());
        EXPECT_EQ(c.together ? size_t(204 + c.thirdFramed) : size_t(204), Written(0, IODRIVER_DSP_LINK).size());
        EXPECT_EQ(c.together ? 0 : 1, mIO->GetSchedDspFifo().Count());
    }
}

// A scheduled message that finds the FIFO full stays at the head of the ring, and the real-time
// message behind it has to wait as well, since the ring is emptied in order. Hence both are still
// counted and nothing is written.
TEST_F(IOCycleTest, FullScheduledFifoLeavesTheMessageInTheRing)
{
    // Filled directly, past the ring, with messages already framed: 2 + 4 = 6 bytes. No slot has
    // been reported ready, so the cycle below does not drain them.
    for (int i = 0; i < 255; ++i)
        mIO->GetSchedDspFifo().Post(DspFrame({0x16, 0, 0, 0}).data(), 2 | kIOMessageScheduledFlag, 6);
    Post(IODRIVER_DSP_LINK, {0x16, 1, 0, 0}, 1);
    Post(IODRIVER_DSP_LINK, {0x34, 1, 0, 0});
    testing::internal::CaptureStdout();
    mIO->RunCycle();
    EXPECT_EQ("++UC [0001] IO_THREAD: -> COULD'NT COPY MESSAGE TO DSP BUFFER\n", testing::internal::GetCapturedStdout());
    EXPECT_EQ(2, mLowLevel->GetRing(IODRIVER_DSP_LINK).Count());
    EXPECT_TRUE(mDriver->Writes().empty());
}

// The low nibble of the second byte picks the slot, counted from 1: slot 3 clears bit 2, turning
// 0xF into 0xB and 0x7 into 0x3. A nibble of 0, as in 0x10, clears both masks whole, and 7 lies
// beyond the four slots and changes nothing.
TEST_F(IOCycleTest, NewPresetClearsTheSlotBitsOfBothMasks)
{
    // {slot nibble, ready-to-load mask after, ready mask after}
    for (const auto& c : {std::tuple<uint8_t, uint32_t, uint32_t>{3, 0xB, 0x3}, {0x10, 0, 0}, {1, 0xE, 0x6}, {7, 0xF, 0x7}}) {
        gProgReadyToLoadMask = 0xF;
        gProgReadyMask = 0x7;
        Post(IODRIVER_DSP_LINK, {0x21, std::get<0>(c), 0, 0});
        mIO->RunCycle();
        EXPECT_EQ(std::get<1>(c), gProgReadyToLoadMask.load()) << int(std::get<0>(c));
        EXPECT_EQ(std::get<2>(c), gProgReadyMask.load()) << int(std::get<0>(c));
    }
}

// Both kinds of DSP message are taken out of the ring and dropped, not kept for later, so they
// cannot pile up while the DSP is down. The USB link is served as usual in the same cycle.
TEST_F(IOCycleTest, ManualAudioFpgaStartDropsDspMessagesUntilTheDspIsReady)
{
    CGlobalSettings::mManualAudioFpgaStart = 1;
    mLowLevel->SetDspReady(false);
    Post(IODRIVER_DSP_LINK, {0x34, 1, 0, 0});
    Post(IODRIVER_DSP_LINK, {0x16, 1, 0, 0}, 1);
    Post(IODRIVER_USB_LINK, {0x90, 0x40, 0x40});
    mIO->RunCycle();
    EXPECT_TRUE(mLowLevel->GetRing(IODRIVER_DSP_LINK).IsEmpty());
    EXPECT_TRUE(mIO->GetSchedDspFifo().IsEmpty());
    EXPECT_TRUE(Written(0, IODRIVER_DSP_LINK).empty());
    // Also proves that write 0 exists; Written gives an empty area for a missing write too, so the
    // check before this one would pass without any.
    EXPECT_EQ(3u, Written(0, IODRIVER_USB_LINK).size());
}

// The posts carry the bytes 0 to 255 in order, so a byte lost, repeated or moved shows up in what
// the driver took. Of the 240 bytes offered first it takes 100, and 140 remain.
TEST_F(IOCycleTest, UntakenBytesAreOfferedFirstNextCycle)
{
    mDriver->SetTakeLimit(IODRIVER_USB_LINK, 100);
    Post(IODRIVER_USB_LINK, Filled(120, 0));
    Post(IODRIVER_USB_LINK, Filled(120, 120));
    mIO->RunCycle();
    EXPECT_EQ(140, gIODriverOutputBuffer.Size(IODRIVER_USB_LINK));
    Post(IODRIVER_USB_LINK, Filled(16, 240));
    mIO->RunCycle();
    mIO->RunCycle();
    mIO->RunCycle();
    EXPECT_EQ(Filled(256, 0), mDriver->TakenBytes(IODRIVER_USB_LINK));
    // The next cycle's messages are added behind the untaken rest.
    EXPECT_EQ(156u, Written(1, IODRIVER_USB_LINK).size());
    // 140 old bytes and 16 new ones make the 156, and the first of them is byte 100, where the
    // driver stopped.
    EXPECT_EQ(100, Written(1, IODRIVER_USB_LINK)[0]);
}

// The counter is advanced before the block is written, to 0x1FFFF, and the block keeps its low 16
// bits, which read as -1 in the signed field.
TEST_F(IOCycleTest, CycleNumberAndWrittenCountsOfTheBlock)
{
    gIOCycle = 0x1FFFE;
    Post(IODRIVER_USB_LINK, {0xF8});
    mIO->RunCycle();
    const IODriverOutputBuffer record = mDriver->Writes().at(0);
    EXPECT_EQ(static_cast<int16_t>(0xFFFF), record.IOCycle());
    EXPECT_EQ(1, record.Written(IODRIVER_USB_LINK));
    EXPECT_EQ(0, record.Written(IODRIVER_DSP_LINK));
}

// One start-up step per cycle: the notice, START_FPGA, DSP ready, default preset. The order
// matters to the outputs, since the USB message posted in the second cycle must come out behind
// the kernel settings of the third.
TEST_F(IOCycleTest, StartUpFromTheFpgaNoticeToTheDefaultPreset)
{
    gStartUpStep = kSuUploadAndRunAudioFpga;
    sStateVar = kSuSendStartAudioGate;
    mLowLevel->SetDspReady(false);
    mLowLevel->SetFpgaAuLoaded(true);
    // Another command lies ahead of the notice; the cycle must get past it and still act on the
    // notice.
    mLowLevel->GetStartUpRing().Post({{7}});
    mLowLevel->GetStartUpRing().Post({{kStartUpCommandFpgaAuLoaded}});
    mIO->RunCycle();
    EXPECT_EQ(kSuSendStartAudioGate, gStartUpStep.load());
    Post(IODRIVER_USB_LINK, {0xFA});
    mIO->RunCycle();
    // The START_FPGA cycle writes nothing else: the USB message waits for the next cycle.
    ASSERT_EQ(1u, mDriver->Writes().size());
    EXPECT_EQ((std::vector<uint8_t>{0xC0, 0x01}), Written(0, IODRIVER_DSP_LINK));
    EXPECT_TRUE(Written(0, IODRIVER_USB_LINK).empty());
    EXPECT_EQ(kSuSetDspReady, gStartUpStep.load());
    EXPECT_FALSE(mLowLevel->IsDspReady());
    mIO->RunCycle();
    EXPECT_TRUE(mLowLevel->IsDspReady());
    EXPECT_EQ(kSuLoadDefaultPreset, gStartUpStep.load());
    // The kernel settings go first: the USB routing twice (17 and 27 bytes), then the ring's message.
    const std::vector<uint8_t> usb = Written(1, IODRIVER_USB_LINK);
    ASSERT_EQ(17u + 27u + 1u, usb.size());
    EXPECT_EQ(0xF0, usb[0]);
    EXPECT_EQ(0xFA, usb.back());
    mIO->RunCycle();
    EXPECT_EQ(kSuStartUpDone, gStartUpStep.load());
    const std::vector<IOToUIEvent> events = TakeEvents();
    ASSERT_EQ(1u, events.size());
    EXPECT_EQ(kUiEventLoadPreset, events[0].type);
    // The event carries the preset number as a little-endian 16-bit value.
    EXPECT_EQ(1000, GetLE16(events[0].data));
}

// The START_FPGA step writes the output buffer on its own, so bytes already queued there must be
// neither lost nor offered again by the next cycle. The test leaves open which of the two writes
// carries the reply.
TEST_F(IOCycleTest, BytesQueuedByIOThreadCodeInTheStartFpgaCycleGoOutOnce)
{
    gStartUpStep = kSuSendStartAudioGate;
    sStateVar = kSuSendStartAudioGate;
    mLowLevel->SetDspReady(false);
    mLowLevel->SetFpgaAuLoaded(true);
    // A host reply that IO-thread code prepared in this cycle, before the start-up step.
    const std::vector<uint8_t> reply = {0xF0, 0x00, 0x21, 0x7F, 0xF7};
    testing::internal::CaptureStdout();
    ASSERT_EQ(0, mLowLevel->IO_PrepareMessage(IODRIVER_USB_LINK, reply.data(), static_cast<int>(reply.size())));
    mIO->RunCycle();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ((std::vector<uint8_t>{0xC0, 0x01}), Written(0, IODRIVER_DSP_LINK));
    mIO->RunCycle();
    const std::vector<uint8_t> taken = mDriver->TakenBytes(IODRIVER_USB_LINK);
    int replies = 0;
    // Searches the whole stream, because the kernel settings go out on the same link. A count of 0
    // would mean a lost reply, 2 a repeated one.
    for (auto at = taken.begin(); (at = std::search(at, taken.end(), reply.begin(), reply.end())) != taken.end(); ++at)
        ++replies;
    EXPECT_EQ(1, replies);
}

TEST_F(IOCycleTest, StartFpgaWaitsForRoomAndChoosesTheKeyboardPath)
{
    // mkdtemp writes the final name into this array, so it has to be writable and not a string
    // literal.
    char root[] = "/tmp/rz-runtime-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(root));
    Platform::SetRoot(root);
    const std::string bin = std::string(root) + "/mnt/Bin";
    std::filesystem::create_directories(bin);
    mLowLevel->SetFpgaAuLoaded(true);
    CGlobalSettings::mMachineType = 1;
    // {update file present, next state}
    for (const auto& c : {std::pair<bool, int32_t>{false, kSuStartKeyboardCardNormalUserMode}, {true, kSuStartKeyboardCardUpdate}}) {
        // An empty file is enough, as its presence alone decides. It stays there afterwards, so
        // the case without the file has to run first.
        if (c.first)
            std::fclose(std::fopen((bin + "/KeyboardUserBin.hex").c_str(), "w"));
        gStartUpStep = kSuSendStartAudioGate;
        sStateVar = kSuSendStartAudioGate;
        // START_FPGA takes two bytes, and 254 + 2 is over the 255 of the link. The first cycle
        // therefore keeps the step and sends the old bytes, and the second has the room.
        gIODriverOutputBuffer.SetSize(IODRIVER_DSP_LINK, 254);
        mLowLevel->SetDspReady(true);
        mIO->RunCycle();
        EXPECT_EQ(kSuSendStartAudioGate, gStartUpStep.load());
        mIO->RunCycle();
        EXPECT_EQ(c.second, gStartUpStep.load());
        EXPECT_EQ(c.second, sStateVar.load());
    }
    std::filesystem::remove_all(root);
}

// An entry is made for a cycle that sent USB bytes, so the idle second cycle leaves none. The
// replay keeps the distance between entries: logged in cycles 1 and 3, they go out again in cycles
// 4 and 6.
TEST_F(IOCycleTest, UsbOutputLogRecordsAndReplays)
{
    UsbOutLog& log = CDebug2Dialog::sUsbOutLog;
    log.logging = 1;
    Post(IODRIVER_USB_LINK, {0xB0, 7, 100});
    mIO->RunCycle();
    mIO->RunCycle();
    Post(IODRIVER_USB_LINK, {0xB0, 7, 50});
    mIO->RunCycle();
    log.logging = 0;
    ASSERT_EQ(2, log.count.load());
    EXPECT_EQ(1, log.entries[0].cycle);
    EXPECT_EQ(3, log.entries[0].written);
    EXPECT_EQ(3, log.entries[1].cycle);
    mDriver->ClearWrites();
    log.replayRequest = 1;
    for (int i = 0; i < 4; ++i)
        mIO->RunCycle();
    EXPECT_EQ((std::vector<uint8_t>{0xB0, 7, 100, 0xB0, 7, 50}), mDriver->TakenBytes(IODRIVER_USB_LINK));
    ASSERT_EQ(2u, mDriver->Writes().size());
    EXPECT_EQ(4, mDriver->Writes()[0].IOCycle());
    EXPECT_EQ(6, mDriver->Writes()[1].IOCycle());
}

// With no entry to play, the request must still be cleared, or it would stay pending and start on
// whatever is logged later.
TEST_F(IOCycleTest, ReplayRequestOnAnEmptyLogIsTakenAtOnce)
{
    UsbOutLog& log = CDebug2Dialog::sUsbOutLog;
    log.count = 0;
    log.replayRequest = 1;
    mIO->RunCycle();
    EXPECT_EQ(0, log.replayRequest.load());
    EXPECT_TRUE(mDriver->Writes().empty());
}
