// The system-exclusive frame: packing and checksum, the builders' forms and limits, and the reader.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "SharedSources/SysexMessage.h"
#include "SharedSources/SysexReader.h"

using namespace UC;

namespace {

// Only the first length bytes belong to the message; the rest of the array is left out of
// comparisons.
std::vector<uint8_t> Bytes(const SysexMessage& inMessage)
{
    return std::vector<uint8_t>(inMessage.bytes, inMessage.bytes + inMessage.length);
}

// Puts the message straight into the reader, so the decoding is tested without any transport.
SysexReader ReaderOf(const SysexMessage& inMessage)
{
    SysexReader reader;
    reader.mData = inMessage;
    return reader;
}

std::vector<uint8_t> Payload(int inCount)
{
    std::vector<uint8_t> payload(static_cast<size_t>(inCount));
    for (int i = 0; i < inCount; ++i)
        payload[static_cast<size_t>(i)] = static_cast<uint8_t>(i * 37 + 201);
    return payload;
}

}  // namespace

TEST(SysexPacking, SevenBytesPackToEightWithLowBitsLast)
{
    const uint8_t raw[7] = {1, 2, 3, 4, 5, 6, 7};
    uint8_t packed[16];
    int room = 16;
    uint8_t checksum = 0;
    // room is the capacity on entry and the number of packed bytes on return. Each raw byte is
    // stored shifted right by one, and the eighth byte gathers the bits shifted out: 1, 3, 5 and 7
    // are odd, which gives 0x55. The checksum is the raw sum, 28 or 0x1C.
    ASSERT_EQ(0, PackSysexData(raw, 7, packed, &room, &checksum));
    EXPECT_EQ(8, room);
    EXPECT_EQ((std::vector<uint8_t>{0x00, 0x01, 0x01, 0x02, 0x02, 0x03, 0x03, 0x55}), std::vector<uint8_t>(packed, packed + 8));
    EXPECT_EQ(0x1C, checksum);
    const uint8_t eight[8] = {0};
    room = 16;
    ASSERT_EQ(0, PackSysexData(eight, 8, packed, &room, &checksum));
    EXPECT_EQ(16, room);
    // Eight raw bytes need two groups of eight, so 15 bytes of room are too few. The call fails
    // and leaves room as it was.
    room = 15;
    EXPECT_EQ(-1, PackSysexData(eight, 8, packed, &room, &checksum));
    EXPECT_EQ(15, room);
}

TEST(SysexPacking, EveryLengthRoundTripsThroughPackAndUnpack)
{
    for (int n = 0; n <= 128; ++n) {
        const std::vector<uint8_t> raw = Payload(n);
        uint8_t packed[160];
        int room = sizeof(packed);
        // This start value has bit 7 set and can be no valid checksum, so packing has to replace
        // it.
        uint8_t checksum = 0xEE;
        ASSERT_EQ(0, PackSysexData(raw.data(), n, packed, &room, &checksum)) << n;
        // A started group is filled up to eight bytes: n = 8 gives 8 * (14 / 7) = 16, and n = 0
        // gives 0.
        ASSERT_EQ(8 * ((n + 6) / 7), room) << n;
        for (int i = 0; i < room; ++i)
            ASSERT_LT(packed[i], 0x80) << n;
        std::vector<uint8_t> back(static_cast<size_t>(n) + 1, 0xAA);
        ASSERT_EQ(0, UnpackSysexData(packed, n, room, back.data(), checksum)) << n;
        back.resize(static_cast<size_t>(n));
        EXPECT_EQ(raw, back) << n;
        // A wrong checksum is expected to fail only when there is data to sum up.
        if (n > 0) {
            EXPECT_EQ(-3, UnpackSysexData(packed, n, room, back.data(), static_cast<uint8_t>((checksum + 1) & 0x7F))) << n;
        }
        // The packed size must match the raw count, and one group too many is refused. At n = 128
        // the size is 152, and 8 more just reach the end of the 160-byte buffer.
        EXPECT_EQ(-1, UnpackSysexData(packed, n, room + 8, back.data(), checksum)) << n;
    }
}

