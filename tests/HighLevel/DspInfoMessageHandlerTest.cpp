// The DSP information exchange: request lists, reply areas, pieces, time-out and the prints.
#include "HighLevel/DspInfoMessageHandler.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Generated/KALVEX/ModulesConf.h"
#include "HighLevel/CDebug2Dialog.h"
#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/DspInfoRecords.h"
#include "LowLevel/IODriverBuffers.h"
#include "SettingsBoard.h"
#include "SharedSources/ByteOrder.h"

namespace UC {
namespace {

// Packs one request word: command 0x35 in the low byte, then kind, DSP and parameter in one byte
// each. Request(3, 2, 1) is 0x01020335. The parameter is cast before its shift because a value of
// 128 or more would otherwise reach the sign bit of int.
uint32_t Request(uint8_t inKind, uint8_t inDsp, uint8_t inParameter)
{
    return 0x35u | inKind << 8 | inDsp << 16 | static_cast<uint32_t>(inParameter) << 24;
}

// Drives the handler's static interface from both sides: Reply() plays a DSP answering, Pending()
// shows the queue the handler built, and Sent() shows what really went out on the link. A request
// can be pending long before it is sent, so the tests compare the two separately.
class DspInfoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The handler's state is static and outlives each test. The checks that unwritten image
        // bytes are 0 depend on starting from a reset handler, whatever an earlier test stored.
        DspInfoMessageHandler::ResetAll();
        mBoard.ClearOutputs();
    }
    void TearDown() override
    {
        DspInfoMessageHandler::ResetAll();
        // Both print switches are globals. Left on, they would add dump text to the output that
        // later tests capture and compare.
        gDebugDumpEnabled = 0;
        gDspInfoDumpEnabled = 0;
    }

    std::vector<uint32_t> Pending() const
    {
        std::vector<uint32_t> words;
        for (int i = 0; i < DspInfoMessageHandler::GetPendingCount(); ++i)
            words.push_back(DspInfoMessageHandler::GetPendingRequest(i));
        return words;
    }

    // The requests sent on the DSP link: framed {0x80, 4, the four bytes}.
    std::vector<uint32_t> Sent() const
    {
        // Steps through the area in whole frames of 6 bytes and reads the word behind the two
        // framing bytes, so 12 bytes yield the words at offsets 2 and 8. An incomplete frame at
        // the end is left out.
        std::vector<uint32_t> words;
        const std::vector<uint8_t> area = mBoard.OutputArea(IODRIVER_DSP_LINK);
        for (size_t at = 0; at + 6 <= area.size(); at += 6)
            words.push_back(GetLE32(&area[at + 2]));
        return words;
    }

    // One reply piece from DSP 1 (0x38) or 2 (0x39).
    static void Reply(uint8_t inCode, uint8_t inKind, int inCount, uint8_t inPiece, bool inLast, uint8_t inFill)
    {
        // The payload is filled to its full 124 bytes even when inCount is smaller. A handler that
        // copied more than the count would leave inFill bytes behind the expected end, where the
        // tests look for old content.
        std::vector<uint8_t> message(4 + 124, 0);
        message[0] = inCode | 0x80;
        message[1] = inKind;
        message[2] = static_cast<uint8_t>(inCount);
        // The top bit marks the last piece and the lower bits carry its number: piece 1 as the
        // last one is 0x81.
        message[3] = static_cast<uint8_t>(inPiece | (inLast ? 0x80 : 0));
        std::memset(&message[4], inFill, 124);
        DspInfoMessageHandler::ProcessInfoReply(message.data(), inCount);
    }

    TestSupport::SettingsBoard mBoard{false};
};

