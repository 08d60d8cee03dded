// The USB-link and keyboard parsers and the multiplexer of the I/O driver, byte by byte.
#include <gtest/gtest.h>

#include <vector>

#include "Drivers/IODriver/IODKbdParser.h"
#include "Drivers/IODriver/IODMuxKbdUcToUart.h"
#include "Drivers/IODriver/IODUcParser.h"
#include "Drivers/IODriver/IODriverGlobals.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Feeds bytes one at a time to the two parsers and compares what they return and which messages
// come out, then checks how the multiplexer merges both sources into one byte stream. Messages
// travel with a leading count byte, which the helpers here strip or add. Parser state lives in the
// object passed in, so a message can continue over several calls, while the multiplexer is a
// global that is set up again before each test.
struct Parsed
{
    std::vector<int> results;
    std::vector<Bytes> messages;  // without the length byte
};

// Keeps one result per input byte, so a test can point at the exact byte that was refused. The
// parser is not reset here: what one call leaves unfinished, the next one continues.
Parsed FeedUc(IODUcParser& ioParser, const Bytes& inBytes)
{
    Parsed parsed;
    uint8_t message[IOD_UC_MESSAGE_BUFFER];
    for (uint8_t byte : inBytes) {
        const int result = IODUcParser_ProcessByte(&ioParser, byte, message);
        parsed.results.push_back(result);
        // Byte 0 holds the length, so the message runs from byte 1 for that many bytes; for {3,
        // 0x90, 0x3C, 0x40} the three after the 3 are kept.
        if (result == 1)
            parsed.messages.emplace_back(message + 1, message + 1 + message[0]);
    }
    return parsed;
}

// The result is two bytes longer than the argument. The mask keeps data below 0x80, so none of it
// can be taken for a status byte.
Bytes Sysex(size_t inDataBytes)
{
    Bytes bytes{0xF0};
    for (size_t i = 0; i < inDataBytes; ++i)
        bytes.push_back(uint8_t(i & 0x7F));
    bytes.push_back(0xF7);
    return bytes;
}

}  // namespace

TEST(IODUcParserTest, ParsesTheLinkStream)
{
    struct Case
    {
        const char* what;
        Bytes input;
        // 0 means the byte was taken or quietly dropped, 1 that it completed a message, and -1
        // that it was refused.
        std::vector<int> results;
        std::vector<Bytes> messages;
    };
    // Two cases are easy to confuse. A clock byte (0xF8) inside a message returns 0 and the
    // message goes on without it, but a status such as 0x90 inside system exclusive gives -1, and
    // its own data bytes are then refused too. Outside system exclusive a new status starts a new
    // message instead.
    const Case cases[] = {
        {"note-on velocity 0 is a note-off", {0x90, 0x3C, 0x00}, {0, 0, 1}, {{0x80, 0x3C, 0x00}}},
        {"no running status", {0x90, 0x3C, 0x40, 0x3E, 0x40}, {0, 0, 1, -1, -1}, {{0x90, 0x3C, 0x40}}},
        {"clock inside system exclusive is dropped", {0xF0, 0x01, 0xF8, 0x02, 0xF7}, {0, 0, 0, 0, 1},
         {{0xF0, 0x01, 0x02, 0xF7}}},
        {"status aborts system exclusive", {0xF0, 0x01, 0x90, 0x3C, 0x40}, {0, 0, -1, -1, -1}, {}},
        {"program change", {0xC5, 0x07}, {0, 1}, {{0xC5, 0x07}}},
        {"channel pressure", {0xD2, 0x40}, {0, 1}, {{0xD2, 0x40}}},
        {"tune request alone", {0xF6}, {1}, {{0xF6}}},
        {"song position and select", {0xF2, 0x01, 0x02, 0xF3, 0x05}, {0, 0, 1, 0, 1}, {{0xF2, 0x01, 0x02}, {0xF3, 0x05}}},
        {"real-time bytes", {0xF8, 0xFA, 0xFB, 0xFC, 0xFF, 0xF9, 0xFD, 0xFE}, {0, 0, 0, 0, 0, -1, -1, -1}, {}},
        {"clock inside a channel message", {0xB0, 0x07, 0xF8, 0x64}, {0, 0, 0, 1}, {{0xB0, 0x07, 0x64}}},
        {"a new status drops the unfinished message", {0x90, 0x3C, 0x80, 0x3D, 0x40}, {0, 0, 0, 0, 1},
         {{0x80, 0x3D, 0x40}}},
        {"lone data and end bytes", {0x40, 0xF7, 0x40}, {-1, 0, -1}, {}},
    };
    for (const Case& c : cases) {
        // A new parser for each case, as several inputs end with a message unfinished.
        IODUcParser parser;
        IODUcParser_Init(&parser);
        const Parsed parsed = FeedUc(parser, c.input);
        EXPECT_EQ(c.results, parsed.results) << c.what;
        EXPECT_EQ(c.messages, parsed.messages) << c.what;
    }
}