TEST(SysexBuilders, PackedMessageHasHeaderChecksumPayloadAndEnd)
{
    SysexMessage message;
    const uint8_t payload[3] = {0x81, 0x02, 0x7F};
    ASSERT_EQ(0, BuildSysexMessage(message, 41, payload, 3, 5, true));
    const std::vector<uint8_t> bytes = Bytes(message);
    // Ten bytes come before the payload, the three raw bytes fill one group of eight, and the end
    // byte makes 19. Byte 6 is skipped in the checks because it holds the running sequence number.
    ASSERT_EQ(19u, bytes.size());
    EXPECT_EQ((std::vector<uint8_t>{0xF0, 0x00, 0x3A, 0x7E, 0x01, 0x05}), std::vector<uint8_t>(bytes.begin(), bytes.begin() + 6));
    EXPECT_EQ(3, bytes[7]);
    EXPECT_EQ(41, bytes[8]);
    // Byte 9 sums the raw payload, not the packed one: 0x102 cut to seven bits is 0x02.
    EXPECT_EQ((0x81 + 0x02 + 0x7F) & 0x7F, bytes[9]);
    EXPECT_EQ(0xF7, bytes.back());
    uint8_t decoded[98];
    uint8_t length = 0;
    ASSERT_TRUE(ReaderOf(message).DecodeData(decoded, &length));
    EXPECT_EQ((std::vector<uint8_t>(payload, payload + 3)), std::vector<uint8_t>(decoded, decoded + length));
}

TEST(SysexBuilders, FormsAndLimits)
{
    SysexMessage message;
    const std::vector<uint8_t> payload = Payload(117);
    // {count, packed, result, length}
    const struct
    {
        int count;
        bool packed;
        int result;
        uint32_t length;
    } cases[] = {
        {0, true, 0, 11}, {98, true, 0, 123}, {99, true, -1, 0},
        {0, false, 0, 10}, {1, false, 0, 11}, {117, false, 0, 127}, {118, false, -1, 0},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> data = Payload(c.count);
        EXPECT_EQ(c.result, BuildSysexMessage(message, 10, data.data(), c.count, 0, c.packed)) << c.count;
        EXPECT_EQ(c.length, message.length) << c.count;
    }
    const uint8_t seven[7] = {0, 1, 2, 3, 1, 1, 0};
    ASSERT_EQ(0, BuildMidiRoutingSysexForUsb(message, seven, 0));
    EXPECT_EQ(17u, message.length);
    EXPECT_EQ(9, message.bytes[8]);
    EXPECT_EQ(0, std::memcmp(message.bytes + 9, seven, 7));
    // The second message goes right behind the first, at offset 17, with its own header and end
    // byte. It adds the ten bytes of an unpacked message without payload.
    ASSERT_EQ(0, AppendShortSysex(message, 42, 1, 0));
    EXPECT_EQ(27u, message.length);
    EXPECT_EQ((std::vector<uint8_t>{0xF0, 0x00, 0x3A, 0x7E, 0x01, 0x00}), std::vector<uint8_t>(message.bytes + 17, message.bytes + 23));
    EXPECT_EQ(0, message.bytes[24]);
    EXPECT_EQ(42, message.bytes[25]);
    EXPECT_EQ(0xF7, message.bytes[26]);
    // 119 + 10 = 129 bytes are too many. Unlike a failed build, a failed append keeps the length
    // and so the message already there.
    message.length = 119;
    EXPECT_EQ(-1, AppendShortSysex(message, 42, 1, 0));
    EXPECT_EQ(119u, message.length);
}

TEST(SysexBuilders, SequenceNumberMovesOnWithEveryBuilder)
{
    SysexMessage a;
    SysexMessage b;
    BuildSysexMessage(a, 40, nullptr, 0, 0, false);
    BuildSysexMessage(b, 40, nullptr, 0, 0, false);
    // All builds share one counter of seven bits, so 127 is followed by 0. The test compares two
    // neighbours because the start value depends on the messages built before.
    EXPECT_EQ((a.bytes[6] + 1) & 0x7F, b.bytes[6]);
}

