// The DSP parameter message and the native-chunk pieces: layout, load figures and piece cutting.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "HighLevel/CDebug2Dialog.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/DspLinkSender.h"
#include "HighLevel/DspLoadEstimate.h"
#include "HighLevel/DspParameterMessages.h"
#include "LowLevel/ThreadOwnership.h"
#include "Generated/KALVEX/ModulesConf.h"
#include "LowLevel/TimeTrace.h"
#include "ProgramFixture.h"
#include "DspMessageRecorder.h"

using namespace UC;

namespace {

using DspParameterMessageTest = ProgramFixture;

// Only values with a non-zero flag are sent, packed without gaps and counted in byte 3. The length
// is 8 header bytes, 2 * 4 value bytes and 4 bytes of load figures, 20 in all. The 0xDEADBEEF
// entries have flag 0 and must not appear.
TEST_F(DspParameterMessageTest, ValuesFollowTheirNonZeroFlagsThenTheLoadFigures)
{
    // Load slots count from 0 and targets from 1, so slot 1 serves target 2. Each figure is sent
    // without its low 8 bits, as a little-endian 16-bit word: 0x12345 becomes 0x0123, sent as 23
    // 01.
    SetDspLoadFigures(1, 0x12345, 0x7FFF00);
    const uint8_t flags[4] = {1, 0, 1, 0};
    const uint32_t values[4] = {0x11223344, 0xDEADBEEF, 0x55667788, 0xDEADBEEF};
    uint8_t message[kDspParameterMessageMaxBytes];
    ASSERT_EQ(BuildDspParameterMessage(2, 14, flags, values, message), 20);
    const uint8_t expected[20] = {0xD4, 2,    14,   2,    1,    0,    1,    0,    0x44, 0x33,
                                  0x22, 0x11, 0x88, 0x77, 0x66, 0x55, 0x23, 0x01, 0xFF, 0x7F};
    EXPECT_EQ(std::memcmp(message, expected, 20), 0);
}

TEST_F(DspParameterMessageTest, LoadFiguresByTarget)
{
    const uint8_t flags[4] = {3, 4, 5, 6};
    const uint32_t values[4] = {1, 2, 3, 4};
    uint8_t message[kDspParameterMessageMaxBytes];
    // The figures are set for slot 0, which is target 1. The message to target 0 must still carry
    // zeros, while target 1 gets 0x4000 and 0x8000 shifted down to 0x40 and 0x80.
    SetDspLoadFigures(0, 0x4000, 0x8000);
    ASSERT_EQ(BuildDspParameterMessage(0, 93, flags, values, message), 28);  // the top level sends 0 and 0
    EXPECT_EQ(message[3], 4);
    EXPECT_EQ(std::vector<uint8_t>(message + 24, message + 28), std::vector<uint8_t>({0, 0, 0, 0}));
    ASSERT_EQ(BuildDspParameterMessage(1, 10, flags, values, message), 28);
    EXPECT_EQ(std::vector<uint8_t>(message + 24, message + 28), std::vector<uint8_t>({0x40, 0, 0x80, 0}));
    // The -1 of a figure not computed yet stays recognisable: shifted down it is still -1 and goes
    // out as 0xFFFF.
    SetDspLoadFigures(2, -1, -1);  // not computed yet
    ASSERT_EQ(BuildDspParameterMessage(3, 10, flags, values, message), 28);
    EXPECT_EQ(std::vector<uint8_t>(message + 24, message + 28), std::vector<uint8_t>({0xFF, 0xFF, 0xFF, 0xFF}));

    // With the report switched off the four load bytes are dropped altogether, not sent as zeros:
    // 28 - 4 = 24.
    DspLoadReportEnabled = 0;
    EXPECT_EQ(BuildDspParameterMessage(1, 10, flags, values, message), 24);
    // The switch is global, and the other message lengths expected in these tests include the four
    // load bytes.
    DspLoadReportEnabled = 1;
}

TEST_F(DspParameterMessageTest, AKindThatConvertsToNothingGivesACountOfZero)
{
    uint8_t message[kDspParameterMessageMaxBytes];
    // Display and unit start with recognisable values because a kind without a conversion must
    // leave both outputs as they were. The message is still built: 8 header bytes, no values and 4
    // load bytes make 12.
    SoftSingle display = SoftSingle::FromBits(0x40490FDB);
    int32_t unit = 5;
    ASSERT_EQ(PrepareDspParameterMessage(1, 52, 5, 8128, message, &display, &unit), 12);  // the key trigger
    EXPECT_EQ(message[0], 0xD4);
    EXPECT_EQ(message[1], 1);
    EXPECT_EQ(message[2], 52);
    EXPECT_EQ(message[3], 0);
    EXPECT_EQ(std::vector<uint8_t>(message + 4, message + 8), std::vector<uint8_t>({0, 0, 0, 0}));
    EXPECT_EQ(display.Bits(), 0x40490FDBu);
    EXPECT_EQ(unit, 5);
}

TEST_F(DspParameterMessageTest, AParameterOfAnEffectSlotComesBackWithItsWordDisplayAndUnit)
{
    uint8_t message[kDspParameterMessageMaxBytes];
    SoftSingle display;
    int32_t unit = 0;
    // One value word gives 8 + 4 + 4 = 16 bytes. The raw value 16256 is converted to 0x3F7FFFFF,
    // the largest float below 1.0, while the display 0x467E0000 is 16256.0.
    ASSERT_EQ(PrepareDspParameterMessage(2, 60, 9, 16256, message, &display, &unit), 16);
    EXPECT_EQ(message[3], 1);
    EXPECT_EQ(message[4], 3);
    EXPECT_EQ(std::vector<uint8_t>(message + 8, message + 12), std::vector<uint8_t>({0xFF, 0xFF, 0x7F, 0x3F}));
    EXPECT_EQ(display.Bits(), 0x467E0000u);
    EXPECT_EQ(unit, 11);
    const uint8_t* block = CPresetManager::GetModuleDescriptor(2, 60);
    // The converted word is also expected in the module's own block, at byte 12, so block and
    // message agree on the parameter.
    EXPECT_EQ(std::memcmp(block + 12, message + 8, 4), 0);
}

TEST_F(DspParameterMessageTest, AModuleWithoutABlockIsReportedAndBuildsNothing)
{
    uint8_t message[kDspParameterMessageMaxBytes];
    testing::internal::CaptureStdout();
    // Neither an id without a block nor a target out of range may be followed through a null
    // pointer. The result is a length, so 0 tells the caller that there is nothing to send.
    EXPECT_EQ(PrepareDspParameterMessage(0, 83, 4, 100, message), 0);
    EXPECT_EQ(PrepareDspParameterMessage(6, 10, 4, 100, message), 0);
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_NE(console.find("ASSERT: params != NULL"), std::string::npos) << console;
}

struct PieceCase
{
    int32_t blockBytes;
    // The size byte counts 16-bit words and includes the 8-byte header, so a full piece of 116
    // data bytes has 62. The number of entries is also the number of pieces expected.
    std::vector<int32_t> sizeWords;  // size byte of each piece
};

TEST(NativeChunkTest, BlocksAreCutIntoPiecesOfFiftyEightWords)
{
    // 516 bytes are four full pieces of 116 and a rest of 52, and (52 + 8) / 2 = 30. 116 bytes fit
    // one piece exactly, 120 need a second one for the last 4 bytes, and an empty block has no
    // piece at all.
    const PieceCase cases[] = {
        {516, {62, 62, 62, 62, 30}}, {116, {62}}, {8, {8}}, {120, {62, 6}}, {0, {}},
    };
    // Steps of 7 repeat only after 256 bytes, so data taken from a neighbouring piece, 116 bytes
    // away, would not compare equal.
    std::vector<uint8_t> block(600);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<uint8_t>(i * 7);
    // The last three bytes are left 0 because each piece fills in its own size, last flag and
    // number; the first five must be copied unchanged.
    const NativeChunkHeader header = {0xC7, 2, 1, 68, 0, 0, 0, 0};
    for (const PieceCase& c : cases) {
        const int32_t pieces = static_cast<int32_t>(c.sizeWords.size());
        EXPECT_EQ(CountNativeChunkPieces(c.blockBytes), pieces) << c.blockBytes;
        int32_t copied = 0;
        // Runs one index past the last piece on purpose: asking for a piece that does not exist
        // must return 0. For the empty block that is the only call made.
        for (int32_t p = 0; p <= pieces; ++p) {
            uint8_t piece[kNativeChunkPieceMaxBytes];
            const int32_t length = BuildNativeChunkPiece(header, block.data(), c.blockBytes, p, piece);
            if (p == pieces) {
                EXPECT_EQ(length, 0);
                break;
            }
            EXPECT_EQ(length, 2 * c.sizeWords[p]) << c.blockBytes << " piece " << p;
            EXPECT_EQ(piece[5], c.sizeWords[p]);
            EXPECT_EQ(piece[6], p == pieces - 1 ? 1 : 0);
            EXPECT_EQ(piece[7], p);
            EXPECT_EQ(std::memcmp(piece, &header, 5), 0);
            // The running total is the offset where this piece's data must begin, so a gap or an
            // overlap between pieces fails here, and the final total must equal the block size.
            EXPECT_EQ(std::memcmp(piece + 8, block.data() + copied, length - 8), 0);
            copied += length - 8;
        }
        EXPECT_EQ(copied, c.blockBytes);
    }
}

using NativeChunkModuleTest = ProgramFixture;

TEST_F(NativeChunkModuleTest, HeadersNameTheModuleAndItsKindsBlock)
{
    uint8_t piece[kNativeChunkPieceMaxBytes];
    // The true argument selects command 0xC8, and false gives 0xC7 below. 124 block bytes split
    // into 116 and 8, so this piece is 124 bytes long with its header and the next one 16.
    ASSERT_EQ(BuildNativeChunkPiece(3, 61, true, 0, piece), 124);  // effect slot 2: 124 bytes, two pieces
    const uint8_t first[8] = {0xC8, 3, 1, 49, 1, 62, 0, 0};
    EXPECT_EQ(std::memcmp(piece, first, 8), 0);
    ASSERT_EQ(BuildNativeChunkPiece(3, 61, true, 1, piece), 8 + 8);
    EXPECT_EQ(piece[6], 1);

    ASSERT_EQ(BuildNativeChunkPiece(0, 80, false, 0, piece), 16);  // the audio input's 8-byte block
    const uint8_t audioIn[8] = {0xC7, 0, 2, 0, 0, 8, 1, 0};
    EXPECT_EQ(std::memcmp(piece, audioIn, 8), 0);

    EXPECT_EQ(GetNativeChunkBytes(1, 72), 516);
    // Piece 4 begins at 4 * 116 = 464 and holds the remaining 52 bytes, 60 with the header.
    EXPECT_EQ(BuildNativeChunkPiece(1, 72, false, 4, piece), 60);
    // A block size of 0 is a normal answer, and the piece builder then returns 0 as well, so a
    // sender has nothing to loop over.
    EXPECT_EQ(GetNativeChunkBytes(1, 79), 0);  // the Tovrin 3 kind has no block of its own to send
    EXPECT_EQ(BuildNativeChunkPiece(1, 79, false, 0, piece), 0);
    EXPECT_EQ(BuildNativeChunkPiece(1, 63, false, 0, piece), 0);
    EXPECT_EQ(BuildNativeChunkPiece(0, 85, false, 0, piece), 0);
}

}  // namespace