TEST(IODUcParserTest, SystemExclusiveIsBoundedByTheCallersBuffer)
{
    IODUcParser parser;
    IODUcParser_Init(&parser);
    // 128 bytes with F0 and F7: the longest message.
    Parsed parsed = FeedUc(parser, Sysex(126));
    // Must stop the test on failure, since the next line indexes the first message.
    ASSERT_EQ(1u, parsed.messages.size());
    EXPECT_EQ(128u, parsed.messages[0].size());
    // F0 and 127 data bytes fill the buffer: the F7 is refused and the message dropped.
    parsed = FeedUc(parser, Sysex(127));
    EXPECT_TRUE(parsed.messages.empty());
    EXPECT_EQ(-1, parsed.results.back());
    // The dropped message leaves nothing behind, so the next input starts clean.
    EXPECT_TRUE(IODUcParser_IsIdle(&parser));
    // One more data byte is refused where it would overflow; the rest is stray data.
    parsed = FeedUc(parser, Sysex(130));
    EXPECT_TRUE(parsed.messages.empty());
    // Index 0 is F0 and indices 1 to 127 are data, which makes 128 bytes; index 128 is the first
    // that does not fit.
    EXPECT_EQ(-1, parsed.results[128]);
    // The parser goes on with the next message.
    parsed = FeedUc(parser, {0x90, 0x3C, 0x40});
    EXPECT_EQ((std::vector<Bytes>{{0x90, 0x3C, 0x40}}), parsed.messages);
}

TEST(IODUcParserTest, MessageMayArriveInPieces)
{
    IODUcParser parser;
    IODUcParser_Init(&parser);
    EXPECT_TRUE(FeedUc(parser, {0xF0, 0x01}).messages.empty());
    // Between the two pieces the parser must know that it is inside a message.
    EXPECT_FALSE(IODUcParser_IsIdle(&parser));
    EXPECT_EQ((std::vector<Bytes>{{0xF0, 0x01, 0x02, 0xF7}}), FeedUc(parser, {0x02, 0xF7}).messages);
}