TEST(SysexBuilders, BinaryChunkCarriesItsHeaderBeforeTheData)
{
    SysexMessage message;
    const uint8_t header[5] = {1, 0x44, 0x33, 0x22, 0x11};
    const std::vector<uint8_t> data = Payload(20);
    ASSERT_EQ(0, BuildBinaryChunkSysex(message, header, data.data(), 20, 3));
    EXPECT_EQ(31, message.bytes[8]);
    // The length byte counts the chunk header too: 5 + 20 = 25.
    EXPECT_EQ(25, message.bytes[7]);
    uint8_t outHeader[5];
    uint8_t outData[128];
    uint8_t outLength = 0;
    ASSERT_TRUE(ReaderOf(message).DecodeBinaryChunk(outHeader, outData, &outLength));
    EXPECT_EQ(0, std::memcmp(header, outHeader, 5));
    EXPECT_EQ(data, std::vector<uint8_t>(outData, outData + outLength));
    // 5 + 93 raw bytes are the most a packed message carries.
    const std::vector<uint8_t> most = Payload(94);
    EXPECT_EQ(0, BuildBinaryChunkSysex(message, header, most.data(), 93, 3));
    EXPECT_EQ(-1, BuildBinaryChunkSysex(message, header, most.data(), 94, 3));
}

TEST(SysexReaderTest, HeaderCheckNeedsLengthManufacturerAndTarget)
{
    SysexMessage good;
    BuildSysexMessage(good, 11, nullptr, 0, 0, true);
    EXPECT_TRUE(CheckSysexHeader(good));
    // Each copy spoils just one property of a valid message, so each rejection can be traced to
    // that check.
    SysexMessage shortMessage = good;
    shortMessage.length = 8;
    EXPECT_FALSE(CheckSysexHeader(shortMessage));
    SysexMessage otherMaker = good;
    otherMaker.bytes[2] = 0x3B;
    EXPECT_FALSE(CheckSysexHeader(otherMaker));
    SysexMessage otherTarget = good;
    otherTarget.bytes[4] = 2;
    EXPECT_FALSE(CheckSysexHeader(otherTarget));
}

TEST(SysexReaderTest, AnnouncedLengthBeyondThePackedPartFailsWithoutWriting)
{
    SysexMessage message;
    const std::vector<uint8_t> payload = Payload(7);
    BuildSysexMessage(message, 12, payload.data(), 7, 0, true);
    // Seven bytes fill one packed group, but eight would need two, so the announced length no
    // longer fits the message. The fill pattern in the output shows that nothing was written
    // before the refusal.
    message.bytes[7] = 8;
    uint8_t out[98];
    std::memset(out, 0x5A, sizeof(out));
    uint8_t length = 0;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(ReaderOf(message).DecodeData(out, &length));
    EXPECT_EQ("\tDecodeData: CRC FAILED ", testing::internal::GetCapturedStdout());
    for (uint8_t byte : out)
        ASSERT_EQ(0x5A, byte);
}

TEST(SysexReaderTest, ChecksumComparesTheLowSevenBitsOfTheSum)
{
    SysexMessage message;
    // 0xC0 + 0xC0 = 0x180: bit 7 and above of the sum vanish in the stored checksum.
    const uint8_t payload[2] = {0xC0, 0xC0};
    BuildSysexMessage(message, 12, payload, 2, 0, true);
    EXPECT_EQ(0x00, message.bytes[9]);
    uint8_t out[98];
    uint8_t length = 0;
    EXPECT_TRUE(ReaderOf(message).DecodeData(out, &length));
    // The payload is untouched, so the stored checksum alone makes the decoding fail.
    message.bytes[9] = 0x01;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(ReaderOf(message).DecodeData(out, &length));
    testing::internal::GetCapturedStdout();
}

TEST(SysexReaderTest, TooShortMessageIsReportedAndGivesNoCommand)
{
    SysexReader reader;
    // Four bytes end before the command at byte 8, so the reader prints its assertion text and
    // returns 0 instead of a leftover byte.
    reader.mData.length = 4;
    testing::internal::CaptureStdout();
    EXPECT_EQ(0, reader.GetCommand());
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStdout().find("ASSERT: mData.Size() >= sizeof(ReqSysexHeader)"));
}
