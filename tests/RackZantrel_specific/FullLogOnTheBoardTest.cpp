// The IO manager's log mode on the simulated board: the DSP peer answers the information upload,
// only its replies are handled meanwhile, and the full log written at its end holds both DSP
// images in front of the crash log's records; a cancel ends the mode.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Board/Peers/DspPeer.h"
#include "HighLevel/CrashLogGeneration.h"
#include "HighLevel/DspInfoMessageHandler.h"
#include "SharedSources/ByteOrder.h"
#include "tests/RackZantrel_specific/PresetBoardFixture.h"
#include "tests/Support/CrashLogSupport.h"

using namespace UC;

namespace {

constexpr size_t kRecordHeader = 8;

int32_t NoProgramFile(CProgramPreset&, const char*, int32_t, bool, int32_t)
{
    return 0;
}

class FullLogOnTheBoardTest : public PresetBoardFixture
{
protected:
    CPresetManager::ProgramFileLoader Loader() override { return NoProgramFile; }
    void PrepareRoot() override { DspInfoMessageHandler::ResetAll(); }
    void TearDown() override
    {
        PresetBoardFixture::TearDown();
        DspInfoMessageHandler::ResetAll();
    }

    // Starts the threads and waits for the end of the start-up and of its first load: the log
    // mode would drop the load's handshake.
    void StartAndSettle()
    {
        Start();
        ASSERT_TRUE(RunUntil([] { return gStartUpStep.load() == kSuStartUpDone; }));
        ASSERT_TRUE(RunUntil([] { return CPresetManager::sLoadInProgress.load() == 0 && gProgReadyMask.load() != 0; }));
        gProgReadyMask = 0;
    }

    // Runs one upload in the log mode.
    void RunFullLog(uint32_t inRequest)
    {
        StartAndSettle();
        mBoard->Dsp().ClearReceived();
        mIO->RequestFullLog(inRequest);
        ASSERT_TRUE(RunUntil([this] { return mIO->IsLogModeOn(); }));
        // A PROG_READY of slot 2 while the mode is on is dropped.
        const uint8_t ready[] = {0x5C, 0x02, 0, 0};
        mBoard->AudioFpga().SendFromDsp(ready, sizeof ready);
        ASSERT_TRUE(RunUntil([this] { return !mIO->IsLogModeOn(); }));
        EXPECT_EQ(gProgReadyMask.load() & 0x02u, 0u) << "only information replies pass in the log mode";
        mLog = TestSupport::GunzipFile(Host(kCompressedLogFilePath));
    }

    // The requests the DSPs received, as words (byte 0 the least significant).
    std::vector<uint32_t> Requests() const
    {
        std::vector<uint32_t> requests;
        for (const Entry& entry : Log())
            if (!entry.sent && entry.bytes.size() == 4 && entry.bytes[0] == kDspInfoRequestCode)
                requests.push_back(GetLE32(entry.bytes.data()));
        return requests;
    }

    // Image of DSP inDsp (1 or 2) in the log: the record (8, inDsp) of the log's first two.
    const uint8_t* Image(int inDsp) const
    {
        const size_t at = inDsp == 2 ? 0 : kRecordHeader + kDspInfoImageSize;
        return mLog.size() >= 2 * (kRecordHeader + kDspInfoImageSize) ? &mLog[at + kRecordHeader] : nullptr;
    }

    static uint32_t Request(uint8_t inKind, uint8_t inDsp, uint8_t inParameter)
    {
        return 0x35u | inKind << 8 | uint32_t(inDsp) << 16 | uint32_t(inParameter) << 24;
    }
    static bool Filled(const uint8_t* inImage, uint32_t inOffset, uint32_t inSize, uint8_t inValue)
    {
        for (uint32_t i = 0; i < inSize; ++i)
            if (inImage[inOffset + i] != inValue)
                return false;
        return true;
    }

    // What the program printed so far; the capture goes on.
    std::string TakeConsole()
    {
        mConsole += testing::internal::GetCapturedStdout();
        testing::internal::CaptureStdout();
        return mConsole;
    }

