// Command histories: the ring, the time marks, the command and buffer records, the client slots.
#include "HighLevel/UCCommandHistory.h"

#include <gtest/gtest.h>

#include <vector>

namespace UC {
namespace {

// Gives the words in storage order, not in the order of writing; after a wrap the newest word can
// stand first.
std::vector<uint32_t> Words(const HistoryRing& inRing)
{
    return std::vector<uint32_t>(inRing.buffer, inRing.buffer + inRing.size);
}

TEST(HistoryRingTest, FiveWordsInARingOfFourOverwriteTheFirst)
{
    uint32_t buffer[4] = {};
    HistoryRing ring;
    HistoryRing::Push(&ring, 1);
    EXPECT_EQ(ring.count, 0) << "a disabled ring records nothing";
    HistoryRing::SetBuffer(&ring, buffer, 4);
    // The pushes go to slots 0, 1, 2, 3 and 0 again. So index names the slot written last, not the
    // next one, and count keeps growing past the ring's size.
    for (uint32_t word = 1; word <= 5; ++word)
        HistoryRing::Push(&ring, word);
    EXPECT_EQ(ring.count, 5);
    EXPECT_EQ(ring.index, 0);
    EXPECT_EQ(Words(ring), (std::vector<uint32_t>{5, 2, 3, 4}));
}

TEST(UCCommandHistoryTest, CommandsOfOneBeatShareOneTimeMark)
{
    UCCommandHistory history;
    uint32_t buffer[16] = {};
    HistoryRing::SetBuffer(&history.GetRing(), buffer, 16);
    UCCommandHistory::InitGlobals();
    UCCommandHistory::RegisterClientThread(&history, kHistorySlotMain);
    history.OnHeartBeat();
    UCCommandHistory::AddCommand1(&history, 9, 0xA);
    UCCommandHistory::AddCommand2(&history, 0x89, 0xB, 0xC);
    history.OnHeartBeat();
    UCCommandHistory::AddCommand1(&history, 3, 0xD);
    // The first command after a heart beat is preceded by 0x55555555 and the beat's number. A
    // command word is the number, the argument count shifted by 8, and 0x80; command 0x89
    // therefore gives the same low byte as 9.
    const std::vector<uint32_t> expected = {
        0x55555555, 1, 9 | 1 << 8 | 0x80, 0xA, 9 | 2 << 8 | 0x80, 0xB, 0xC, 0x55555555, 2, 3 | 1 << 8 | 0x80, 0xD,
    };
    EXPECT_EQ(std::vector<uint32_t>(buffer, buffer + expected.size()), expected);
    EXPECT_EQ(UCCommandHistory::GetForCurrentThread(), &history);
    // The history is a local, so the client table is emptied before its address goes stale.
    UCCommandHistory::InitGlobals();
}

TEST(UCCommandHistoryTest, BuffersAreRecordedAsLittleEndianWords)
{
    UCCommandHistory history;
    uint32_t buffer[8] = {};
    HistoryRing::SetBuffer(&history.GetRing(), buffer, 8);
    const uint8_t message[] = {1, 2, 3, 4, 5};
    UCCommandHistory::AddBuffer(&history, 4, 0x21, sizeof message, message);
    // Five bytes need two data words, hence the 2 in bits 8 and up; 0x21 goes in from bit 16. The
    // fifth byte sits alone in the last word, with zeros above it.
    EXPECT_EQ(buffer[0], 4u | 2u << 8 | 0x21u << 16 | 0x80u);
    EXPECT_EQ(buffer[1], 0x04030201u);
    EXPECT_EQ(buffer[2], 0x05u);
    // More than eight arguments is no command.
    UCCommandHistory::AddCommand(&history, 1, buffer, 9);
    // Still the header and two data words: the nine-argument command left no trace.
    EXPECT_EQ(history.GetRing().count, 3);
}

TEST(UCCommandHistoryTest, ASlotAboveSevenIsReportedAndNotStored)
{
    // Emptied first, so that the null at the end cannot be confused with a slot left by another
    // test.
    UCCommandHistory::InitGlobals();
    UCCommandHistory history;
    testing::internal::CaptureStdout();
    UCCommandHistory::RegisterClientThread(&history, 8);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("inSelfIndex <= MAX_CLIENT_THREAD_NUMBER"), std::string::npos);
    EXPECT_EQ(UCCommandHistory::GetForCurrentThread(), nullptr);
}

TEST(UCCommandHistoryTest, TheHeaderIsLaidOutWithThirtyTwoBitPointers)
{
    UCCommandHistory history;
    uint8_t header[HistoryRing::kHeaderBytes];
    HistoryRing::WriteHeader(history.GetRing(), header);
    // An unused ring gives 28 bytes of zeros apart from bytes 16 to 19, which hold a 32-bit -1.
    const uint8_t expected[HistoryRing::kHeaderBytes] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                         0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::vector<uint8_t>(header, header + 28), std::vector<uint8_t>(expected, expected + 28));
}

}  // namespace
}  // namespace UC