TEST_F(DspInfoTest, RequestListsFollowTheirSelector)
{
    // DSP 0 and parameter 2 expand to parameters 0 and 2 on each DSP, with DSP 2 ahead of DSP 1.
    // Four requests are queued, but only the first goes out, as the others wait for replies.
    DspInfoMessageHandler::StartInfoRequest(Request(3, 0, 2));
    EXPECT_EQ(Pending(), (std::vector<uint32_t>{Request(3, 2, 0), Request(3, 2, 2), Request(3, 1, 0), Request(3, 1, 2)}));
    EXPECT_EQ(Sent(), std::vector<uint32_t>{Request(3, 2, 0)});
    EXPECT_TRUE(DspInfoMessageHandler::IsTransactionInProcess());

    // Nothing starts while a reply is awaited.
    DspInfoMessageHandler::StartInfoRequest(Request(5, 0, 0));
    EXPECT_EQ(DspInfoMessageHandler::GetPendingCount(), 4);

    // Needed before each new start in this test, since a start is ignored while a transaction is
    // running.
    DspInfoMessageHandler::ResetTransaction();
    DspInfoMessageHandler::StartInfoRequest(Request(1, 0, 0));
    // Selector 1 gathers 24 requests: kinds 3 and 4 with parameters 0 to 4 on both DSPs (20), then
    // kinds 5 and 6 once per DSP (4). The order matters because the comparison is element by
    // element: here the kind is the outer loop and the DSP the inner one.
    std::vector<uint32_t> all;
    for (uint8_t kind : {3, 4}) {
        for (uint8_t dsp : {2, 1})
            for (uint8_t parameter = 0; parameter <= 4; ++parameter)
                all.push_back(Request(kind, dsp, parameter));
    }
    for (uint8_t kind : {5, 6})
        for (uint8_t dsp : {2, 1})
            all.push_back(Request(kind, dsp, 0));
    EXPECT_EQ(Pending(), all);

    DspInfoMessageHandler::ResetTransaction();
    // Selector 7 groups the other way round: all four kinds for DSP 2 come first, then the same
    // four for DSP 1. Kind 10 is not among them; it belongs to the module requests of a voice
    // mask.
    DspInfoMessageHandler::StartInfoRequest(Request(7, 0, 3));
    EXPECT_EQ(Pending(), (std::vector<uint32_t>{Request(7, 2, 3), Request(8, 2, 3), Request(9, 2, 3), Request(11, 2, 3),
                                                Request(7, 1, 3), Request(8, 1, 3), Request(9, 1, 3), Request(11, 1, 3)}));

    // Selector 2, selectors beyond 7 and another command start nothing.
    for (uint32_t word : {Request(2, 0, 0), Request(8, 0, 0), Request(3, 0, 0) & ~0xFFu}) {
        DspInfoMessageHandler::ResetTransaction();
        DspInfoMessageHandler::StartInfoRequest(word);
        EXPECT_EQ(DspInfoMessageHandler::GetPendingCount(), 0);
        EXPECT_FALSE(DspInfoMessageHandler::IsTransactionInProcess());
    }
}

TEST_F(DspInfoTest, AVoiceMaskQueuesThreeRequestsPerVoice)
{
    // Mask 0x05 has bits 0 and 2 set, which selects voices 0 and 2. The first argument counts the
    // DSPs from 0, so 1 appears as DSP 2 in the requests. Each voice asks for kinds 13, 10 and 12,
    // in that order.
    DspInfoMessageHandler::StartModuleInfoRequest(1, 0x05);
    EXPECT_EQ(Pending(), (std::vector<uint32_t>{Request(13, 2, 0), Request(10, 2, 0), Request(12, 2, 0), Request(13, 2, 2),
                                                Request(10, 2, 2), Request(12, 2, 2)}));
    DspInfoMessageHandler::ResetTransaction();
    // An empty mask yields no request, so no transaction may be opened: there would be no reply to
    // end it.
    DspInfoMessageHandler::StartModuleInfoRequest(0, 0);
    EXPECT_FALSE(DspInfoMessageHandler::IsTransactionInProcess());
}