namespace {

using RecordingSender = DspMessageRecorder;

// Installs a recorder as the DSP link, so the tests see the exact bytes and whether they took the
// IO or the UI path. The link is held as a plain pointer: TearDown() removes it while mSender
// still exists.
class DspSendersTest : public ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        SetDspLinkSender(&mSender);
    }
    void TearDown() override
    {
        SetDspLinkSender(nullptr);
        ProgramFixture::TearDown();
    }
    RecordingSender mSender;
};

TEST_F(DspSendersTest, ParametersGoOutOnTheLinkOfTheirThread)
{
    IO_SendParameterToDsp(1, 52, 5, 100);
    // The recorder stores a message before it answers, so the refused post is still listed as
    // entry 1. The UI form passes the link's answer back to its caller.
    mSender.mResult = -1;
    EXPECT_EQ(UI_SendParameterToDsp(2, 60, 7, 1, true), -1);
    const uint8_t flags[4] = {0, 9, 0, 0};
    const uint32_t values[4] = {0, 0x01020304, 0, 0};
    mSender.mResult = 0;
    EXPECT_EQ(UI_SendRawParameterToDsp(0, 93, false, flags, values), 0);
    ASSERT_EQ(mSender.mSent.size(), 3u);
    EXPECT_TRUE(mSender.mSent[0].fromIO);
    EXPECT_EQ(mSender.mSent[0].bytes.size(), 12u);
    EXPECT_FALSE(mSender.mSent[1].fromIO);
    EXPECT_TRUE(mSender.mSent[1].scheduled);
    EXPECT_EQ(mSender.mSent[1].bytes.size(), 16u);
    // The count is 1 although the flag sits in the second position; the flags keep their places
    // and only the value is packed. The last four bytes are the load figures, which are 0 for the
    // top level.
    EXPECT_EQ(mSender.mSent[2].bytes, std::vector<uint8_t>({0xD4, 0, 93, 1, 0, 9, 0, 0, 4, 3, 2, 1, 0, 0, 0, 0}));
}