    std::vector<uint8_t> mLog;
};

TEST_F(FullLogOnTheBoardTest, TheProcessorTimeUploadEndsInAFullLogWithBothImagesInFront)
{
    RunFullLog(0x0335);
    std::vector<uint32_t> expected;
    for (uint8_t dsp : {2, 1})
        for (uint8_t p = 0; p <= 4; ++p)
            expected.push_back(Request(3, dsp, p));
    EXPECT_EQ(Requests(), expected);
    ASSERT_NE(Image(2), nullptr) << mLog.size();
    EXPECT_EQ(std::vector<uint8_t>(mLog.begin(), mLog.begin() + 8), std::vector<uint8_t>({8, 2, 0x1D, 0x2A, 0x74, 0xA8, 0, 0}));
    EXPECT_EQ(mLog[kRecordHeader + kDspInfoImageSize + 1], 1) << "then the first DSP's";
    for (int dsp : {1, 2}) {
        SCOPED_TRACE(dsp);
        // The header area holds reply 4 in its two pieces, each program's area its reply 5..8.
        EXPECT_TRUE(Filled(Image(dsp), DspInfoLayout::kCpuHeader, 224, 4));
        for (uint8_t p = 0; p < 4; ++p)
            EXPECT_TRUE(Filled(Image(dsp), DspInfoLayout::kCpuProg + p * DspInfoLayout::kCpuProgSize, DspInfoLayout::kCpuProgSize,
                               static_cast<uint8_t>(5 + p)));
        EXPECT_TRUE(Filled(Image(dsp), DspInfoLayout::kNoteList, 524, 0)) << "no other area";
    }
    // The factory information follows, then the crash log's records from the IO thread's history on.
    const size_t factory = 2 * (kRecordHeader + kDspInfoImageSize);
    ASSERT_GT(mLog.size(), factory + kRecordHeader + 32 + kRecordHeader);
    EXPECT_EQ(mLog[factory], 10);
    EXPECT_EQ(mLog[factory + kRecordHeader + 32], 1);
    EXPECT_NE(TakeConsole().find("GENERATING FULL LOG FILE"), std::string::npos);
}

// The connection blocks of program 2 on both DSPs; the first DSP's block 4 completes them and its
// block 1's active voices (voice 0) bring the module information of that voice before the log.
TEST_F(FullLogOnTheBoardTest, TheConnectionBlocksBringTheVoiceModulesOfTheActiveVoicesBeforeTheLog)
{
    RunFullLog(0x02000735);
    std::vector<uint32_t> expected;
    for (uint8_t dsp : {2, 1})
        for (uint8_t kind : {7, 8, 9, 11})
            expected.push_back(Request(kind, dsp, 2));
    for (uint8_t kind : {13, 10, 12})
        expected.push_back(Request(kind, 1, 0));
    EXPECT_EQ(Requests(), expected);
    ASSERT_NE(Image(1), nullptr);
    EXPECT_EQ(GetLE32(Image(1) + DspInfoLayout::kConnectionList + DspInfoLayout::kProgramStride), 1u);
    EXPECT_TRUE(Filled(Image(1), DspInfoLayout::kProgConnectionInfo + DspInfoLayout::kProgramStride, 1612, 28));
    EXPECT_TRUE(Filled(Image(1), DspInfoLayout::kModulePointers, 80, 63));
    EXPECT_TRUE(Filled(Image(1), DspInfoLayout::kAnalogBuffers, 320, 95));
    EXPECT_TRUE(Filled(Image(1), DspInfoLayout::kVoiceConnectionInfo, 1612, 31));
    EXPECT_TRUE(Filled(Image(2), DspInfoLayout::kModulePointers, 80, 0)) << "the second DSP's voices were not asked for";
}

// The whole state upload stops at the general part's note lists, which the DSPs answer with no
// data: the log is written with what had arrived.
TEST_F(FullLogOnTheBoardTest, ANoDataReplyEndsTheUploadAndTheLogIsWrittenWithWhatArrived)
{
    RunFullLog(0x0135);
    const std::vector<uint32_t> requests = Requests();
    ASSERT_EQ(requests.size(), 11u);
    EXPECT_EQ(requests.back(), Request(4, 2, 0));
    ASSERT_NE(Image(1), nullptr);
    EXPECT_TRUE(Filled(Image(1), DspInfoLayout::kCpuProg + 3 * DspInfoLayout::kCpuProgSize, DspInfoLayout::kCpuProgSize, 8));
    EXPECT_FALSE(DspInfoMessageHandler::IsTransactionInProcess());
}

TEST_F(FullLogOnTheBoardTest, ACancelEndsTheLogModeWithoutALog)
{
    StartAndSettle();
    mIO->RequestFullLog(0x0135);
    ASSERT_TRUE(RunUntil([this] { return mIO->IsLogModeOn(); }));
    mIO->CancelFullLog();
    ASSERT_TRUE(RunUntil([this] { return !mIO->IsLogModeOn(); }, 2));
    EXPECT_NE(TakeConsole().find("LOG GENERATION CANCELED BY USER AT STEP \""), std::string::npos) << mConsole;
    EXPECT_FALSE(DspInfoMessageHandler::IsTransactionInProcess());
    EXPECT_FALSE(std::filesystem::exists(Host(kCompressedLogFilePath)));
}

}  // namespace