TEST_F(DspInfoTest, PiecesFillTheirAreaFromItsStartAndTheNextRequestFollowsTheLastPiece)
{
    DspInfoMessageHandler::StartInfoRequest(Request(4, 0, 1));
    // Drops the first request, which went out at the start, so that Sent() shows only what the
    // replies trigger.
    mBoard.ClearOutputs();
    Reply(0x39, 4, 124, 0, false, 0x11);
    EXPECT_TRUE(Sent().empty()) << "the next request waits for the last piece";
    // The second piece continues where the first ended: 124 + 100 = 224, so bytes 124 to 223 hold
    // 0x22 and byte 224 is untouched. Being the last piece, it also releases the next request,
    // parameter 1 on DSP 2.
    Reply(0x39, 4, 100, 1, true, 0x22);
    // Image 1 belongs to DSP 2, whose replies carry code 0x39. The pointer is kept and read again
    // after a later reply, so the test relies on the image staying in the same storage.
    const uint8_t* image = DspInfoMessageHandler::GetDspInfoImage(1);
    EXPECT_EQ(image[0], 0x11);
    EXPECT_EQ(image[123], 0x11);
    EXPECT_EQ(image[124], 0x22);
    EXPECT_EQ(image[223], 0x22);
    EXPECT_EQ(image[224], 0x00);
    EXPECT_EQ(Sent(), std::vector<uint32_t>{Request(4, 2, 1)});
    // A later first piece writes from the area's start again.
    Reply(0x39, 4, 4, 0, true, 0x33);
    EXPECT_EQ(image[0], 0x33);
    EXPECT_EQ(image[4], 0x11);
    EXPECT_EQ(DspInfoMessageHandler::GetResult(), 0);
}

TEST_F(DspInfoTest, RepliesStayInsideTheirAreas)
{
    // The request is of kind 5 while the replies below are of other kinds: the area is chosen from
    // the reply's own code and kind, not from the request being waited for.
    DspInfoMessageHandler::StartInfoRequest(Request(5, 0, 0));
    // Twenty pieces of 124 bytes for the 224-byte header: the rest is dropped.
    for (uint8_t piece = 0; piece < 20; ++piece)
        Reply(0x38, 4, 124, piece, false, 0x44);
    // The first piece fills 124 bytes and the second has room for only 100 more. Every later piece
    // finds the area full, and byte 224, the first one behind it, must stay 0.
    const uint8_t* image = DspInfoMessageHandler::GetDspInfoImage(0);
    EXPECT_EQ(image[223], 0x44);
    EXPECT_EQ(image[224], 0x00);
    // A claimed length beyond the message is cut to the message; voices above 7 are unknown.
    Reply(0x38, 95 + 8, 124, 0, true, 0x55);
    EXPECT_EQ(DspInfoMessageHandler::GetResult(), -1);
    // The header claims 124 bytes while the length argument says 4. Only the 4 bytes present may
    // be copied, so the image holds 1 at offset 42484 and still 0 at 42488.
    std::vector<uint8_t> message = {0x38 | 0x80, 63, 124, 0x80, 1, 2, 3, 4};
    DspInfoMessageHandler::ProcessInfoReply(message.data(), 4);
    EXPECT_EQ(image[42484], 1);
    EXPECT_EQ(image[42488], 0);
}

TEST_F(DspInfoTest, RepliesOutsideATransactionAreIgnored)
{
    // No request was started, so this otherwise well-formed last piece must leave the image alone.
    Reply(0x38, 4, 124, 0, true, 0x66);
    EXPECT_EQ(DspInfoMessageHandler::GetDspInfoImage(0)[0], 0);
}

TEST_F(DspInfoTest, AMissingReplyTimesOutAfterFiveBeats)
{
    // The beat is counted through an object while the other calls are static; both act on the same
    // transaction.
    DspInfoMessageHandler handler;
    DspInfoMessageHandler::StartInfoRequest(Request(5, 0, 0));
    for (int beat = 0; beat < 4; ++beat)
        handler.OnHeartBeat();
    testing::internal::CaptureStdout();
    EXPECT_EQ(DspInfoMessageHandler::CheckTimeout(), 0);
    // Four beats are still within the limit and the fifth reaches it. The time-out is reported by
    // one call only: that call ends the transaction, so the next returns 0, while GetResult()
    // keeps the -1.
    handler.OnHeartBeat();
    EXPECT_EQ(DspInfoMessageHandler::CheckTimeout(), -1);
    EXPECT_EQ(DspInfoMessageHandler::CheckTimeout(), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("elapsed 5\n"), std::string::npos) << out;
    EXPECT_EQ(DspInfoMessageHandler::GetResult(), -1);
    EXPECT_FALSE(DspInfoMessageHandler::IsTransactionInProcess());
}