TEST_F(DspSendersTest, AChunkGoesOutPieceByPiece)
{
    // The block has 516 bytes and so goes out as five posts, numbered from 0, with the last flag
    // on number 4 only.
    EXPECT_EQ(UI_SendNativeChunkToDsp(3, 72, true, false), 0);
    ASSERT_EQ(mSender.mSent.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_TRUE(mSender.mSent[i].scheduled);
        EXPECT_EQ(mSender.mSent[i].bytes[7], i);
        EXPECT_EQ(mSender.mSent[i].bytes[6], i == 4 ? 1 : 0);
    }
    mSender.mSent.clear();
    IO_SendNativeChunkToDsp(0, 93, false);
    ASSERT_EQ(mSender.mSent.size(), 1u);
    EXPECT_TRUE(mSender.mSent[0].fromIO);
    EXPECT_EQ(mSender.mSent[0].bytes.size(), 48u);
    mSender.mSent.clear();
    // A module with an empty block counts as success, not as a failed send: no piece was refused.
    EXPECT_EQ(UI_SendNativeChunkToDsp(1, 79, false, true), 0);  // nothing to send
    EXPECT_TRUE(mSender.mSent.empty());
}

TEST_F(DspSendersTest, APieceLostToAFullRingFailsTheWholeChunk)
{
    // {the refused post of the five pieces, result}
    const std::pair<size_t, int32_t> cases[] = {{0, -1}, {2, -1}, {4, -1}, {5, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        // The recorder compares its list size with the refused index, so the list must be empty
        // for the count to begin at the first piece.
        mSender.mSent.clear();
        mSender.mRefusedPost = c.first;
        EXPECT_EQ(UI_SendNativeChunkToDsp(3, 72, true, false), c.second);
        // The sender goes on after a refusal: all five pieces are posted and the failure is kept
        // for the result, even when a later post succeeds.
        EXPECT_EQ(mSender.mSent.size(), 5u);
    }
}

TEST_F(DspSendersTest, AnIOParameterSendIsTimeTracedAroundItsPreparation)
{
    gTimeTraceEnabled = 1;
    TimeTrace::Clear();
    IO_SendParameterToDspAndGetValue(2, 60, 9, 16256, nullptr, nullptr);
    IO_SendParameterToDsp(1, 52, 5, 100);
    gTimeTraceEnabled = 0;
    // Each record: the time stamp (0 without a timer), the sub-code and the UI_EVENT code, then its data.
    const uint32_t expected[] = {
        0x0B03, 2u << 16 | 60u << 8 | 9u, 0x0C03, 0, 0x0D03, 0,  // the ...AndGetValue form ends with 0x0D
        0x0B03, 1u << 16 | 52u << 8 | 5u, 0x0C03, 0,
    };
    // Stops the test when records are missing, so that the loop does not read words that were not
    // written.
    ASSERT_EQ(TimeTrace::GetRecordCount(), 5u);
    for (uint32_t i = 0; i < sizeof expected / sizeof expected[0]; ++i)
        EXPECT_EQ(TimeTrace::GetWord(i), expected[i]) << "word " << i;
    EXPECT_EQ(mSender.mSent.size(), 2u);
}

TEST_F(DspSendersTest, EachFormChecksItsThread)
{
    pthread_t other{};
    // Takes the id of a second thread and names it as owner of both roles. The test's own thread
    // is then neither the IO nor the UI thread, and both forms must complain.
    std::thread([&other] { other = pthread_self(); }).join();
    mIOThreadId = other;
    mUIThreadId = other;
    testing::internal::CaptureStdout();
    SetThreadAssertionsEnabled(true);
    IO_SendParameterToDsp(1, 52, 5, 100);
    UI_SendNativeChunkToDsp(0, 80, false, false);
    SetThreadAssertionsEnabled(false);
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_NE(console.find("ASSERT: pthread_equal(pthread_self(), mIOThreadId)"), std::string::npos) << console;
    EXPECT_NE(console.find("ASSERT: pthread_equal(pthread_self(), mUIThreadId)"), std::string::npos) << console;
    EXPECT_EQ(mSender.mSent.size(), 2u);  // reported, and sent all the same
}

TEST_F(DspSendersTest, ThePresetLoadTraceNamesEveryPiece)
{
    gTracePresetLoad = 1;
    testing::internal::CaptureStdout();
    UI_SendNativeChunkToDsp(0, 80, false, false);
    IO_SendNativeChunkToDsp(3, 61, true);
    const std::string console = testing::internal::GetCapturedStdout();
    gTracePresetLoad = 0;
    // The trace shows the first four message bytes as one little-endian word, then the length. C8
    // 03 01 31 reads 0x310103c8 and is the same for both pieces of module 61, which differ only in
    // length: 124 and 16.
    EXPECT_EQ(console,
              "++UC NATIVE CHUNK: 0x000200c7 16\n"
              "++UC NATIVE CHUNK: 0x310103c8 124\n"
              "++UC NATIVE CHUNK: 0x310103c8 16\n");
}

TEST_F(DspSendersTest, AChunkOfAModuleWithoutABlockIsReportedAndSendsNothing)
{
    testing::internal::CaptureStdout();
    // Returns 0 although the block is missing: -1 is kept for a piece the link did not take.
    EXPECT_EQ(UI_SendNativeChunkToDsp(0, 85, false, false), 0);
    IO_SendNativeChunkToDsp(5, 10, true);
    const std::string console = testing::internal::GetCapturedStdout();
    const size_t first = console.find("ASSERT: params != NULL");
    ASSERT_NE(first, std::string::npos) << console;
    // Searching from the end must find another position than searching from the start, which
    // proves at least two reports, one from each form.
    EXPECT_NE(console.rfind("ASSERT: params != NULL"), first) << "both forms report";
    EXPECT_TRUE(mSender.mSent.empty());
}

TEST(DspSendersWithoutALinkTest, UIFormsReportTheLoss)
{
    SetDspLinkSender(nullptr);
    // Without a link the UI forms return -1, so the caller learns that the message is lost.
    EXPECT_EQ(UI_SendParameterToDsp(1, 52, 5, 100, false), -1);
    EXPECT_EQ(UI_SendNativeChunkToDsp(0, 80, false, false), -1);
}

}  // namespace

