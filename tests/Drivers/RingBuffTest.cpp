// The driver rings: the byte ring and the message ring.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "Board/Kernel/Kernel.h"
#include "Drivers/DriverShared/Tools/LargeRingBuff.h"
#include "Drivers/DriverShared/Tools/MessageRingBuff.h"

namespace {

std::vector<unsigned char> Bytes(unsigned inCount, unsigned char inFirst = 1)
{
    std::vector<unsigned char> bytes(inCount);
    for (unsigned i = 0; i < inCount; ++i)
        bytes[i] = static_cast<unsigned char>(inFirst + i);
    return bytes;
}

}  // namespace

TEST(LargeRingBuffTest, HoldsOneByteLessThanItsSize)
{
    unsigned char storage[512];
    LargeRingBuff ring;
    InitRingBuff(&ring, sizeof(storage), storage);
    const std::vector<unsigned char> bytes = Bytes(512);
    EXPECT_EQ(511U, WriteRingBuff(&ring, 511, bytes.data()));
    EXPECT_EQ(0U, GetRingBuff_Remaining(&ring));
    EXPECT_EQ(0U, WriteRingBuff(&ring, 1, bytes.data()));
}

TEST(LargeRingBuffTest, ShortReadReportsWhatWasMissingAndKeepsOrderAcrossTheWrap)
{
    unsigned char storage[16];
    LargeRingBuff ring;
    InitRingBuff(&ring, sizeof(storage), storage);
    std::vector<unsigned char> out(16);
    const std::vector<unsigned char> first = Bytes(14);
    ASSERT_EQ(14U, WriteRingBuff(&ring, 14, first.data()));
    ASSERT_EQ(0U, ReadRingBuff(&ring, 14, out.data()));
    const std::vector<unsigned char> bytes = Bytes(4, 0x40);
    ASSERT_EQ(4U, WriteRingBuff(&ring, 4, bytes.data()));  // slots 14, 15, 0, 1
    EXPECT_EQ(11U, GetRingBuff_Remaining(&ring));
    EXPECT_EQ(6U, ReadRingBuff(&ring, 10, out.data()));
    EXPECT_EQ(bytes, std::vector<unsigned char>(out.begin(), out.begin() + 4));
    EXPECT_EQ(15U, GetRingBuff_Remaining(&ring));
}

class MessageRingBuffTest : public ::testing::Test
{
protected:
    void SetUp() override { MessageRingBuff_Init(&mRing, 1, sizeof(mStorage), mStorage); }

    // Fills the ring so that inFree bytes of room are left (messages of up to 255 bytes).
    void LeaveRoom(unsigned inFree)
    {
        unsigned room = MessageRingBuff_AvailableSizeForWrite(&mRing);
        while (room > inFree) {
            const unsigned length = std::min(255U, room - inFree - 1);
            ASSERT_EQ(0, MessageRingBuff_Write(&mRing, length, Bytes(length).data()));
            room = MessageRingBuff_AvailableSizeForWrite(&mRing);
        }
        ASSERT_EQ(inFree, room);
    }

    unsigned char mStorage[512];
    MessageRingBuff mRing;
};

TEST_F(MessageRingBuffTest, MessageNeedsItsLengthPlusOneByteOfRoom)
{
    EXPECT_EQ(511U, MessageRingBuff_AvailableSizeForWrite(&mRing));
    LeaveRoom(200);
    EXPECT_EQ(-1, MessageRingBuff_Write(&mRing, 200, Bytes(200).data()));
    EXPECT_EQ(200U, MessageRingBuff_AvailableSizeForWrite(&mRing));
    EXPECT_EQ(0, MessageRingBuff_Write(&mRing, 199, Bytes(199).data()));
    EXPECT_EQ(0U, MessageRingBuff_AvailableSizeForWrite(&mRing));
}

TEST_F(MessageRingBuffTest, MessageLongerThanItsLengthByteIsRefused)
{
    // With room for it, a 499-byte message would be read back as 243 bytes.
    EXPECT_EQ(-1, MessageRingBuff_Write(&mRing, 499, Bytes(499).data()));
    EXPECT_EQ(-1, MessageRingBuff_Write(&mRing, 256, Bytes(256).data()));
    EXPECT_EQ(0U, MessageRingBuff_NextMessageSize(&mRing));
    EXPECT_EQ(0, MessageRingBuff_Write(&mRing, 255, Bytes(255).data()));
}

TEST_F(MessageRingBuffTest, EmptyMessageStoresNothingAndHidesNothing)
{
    EXPECT_EQ(0, MessageRingBuff_Write(&mRing, 0, nullptr));
    ASSERT_EQ(0, MessageRingBuff_Write(&mRing, 3, Bytes(3).data()));
    EXPECT_EQ(3U, MessageRingBuff_NextMessageSize(&mRing));
}