TEST_F(DspInfoTest, ACompletedConnectionBlockFourFetchesTheActiveVoicesModules)
{
    // Selector 7 queues eight requests, four kinds on each DSP, so eight last pieces are needed to
    // complete the transaction.
    DspInfoMessageHandler::StartInfoRequest(Request(7, 0, 1));
    // Program 0's block 1 on the second DSP says voices 1 and 3 are active.
    const std::vector<uint8_t> block1 = {0x39 | 0x80, 15, 8, 0x80, 0x0A, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 7; ++i)
        DspInfoMessageHandler::ProcessInfoReply(block1.data(), 8);
    // The eighth reply completes the transaction with a block 4.
    Reply(0x39, 27, 4, 0, true, 0);
    EXPECT_EQ(Pending(), (std::vector<uint32_t>{Request(13, 2, 1), Request(10, 2, 1), Request(12, 2, 1), Request(13, 2, 3),
                                                Request(10, 2, 3), Request(12, 2, 3)}));
}

TEST_F(DspInfoTest, ACompletedTransactionPrintsItsDataWhenBothSwitchesAreOn)
{
    gDebugDumpEnabled = 1;
    gDspInfoDumpEnabled = 1;
    DspInfoMessageHandler::StartInfoRequest(Request(5, 0, 0));
    Reply(0x39, 2, 4, 0, true, 0);
    // Capturing starts after DSP 2's reply, yet the expected text holds the histories of both
    // DSPs. The prints therefore come when the whole transaction completes, not with each reply.
    testing::internal::CaptureStdout();
    Reply(0x38, 2, 4, 0, true, 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\n>> COMMAND HISTORY DSP 2:\n\n<< END OF COMMAND HISTORY DUMP:\n"
              "\n>> COMMAND HISTORY DSP 1:\n\n<< END OF COMMAND HISTORY DUMP:\n");
}

TEST(DspInfoRecordsTest, StatisticsPrintTheAverageOrNotSet)
{
    uint8_t stat[16];
    // The four floats are minimum, maximum, sum and count: 10 / 4 prints as the average 2.500000.
    const float values[] = {1.0f, 3.0f, 10.0f, 4.0f};
    std::memcpy(stat, values, sizeof stat);
    testing::internal::CaptureStdout();
    PrintDspTimeStat("idle            ", stat);
    // A minimum above the maximum is what marks a statistic as not set. Zeros alone do not: the
    // program statistics test below expects an all-zero entry to print its figures.
    const float unset[] = {2.0f, 1.0f, 0.0f, 0.0f};
    std::memcpy(stat, unset, sizeof stat);
    PrintDspTimeStat("idle            ", stat);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "   - idle            1.000000 / 3.000000 / 2.500000\n   - idle            NOT SET\n");
}

TEST(DspInfoRecordsTest, ConnectionInfoListsPrintTheirBufferKind)
{
    // A header of three words is followed by records of 20 bytes, the first at offset 12 and the
    // second at 32; 1612 bytes leave room for 80 of them.
    uint8_t list[1612] = {};
    SetLE32(list, 2);
    SetLE32(list + 4, 0);
    SetLE32(list + 8, 2);
    SetLE32(list + 12, 0x100);
    // The word at offset 8 of a record selects the buffer kind: 0 prints one address (S-buf), 1
    // prints two (L-buf), the second taken from offset 16.
    SetLE32(list + 12 + 8, 0);
    SetLE32(list + 12 + 12, 0xAB);
    SetLE32(list + 32 + 8, 1);
    SetLE32(list + 32 + 12, 0xCD);
    SetLE32(list + 32 + 16, 0xEF);
    testing::internal::CaptureStdout();
    PrintDspConnectionInfoList(list);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "  - connection number 2\n  - first connection  0\n  - last connection   2\n"
              " - [ 0] src mod 0x00000100 dst mod 0x00000000 S-buf (0x000000ab)\n"
              " - [ 1] src mod 0x00000000 dst mod 0x00000000 L-buf (0x000000cd/0x000000ef)\n");
}