namespace {

TEST_F(DspSendersTest, ParameterTimingRecordsTheConversionTimesOfParametersFiveToFifteen)
{
    // The statistics are static and would otherwise still hold measurements from earlier sends.
    CDebug2Dialog::ClearParamStats(CDebug2Dialog::sParamStats);
    CDebug2Dialog::sParamTimingEnabled = 1;
    IO_SendParameterToDsp(2, 60, 9, 100);
    CDebug2Dialog::sParamTimingEnabled = 0;
    // Without a timer both stamps are 0: one measurement of 0.
    const int kind = ModulesConf::GetModuleKind(60);
    // Parameters 5 to 15 use the indices 0 to 10, so parameter 9 is found at index 4.
    EXPECT_EQ(CDebug2Dialog::GetParamStat(kind, 4).minimum.load(), 0);
    EXPECT_EQ(CDebug2Dialog::GetParamStat(kind, 4).maximum.load(), 0);
    CDebug2Dialog::UpdateParamStats(CDebug2Dialog::sParamStats, 60, 9, 7);
    CDebug2Dialog::UpdateParamStats(CDebug2Dialog::sParamStats, 60, 9, 3);
    CDebug2Dialog::UpdateParamStats(CDebug2Dialog::sParamStats, 60, 16, 3);  // beyond 15: ignored
    CDebug2Dialog::UpdateParamStats(CDebug2Dialog::sParamStats, 60, 4, 3);
    // The measurements are 0, 7 and 3, so the maximum is 7 and the minimum stays 0. Index 11 is
    // where parameter 16 would land (16 - 5), and it must still show the cleared state: a minimum
    // of 0xFFFF above a maximum of 0.
    EXPECT_EQ(CDebug2Dialog::GetParamStat(kind, 4).maximum.load(), 7);
    EXPECT_EQ(CDebug2Dialog::GetParamStat(kind, 11).maximum.load(), 0);
    EXPECT_EQ(CDebug2Dialog::GetParamStat(kind, 11).minimum.load(), 0xFFFF);

    testing::internal::CaptureStdout();
    CDebug2Dialog::DumpParamStats(CDebug2Dialog::sParamStats);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind("\n######## PARAMS STATS DUMP\n", 0), 0u);
    // Entries without a measurement print as dots. Four of them, for parameters 5 to 8, precede
    // the measured pair of parameter 9.
    EXPECT_NE(out.find("(..., ...) (..., ...) (..., ...) (..., ...) (000, 007) (..., ...) "), std::string::npos) << out;
    EXPECT_EQ(out.find("[K"), std::string::npos) << "the kind headers need EnableDebugDump";
    CDebug2Dialog::ClearParamStats(CDebug2Dialog::sParamStats);
    EXPECT_EQ(CDebug2Dialog::GetParamStat(kind, 4).maximum.load(), 0);
    EXPECT_EQ(CDebug2Dialog::GetParamStat(kind, 4).minimum.load(), 0xFFFF);
}