TEST_F(MessageRingBuffTest, ReadTakesWholeMessagesInOrderAndZeroesTheirSlots)
{
    // Start near the end so that the second message wraps.
    LeaveRoom(511 - 500);
    std::vector<unsigned char> out(255);
    unsigned length = 0;
    for (int i = 0; i < 2; ++i)
        MessageRingBuff_Read(&mRing, &length, out.data());
    ASSERT_EQ(0U, MessageRingBuff_NextMessageSize(&mRing));
    ASSERT_EQ(0, MessageRingBuff_Write(&mRing, 5, Bytes(5, 0x10).data()));
    ASSERT_EQ(0, MessageRingBuff_Write(&mRing, 20, Bytes(20, 0x20).data()));
    MessageRingBuff_Read(&mRing, &length, out.data());
    EXPECT_EQ(5U, length);
    EXPECT_EQ(Bytes(5, 0x10), std::vector<unsigned char>(out.begin(), out.begin() + 5));
    EXPECT_EQ(20U, MessageRingBuff_NextMessageSize(&mRing));
    MessageRingBuff_Read(&mRing, &length, out.data());
    EXPECT_EQ(20U, length);
    EXPECT_EQ(Bytes(20, 0x20), std::vector<unsigned char>(out.begin(), out.begin() + 20));
    MessageRingBuff_Read(&mRing, &length, out.data());
    EXPECT_EQ(0U, length);
    EXPECT_EQ(0U, MessageRingBuff_NextMessageSize(&mRing));
    for (unsigned char slot : mStorage)
        EXPECT_EQ(0, slot);
}

namespace {

// What a ring looked like at each barrier it passed: the interrupt on the other side may run at
// any point, and must never see an index that publishes data not stored yet, or room that is still read.
class BarrierRecorder
{
public:
    using Snapshot = std::function<std::vector<unsigned>()>;
    explicit BarrierRecorder(Snapshot inSnapshot)
    {
        sSnapshot = std::move(inSnapshot);
        sSeen.clear();
        UC::Board::Kernel::SetBarrierListener(&Record);
    }
    ~BarrierRecorder()
    {
        UC::Board::Kernel::SetBarrierListener(nullptr);
        sSnapshot = nullptr;
    }
    const std::vector<std::vector<unsigned>>& Seen() const { return sSeen; }

private:
    static void Record() { sSeen.push_back(sSnapshot()); }
    static Snapshot sSnapshot;
    static std::vector<std::vector<unsigned>> sSeen;
};

BarrierRecorder::Snapshot BarrierRecorder::sSnapshot;
std::vector<std::vector<unsigned>> BarrierRecorder::sSeen;

}  // namespace

TEST(RingBarrierTest, ByteRingStoresBeforePublishingAndReadsBetweenItsBarriers)
{
    unsigned char storage[16];
    unsigned char out[4] = {0, 0, 0, 0};
    LargeRingBuff ring;
    InitRingBuff(&ring, sizeof(storage), storage);
    const std::vector<unsigned char> bytes = Bytes(3, 0x41);
    {
        // {write index, read index, last byte stored, last byte taken}
        BarrierRecorder recorder([&] { return std::vector<unsigned>{ring.Write_ptr, ring.Read_ptr, storage[2], out[2]}; });
        ASSERT_EQ(3U, WriteRingBuff(&ring, 3, bytes.data()));
        ASSERT_EQ(0U, ReadRingBuff(&ring, 3, out));
        const std::vector<std::vector<unsigned>> expected = {
            {0, 0, 0x43, 0},     // written, not published yet
            {3, 0, 0x43, 0},     // the index read, no byte taken yet
            {3, 0, 0x43, 0x43},  // all taken, the room not given back yet
        };
        EXPECT_EQ(expected, recorder.Seen());
    }
}

TEST(RingBarrierTest, MessageRingStoresBeforeTheLengthAndClearsBeforeGivingRoomBack)
{
    unsigned char storage[16];
    unsigned char out[4] = {0, 0, 0, 0};
    MessageRingBuff ring;
    MessageRingBuff_Init(&ring, 0, sizeof(storage), storage);
    const std::vector<unsigned char> bytes = Bytes(3, 0x41);
    unsigned length = 0;
    {
        // {length byte, last byte stored, message index, last byte taken}
        BarrierRecorder recorder([&] { return std::vector<unsigned>{storage[0], storage[3], ring.mMsg, out[2]}; });
        ASSERT_EQ(0, MessageRingBuff_Write(&ring, 3, bytes.data()));
        MessageRingBuff_Read(&ring, &length, out);
        const std::vector<std::vector<unsigned>> expected = {
            {0, 0x43, 0, 0},     // the bytes stored, the length not yet
            {3, 0x43, 0, 0},     // the length read, no byte taken yet
            {0, 0, 0, 0x43},     // taken and cleared, the room not given back yet
        };
        EXPECT_EQ(expected, recorder.Seen());
    }
    EXPECT_EQ(3U, length);
}