TEST(DspInfoHelpersTest, LevelNamesAndBitCounts)
{
    EXPECT_STREQ(GetLevelName(0), "VOICE-");
    EXPECT_STREQ(GetLevelName(1), "PROG--");
    EXPECT_STREQ(GetLevelName(2), "TOP---");
    EXPECT_STREQ(GetLevelName(255), "ALL---");
    EXPECT_STREQ(GetLevelName(7), "lev??");
    EXPECT_EQ(CountBits32(0), 0);
    EXPECT_EQ(CountBits32(0xFFFFFFFFu), 32);
    EXPECT_EQ(CountBits32(0x80000001u), 2);
    testing::internal::CaptureStdout();
    // Index 2 is out of range. The handler prints the failed condition and falls back to image 0
    // instead of returning null, so callers always get a readable image.
    EXPECT_EQ(DspInfoMessageHandler::GetDspInfoImage(2), DspInfoMessageHandler::GetDspInfoImage(0));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("(inDsp == 0) || (inDsp == 1)"), std::string::npos);
}

}  // namespace
}  // namespace UC

namespace UC {
namespace {

TEST(DspInfoRecordsTest, AConnectionRecordNamesBothEndsByModuleId)
{
    // Program-level source: kind and instance of module id 52; voice destination: module id 0.
    const int sourceKind = ModulesConf::GetModuleKind(52);
    const int destinationKind = ModulesConf::GetModuleKind(0);
    uint8_t record[kDspConnectionRecordSize] = {};
    record[1] = static_cast<uint8_t>(ModulesConf::GetModuleLevel(52));
    record[2] = static_cast<uint8_t>(sourceKind);
    record[3] = static_cast<uint8_t>(ModulesConf::GetModuleInstance(52));
    record[4] = 2;
    record[6] = 1;
    record[7] = static_cast<uint8_t>(ModulesConf::GetModuleLevel(0));
    record[8] = static_cast<uint8_t>(destinationKind);
    record[9] = static_cast<uint8_t>(ModulesConf::GetModuleInstance(0));
    record[10] = 3;
    // The tokens are stored in the opposite order to the ends: byte 12 is the destination's token
    // and byte 13 the source's, hence token 9 on the src side of the line.
    record[12] = 7;
    record[13] = 9;
    char source[32];
    char destination[32];
    std::snprintf(source, sizeof source, "%s-%d", ModulesConf::GetModuleKindShortName(static_cast<ModuleKind>(sourceKind)),
                  ModulesConf::GetModuleInstance(52));
    std::snprintf(destination, sizeof destination, "%s-%d",
                  ModulesConf::GetModuleKindShortName(static_cast<ModuleKind>(destinationKind)),
                  ModulesConf::GetModuleInstance(0));
    char expected[256];
    std::snprintf(expected, sizeof expected,
                  "  - [ 4] src [id 52 token  9] %s%-9s out  2 -> dst [id  0 token  7] %s%-9s / inp  3, pol B\n",
                  GetLevelName(ModulesConf::GetModuleLevel(52)), source, GetLevelName(ModulesConf::GetModuleLevel(0)),
                  destination);
    testing::internal::CaptureStdout();
    PrintDspConnectionRecord(4, record);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), expected);
}

TEST(DspInfoRecordsTest, ProgramStatisticsPrintTheirCountsAndSections)
{
    uint8_t prog[kDspCpuStatsProgSize] = {};
    SetLE32(prog, 12);
    SetLE32(prog + 4, 3);
    SetLE32(prog + 8, 5);
    testing::internal::CaptureStdout();
    PrintDspCpuStatsProg(prog);
    const std::string out = testing::internal::GetCapturedStdout();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. It stops before the average because sum and count are both 0 there and the text of 0 /
    // 0 is not fixed.
    EXPECT_EQ(out.rfind("   - occurences      12\n   - polyphony[0]    3\n   - polyphony[1]    5\n"
                        "   - configure       0.000000 / 0.000000 / ",
                        0),
              0u)
        << out;
    EXPECT_NE(out.find("   - MODULES\n   - [00] "), std::string::npos);
    EXPECT_NE(out.find("   - EFFECTS\n   - [00] "), std::string::npos);
    EXPECT_NE(out.find("   - [30] "), std::string::npos);
}

}  // namespace
}  // namespace UC
