// Chunk conversions that a program file does not show: the multi chunk and unknown versions.
#include <gtest/gtest.h>

#include <vector>

#include "ZantrelLibAudioV2/Common/ChunkUtils/ChunkConversion.h"

using namespace UC;

namespace {

// Feeds hand-built word arrays to the chunk converters and checks what they write, return and
// print. A known version step is traced word by word through the multi and its zones, while
// refused steps must return false and leave the module record as it was. Refusals also print
// ASSERT text, so stdout is captured around those calls.
TEST(ChunkConversionTest, AVersionTwoMultiWhoseSlotsShareOneRangeGetsOneZone)
{
    // Four header words and four slots of 11 words fill the 48 exactly: the last slot starts at 4
    // + 33 = 37.
    int16_t old[48] = {2 | 2 << 8, 46 << 8, 48, 5};
    for (int32_t s = 0; s < 4; ++s) {
        const int16_t slot[11] = {1, static_cast<int16_t>(s), 3, 1, 16, 12000, 2, 0, 4, 36, 96};
        std::copy(slot, slot + 11, old + 4 + 11 * s);
    }
    uint8_t info[102] = {};
    int16_t multi[40] = {};
    int16_t zones[67] = {};
    ASSERT_TRUE(ConvertMultiChunk(info, 2, 3, old, 48, multi, zones));
    EXPECT_EQ(multi[0], 2 | 3 << 8);
    EXPECT_EQ(multi[2], 40);
    // Slot 1 starts at 4 + 9 = 13, as a slot now takes 9 words; its old range 36 to 96 has moved
    // to the zones.
    EXPECT_EQ(std::vector<int16_t>(multi + 13, multi + 22), std::vector<int16_t>({1, 1, 1, 16, 12000, 2, 0, 4, 2}));
    EXPECT_EQ(std::vector<int16_t>(zones, zones + 15),
              std::vector<int16_t>({2 | 1 << 8, 10 << 8, 67, 3, 1, 36, 96, 0, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(zones[16], 0);  // zone 2 unused
    // From word 51 the first zone has one flag per slot, so the four slots sharing its range read
    // 1.
    EXPECT_EQ(std::vector<int16_t>(zones + 51, zones + 56), std::vector<int16_t>({1, 1, 1, 1, 0}));

    // Slots without a program get no zone; other version pairs write nothing.
    info[4] = info[5] = 0xFF;
    ASSERT_TRUE(ConvertMultiChunk(info, 2, 3, old, 48, multi, zones));
    EXPECT_EQ(zones[51], 0);
    EXPECT_EQ(zones[52], 1);
    int16_t untouched[40] = {7};
    EXPECT_TRUE(ConvertMultiChunk(info, 3, 3, old, 48, untouched, zones));
    EXPECT_EQ(untouched[0], 7);
}

TEST(ChunkConversionTest, UnknownVersionsLeaveTheRecord)
{
    const int16_t old[20] = {0 | 1 << 8, 3 << 8, 20, 5};
    int16_t record[23] = {9, 9, 9, 9};
    testing::internal::CaptureStdout();
    EXPECT_FALSE(ConvertModuleChunk(3, 0, 0, 1, 3, old, record, 20, 23));
    EXPECT_FALSE(ConvertModuleChunk(6, 0, 0, 5, 4, old, record, 20, 23));
    EXPECT_FALSE(ConvertModuleChunk(29, 0, 0, 1, 2, old, record, 20, 23));
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_NE(console.find("ASSERT: inOldVersion == inNewVersion"), std::string::npos);
    EXPECT_EQ(record[0], 9);
    EXPECT_EQ(record[3], 9);
    // A conversion never writes beyond the record's room.
    int16_t small[5] = {};
    EXPECT_TRUE(ConvertModuleChunk(6, 0, 0, 1, 4, old, small, 20, 5));

    uint16_t connections[3 + 8] = {1 | 4 << 8, 50 << 8, 11};
    uint16_t out[5 + 8] = {};
    // Starting at -1 shows that a refused conversion still sets the count to 0.
    int32_t count = -1;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(ConvertConnectionsChunk(11, 4, 3, connections, out, count, 80));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(count, 0);
}

}  // namespace