TEST(IODKbdParserTest, PicksMidiMessagesOutOfTheCardStream)
{
    struct Case
    {
        const char* what;
        // One inner list per driver call, to show that a message may be cut between calls.
        std::vector<Bytes> calls;
        std::vector<Bytes> messages;  // with the count byte
    };
    // The header byte holds the type in its high nibble and the count in its low one. 0x12 is type
    // 1 with two bytes, so AA and BB are skipped and 0x22 is read as the next header. 0x20 has no
    // data, so the byte after it is a header again. Delivered messages carry only the count: 0x23
    // becomes 3.
    const Case cases[] = {
        {"type 2", {{0x23, 0x93, 0x3C, 0x40}}, {{3, 0x93, 0x3C, 0x40}}},
        {"other types are skipped", {{0x12, 0xAA, 0xBB, 0x22, 0xD8, 0x40}}, {{2, 0xD8, 0x40}}},
        {"a count of 0 is a whole message", {{0x20, 0x23, 0x90, 0x3C, 0x64}}, {{3, 0x90, 0x3C, 0x64}}},
        {"split over two calls", {{0x23, 0x93}, {0x3C, 0x40}}, {{3, 0x93, 0x3C, 0x40}}},
        {"the longest message", {{0x2F, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
         {{15, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}}},
    };
    for (const Case& c : cases) {
        IODKbdParser parser;
        IODKbdParser_Init(&parser);
        // Declared outside the loop over the calls, so both halves of a split message use the same
        // buffer.
        uint8_t message[IOD_KBD_MESSAGE_BUFFER] = {0};
        std::vector<Bytes> got;
        for (const Bytes& call : c.calls)
            for (uint8_t byte : call)
                if (IODKbdParser_ProcessByte(&parser, byte, message) == 1)
                    got.emplace_back(message, message + 1 + message[0]);
        EXPECT_EQ(c.messages, got) << c.what;
    }
}

namespace {

class IODMuxTest : public ::testing::Test
{
protected:
    // The multiplexer is shared by all tests of this fixture; without this, bytes left by one
    // would come out in the next.
    void SetUp() override { IODriverGlobals_InitMessagePath(); }
    void PutUc(Bytes inMessage)
    {
        // Works on its own copy: {0xB0, 0x07, 0x64} is handed over as {3, 0xB0, 0x07, 0x64}.
        inMessage.insert(inMessage.begin(), uint8_t(inMessage.size()));
        ASSERT_EQ(0, IODMuxKbdUcToUart_PutUcMessage(&gMuxKbdUc, inMessage.data()));
    }
    void PutKbd(Bytes inMessage)
    {
        inMessage.insert(inMessage.begin(), uint8_t(inMessage.size()));
        ASSERT_EQ(0, IODMuxKbdUcToUart_PutKbdMessage(&gMuxKbdUc, inMessage.data()));
    }
    Bytes Take(size_t inCount)
    {
        Bytes bytes;
        for (size_t i = 0; i < inCount; ++i) {
            const int byte = IODMuxKbdUcToUart_GetByteToSend(&gMuxKbdUc);
            // A negative value means nothing is left to send, so the result can be shorter than
            // requested.
            if (byte < 0)
                break;
            bytes.push_back(uint8_t(byte));
        }
        return bytes;
    }
};

}  // namespace

TEST_F(IODMuxTest, KeyboardMessagesGoFirstAtEveryBoundary)
{
    EXPECT_FALSE(IODMuxKbdUcToUart_BytesAreAvailable(&gMuxKbdUc));
    EXPECT_EQ(-1, IODMuxKbdUcToUart_GetByteToSend(&gMuxKbdUc));
    PutUc({0xB0, 0x07, 0x64});
    PutKbd({0x91, 0x40, 0x50});
    // The keyboard message was put in second but leaves first; the fourth byte then starts the
    // USB-link message.
    EXPECT_EQ((Bytes{0x91, 0x40, 0x50, 0xB0}), Take(4));
    // The USB-link message is half sent: a keyboard message waits until it is finished.
    PutKbd({0x81, 0x40, 0x00});
    int numToSend, ucSize, kbdSize;
    IODMuxKbdUcToUart_GetDebugInfos(&gMuxKbdUc, &numToSend, &ucSize, &kbdSize);
    // 0x07 and 0x64 are still to go. They are counted here and not in ucSize, which is already 0.
    EXPECT_EQ(2, numToSend);
    EXPECT_EQ(0, ucSize);
    EXPECT_EQ(3, kbdSize);
    // Ten are requested and five arrive: the rest of the started message, then the waiting
    // keyboard message.
    EXPECT_EQ((Bytes{0x07, 0x64, 0x81, 0x40, 0x00}), Take(10));
    EXPECT_FALSE(IODMuxKbdUcToUart_BytesAreAvailable(&gMuxKbdUc));
}

TEST_F(IODMuxTest, FullRingRefusesTheMessageWhole)
{
    const Bytes sysex = Sysex(126);
    for (int i = 0; i < 3; ++i)
        PutUc(sysex);  // 3 x 129 of 511
    // Framed by hand because PutUc expects success, and this message has to be refused.
    Bytes framed = sysex;
    framed.insert(framed.begin(), uint8_t(framed.size()));
    // 387 bytes are taken and another 129 would make 516, over 511. Nothing of the message may be
    // stored, or the stream behind it would lose its framing.
    EXPECT_EQ(-1, IODMuxKbdUcToUart_PutUcMessage(&gMuxKbdUc, framed.data()));
    // One whole message leaves, which frees room for the refused one.
    EXPECT_EQ(sysex, Take(128));
    EXPECT_EQ(0, IODMuxKbdUcToUart_PutUcMessage(&gMuxKbdUc, framed.data()));
    // The keyboard message takes its count from the low nibble of byte 0.
    const uint8_t keyboard[] = {0x23, 0x98, 0x3C, 0x40};
    EXPECT_EQ(0, IODMuxKbdUcToUart_PutKbdMessage(&gMuxKbdUc, keyboard));
    // The first system exclusive message is finished, so this is a boundary, and the keyboard
    // message passes the ones still waiting.
    EXPECT_EQ((Bytes{0x98, 0x3C, 0x40}), Take(3));
}