TEST_F(DspSendersTest, TheNativeChunkTracePrintsTheFirstPieceOnly)
{
    TraceCategorySwitch& category = CDebug2Dialog::GetTraceCategory(kTraceUiMgrMsg);
    category.on = 1;
    // The category is on, but its mask 2 has only bit 1 set. The trace needs both the switch and
    // bit 0, so this send prints nothing and the one with mask 3 does.
    category.mask = 2;  // bit 0 clear: no trace
    testing::internal::CaptureStdout();
    IO_SendNativeChunkToDsp(0, 93, false);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    category.mask = 3;
    testing::internal::CaptureStdout();
    IO_SendNativeChunkToDsp(0, 93, false);
    const std::string out = testing::internal::GetCapturedStdout();
    category.on = 0;
    category.mask = 0;
    // SZ24 is the size in 16-bit words, matching the 48 bytes of this module's single piece, and
    // CMD199 is 0xC7 in decimal. Level, kind and instance are looked up, so the text does not
    // depend on the table's numbers.
    char expected[96];
    std::snprintf(expected, sizeof expected, "++UC NATIVE CHUNK: CMD199 T0 L%d K%02d I%d SZ24 NUM0 LAST\n",
                  CPresetManager::GetModuleLevel(93), ModulesConf::GetModuleKind(93), CPresetManager::GetModuleInstance(93));
    EXPECT_EQ(out, expected);
}

}  // namespace
