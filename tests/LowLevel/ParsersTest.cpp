// The four link parsers fed the links' byte sequences: messages split across reads, garbage between
// frames, limits of the buffers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "HighLevel/CGlobalSettings.h"
#include "LowLevel/CDSPParser.h"
#include "LowLevel/CMIDIParser.h"
#include "LowLevel/KbdCardParser.h"
#include "LowLevel/UIHWParser.h"
#include "tests/Support/AreaParsing.h"
#include "tests/Support/RuntimeReset.h"

using namespace UC;

namespace {

// What a parser gave for one byte, as text: "." need more, "x" refused, "w:XXXXXXXX" a word,
// "s:<count>" a system-exclusive message, "d:<length>:<bytes>" a DSP message, "k:..." a card message.
std::vector<std::string> FeedMidi(CMIDIParser& ioParser, const std::vector<uint8_t>& inBytes,
                                  std::vector<std::vector<uint8_t>>* outSysex = nullptr)
{
    // The parser keeps its state between calls, so one stream can be fed in pieces. A byte that
    // only asks for more leaves no entry: an empty result means that nothing was completed and
    // nothing was refused.
    std::vector<std::string> results;
    for (uint8_t byte : inBytes) {
        uint32_t word = 0;
        uint32_t length = 0;
        uint8_t sysex[CMIDIParser::kBufferSize];
        const int result = ioParser.Parse(byte, &word, &length, sysex);
        char text[32];
        if (result == CMIDIParser::kShortMessage) {
            std::snprintf(text, sizeof(text), "w:%08X", word);
            results.push_back(text);
        } else if (result == CMIDIParser::kSysexMessage) {
            results.push_back("s:" + std::to_string(length));
            if (outSysex)
                outSysex->push_back(std::vector<uint8_t>(sysex, sysex + length));
        } else if (result != CMIDIParser::kNeedMore) {
            results.push_back("x");
        }
    }
    return results;
}

// Six header bytes, the payload and the closing F7 make inPayload + 7 bytes, so a payload of 4
// gives 11. The maker and device bytes can be varied to build messages the parser has to drop.
std::vector<uint8_t> Sysex(uint8_t inDevice, int inPayload, uint8_t inMaker = 0x3A)
{
    std::vector<uint8_t> bytes = {0xF0, 0x00, inMaker, 0x7E, 0x01, inDevice};
    // Bit 7 is masked off so that no payload byte looks like a status byte; past 127 the values
    // start again at 0, which the payload of 400 needs.
    for (int i = 0; i < inPayload; ++i)
        bytes.push_back(static_cast<uint8_t>(i & 0x7F));
    bytes.push_back(0xF7);
    return bytes;
}

// Global system parameter 1 is set to 1, the device number that Sysex(1, ...) carries, after the
// reset so that the setting stands. googletest builds a new fixture for each test, so mParser
// keeps its state within one test but not between two.
class MidiParserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntimeGlobals();
        CGlobalSettings::SetSystemParameter(kSystemKindGlobal, 1, 1);
    }
    CMIDIParser mParser;
};

}  // namespace

TEST_F(MidiParserTest, ChannelAndRealTimeMessages)
{
    // A word holds the status in its top byte, then the data bytes, with zeros for those not used:
    // C5 07 gives C5070000. A note-on of velocity 0 comes out as a note-off, 90 3C 00 as 803C0000.
    // There is no running status, so the 3C 00 after a finished message is refused twice. F8
    // inside a note-on is delivered first and the note-on still completes. F9, FD and FE are
    // refused, while FA and FF pass.
    const struct
    {
        std::vector<uint8_t> bytes;
        std::vector<std::string> results;
    } cases[] = {
        {{0x90, 0x3C, 0x00}, {"w:803C0000"}},
        {{0x90, 0x3C, 0x40, 0x3C, 0x00}, {"w:903C4000", "x", "x"}},
        {{0x90, 0xF8, 0x3C, 0x40}, {"w:F8000000", "w:903C4000"}},
        {{0xC5, 0x07}, {"w:C5070000"}},
        {{0xB1, 0x07, 0x64}, {"w:B1076400"}},
        {{0xF6}, {"w:F6000000"}},
        {{0xF9, 0xFD, 0xFE, 0xFA, 0xFF}, {"x", "x", "x", "w:FA000000", "w:FF000000"}},
        {{0xF2, 0x01, 0x02}, {"w:F2010200"}},
        {{0x05}, {"x"}},
    };
    for (const auto& c : cases) {
        CMIDIParser parser;
        EXPECT_EQ(c.results, FeedMidi(parser, c.bytes));
    }
}

// The first message has another maker byte and the second another device byte. Both vanish without
// even an "x", so the third is the only entry.
TEST_F(MidiParserTest, SysexForThisInstrumentIsReturnedWholeOthersAreDropped)
{
    std::vector<uint8_t> stream;
    for (const auto& message : {Sysex(1, 3, 0x3B), Sysex(2, 3), Sysex(1, 4)})
        stream.insert(stream.end(), message.begin(), message.end());
    std::vector<std::vector<uint8_t>> got;
    EXPECT_EQ((std::vector<std::string>{"s:11"}), FeedMidi(mParser, stream, &got));
    ASSERT_EQ(1u, got.size());
    EXPECT_EQ(Sysex(1, 4), got[0]);
}

TEST_F(MidiParserTest, SysexSplitAcrossReadsWithRealTimeInside)
{
    std::vector<uint8_t> message = Sysex(1, 20);
    // Index 10 lies in the second part, after the cut at 7. The F8 comes out as a word of its own
    // before the message ends and is not stored in it: 28 bytes go in, and the message counts 27.
    message.insert(message.begin() + 10, 0xF8);
    const std::vector<uint8_t> first(message.begin(), message.begin() + 7);
    const std::vector<uint8_t> second(message.begin() + 7, message.end());
    std::vector<std::vector<uint8_t>> got;
    EXPECT_TRUE(FeedMidi(mParser, first, &got).empty());
    EXPECT_EQ((std::vector<std::string>{"w:F8000000", "s:27"}), FeedMidi(mParser, second, &got));
    EXPECT_EQ(Sysex(1, 20), got.at(0));
}

// F0 to F7 in 128 bytes fit; one byte more is ordinary traffic dropped whole at its F7.
TEST_F(MidiParserTest, SysexLongerThanTheBufferIsDroppedAndTheNextOneComesThrough)
{
    std::vector<std::vector<uint8_t>> got;
    // A payload of 121 plus 7 bytes of frame reaches the limit exactly; 122 makes 129 and 400
    // makes 407, where bytes go on long after the buffer is full. Neither may give an entry, not
    // even an "x".
    EXPECT_EQ((std::vector<std::string>{"s:128"}), FeedMidi(mParser, Sysex(1, 121), &got));
    EXPECT_EQ(Sysex(1, 121), got.at(0));
    EXPECT_TRUE(FeedMidi(mParser, Sysex(1, 122)).empty());
    EXPECT_TRUE(FeedMidi(mParser, Sysex(1, 400)).empty());
    EXPECT_EQ((std::vector<std::string>{"s:10"}), FeedMidi(mParser, Sysex(1, 3)));
    EXPECT_EQ((std::vector<std::string>{"w:903C4000"}), FeedMidi(mParser, {0x90, 0x3C, 0x40}));
}

// 0xF4 or 0xF5 inside a message restarts the buffer: what follows up to F7 is not delivered as a
// message for this instrument, even when it looks like a header, and the next message comes through.
TEST_F(MidiParserTest, UndefinedStatusInsideSysexDropsTheMessage)
{
    for (uint8_t status : {0xF4, 0xF5}) {
        std::vector<uint8_t> cut = Sysex(1, 6);
        cut.insert(cut.begin() + 8, status);
        EXPECT_TRUE(FeedMidi(mParser, cut).empty()) << int(status);
        std::vector<uint8_t> early = Sysex(1, 6);
        // Placed right after F0, the status byte leaves 00 3A 7E 01 01 behind it, a full header
        // without its F0. That must not be taken for the start of a message.
        early.insert(early.begin() + 1, status);
        EXPECT_TRUE(FeedMidi(mParser, early).empty()) << int(status);
        EXPECT_EQ((std::vector<std::string>{"s:9"}), FeedMidi(mParser, Sysex(1, 2)));
    }
}

// mParser exists before the setting is changed to 5, so a device number read once in its
// constructor would fail here: the parser now drops device 1 and accepts device 5.
TEST_F(MidiParserTest, DeviceIdComesFromTheGlobalSettings)
{
    CGlobalSettings::SetSystemParameter(kSystemKindGlobal, 1, 5);
    EXPECT_TRUE(FeedMidi(mParser, Sysex(1, 2)).empty());
    EXPECT_EQ((std::vector<std::string>{"s:9"}), FeedMidi(mParser, Sysex(5, 2)));
}

// A frame is A5 and three more bytes. 00 and 33 stand outside a frame and give -1, the first three
// bytes of a frame give 0 and the fourth gives 1. In A5100FFF the second byte is the id, 0x10 =
// 16, and 0xFFF is the value 4095. The last two bytes open a frame that is completed at the end.
TEST(PanelParserTest, BytesOutsideFramesAreRefusedAndWordsDecode)
{
    UIHWParser parser;
    const std::vector<uint8_t> bytes = {0x00, 0xA5, 0x10, 0x0F, 0xFF, 0x33, 0xA5, 0x45};
    std::vector<int> results;
    std::vector<uint32_t> words;
    for (uint8_t byte : bytes) {
        uint32_t word = 0;
        results.push_back(parser.Parse(byte, &word));
        if (results.back() == UIHWParser::kControlWord)
            words.push_back(word);
    }
    EXPECT_EQ((std::vector<int>{-1, 0, 0, 0, 1, -1, 0, 0}), results);
    ASSERT_EQ(1u, words.size());
    EXPECT_EQ(0xA5100FFFu, words[0]);
    EXPECT_EQ(16, GetControlId(words[0]));
    EXPECT_EQ(4095, GetControlValue(words[0]));
    // The rest of the second frame arrives with the next read.
    uint32_t word = 0;
    EXPECT_EQ(0, parser.Parse(0x0E, &word));
    EXPECT_EQ(1, parser.Parse(0x00, &word));
    EXPECT_EQ(0xA5450E00u, word);
}

// GetControlValue and DecodeControlWord differ on the same word. For id 5 the first gives 0xABC
// and the second only its upper part, 0x0A. For encoder id 64 the first gives the raw 15, which
// the second turns into a signed step, 15 - 16 = -1, while 7 stays 7. Id 32 is analog too, yet its
// value is the third byte alone, 3 and not 0x300.
TEST(PanelParserTest, DecodingByIdRange)
{
    const struct
    {
        uint32_t word;
        int value;
        int kind;
        DecodedControlWord decoded;
    } cases[] = {
        {0xA5050ABCu, 0xABC, kControlKindAnalog, {kControlKindAnalog, 0x0A, 5}},
        {0xA5400F00u, 15, kControlKindEncoder, {kControlKindEncoder, -1, 64}},
        {0xA5400700u, 7, kControlKindEncoder, {kControlKindEncoder, 7, 64}},
        {0xA58C0100u, 1, kControlKindSwitch, {kControlKindSwitch, 1, 140}},
        {0xA5200300u, 3, kControlKindAnalog, {kControlKindAnalog, 3, 32}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value, GetControlValue(c.word)) << std::hex << c.word;
        EXPECT_EQ(c.kind, GetControlKind(c.word)) << std::hex << c.word;
        const DecodedControlWord decoded = DecodeControlWord(c.word);
        EXPECT_EQ(c.decoded.kind, decoded.kind) << std::hex << c.word;
        EXPECT_EQ(c.decoded.value, decoded.value) << std::hex << c.word;
        EXPECT_EQ(c.decoded.id, decoded.id) << std::hex << c.word;
    }
}

namespace {

std::vector<std::string> FeedDsp(CDSPParser& ioParser, const std::vector<uint8_t>& inBytes)
{
    std::vector<std::string> results;
    // The parser prints a line on a framing error, so stdout is captured and the text thrown away.
    // googletest allows one stdout capture at a time: a caller must not hold its own while calling
    // this.
    testing::internal::CaptureStdout();
    for (uint8_t byte : inBytes) {
        uint8_t message[kDspMessageRecordSize];
        int length = 0;
        const int result = ioParser.Parse(byte, &length, message);
        if (result == CDSPParser::kFramingError) {
            results.push_back("x");
        } else if (result == CDSPParser::kMessage) {
            std::string text = "d:" + std::to_string(length) + ":";
            // A long message of length 4 also reports 4, so the top bit of the first byte tells
            // the two kinds apart. A short one is 4 bytes in all; a long one is 4 header bytes
            // plus the length, so length 6 prints 10 bytes.
            const int total = length == 4 && (message[0] & 0x80) == 0 ? 4 : 4 + length;
            for (int i = 0; i < total; ++i) {
                char hex[4];
                std::snprintf(hex, sizeof(hex), "%02X", message[i]);
                text += hex;
            }
            results.push_back(text);
        }
    }
    testing::internal::GetCapturedStdout();
    return results;
}

// The length in the third header byte counts the body alone, neither the header nor the filler.
// The caller chooses the filler count, so a stream can also hold more filler than the parser
// expects.
std::vector<uint8_t> LongDsp(uint8_t inLength, int inFiller)
{
    std::vector<uint8_t> bytes = {0xB6, 0x00, inLength, 0x00};
    for (int i = 0; i < inLength; ++i)
        bytes.push_back(static_cast<uint8_t>(0x10 + i));
    bytes.insert(bytes.end(), static_cast<size_t>(inFiller), 0xEE);
    return bytes;
}

}  // namespace

TEST(DspParserTest, ShortLongIdleAndFiller)
{
    CDSPParser parser;
    EXPECT_EQ((std::vector<std::string>{"d:4:34010203"}), FeedDsp(parser, {0x7F, 0x34, 0x01, 0x02, 0x03}));
    std::vector<uint8_t> stream = LongDsp(6, 2);
    stream.insert(stream.end(), {0x7F, 0x34, 0x01, 0x02, 0x03});
    EXPECT_EQ((std::vector<std::string>{"d:6:B6000600101112131415", "d:4:34010203"}), FeedDsp(parser, stream));
    // The filler count is (4 + L) mod 4 itself: 5 -> 1, 6 -> 2, 7 -> 3, 8 -> 0.
    for (const auto& c : {std::pair<uint8_t, int>{5, 1}, {6, 2}, {7, 3}, {8, 0}}) {
        CDSPParser fresh;
        std::vector<uint8_t> bytes = LongDsp(c.first, c.second);
        // No idle byte stands between the filler and this short message, so a filler count wrong
        // by one would shift its four bytes and change the text.
        bytes.insert(bytes.end(), {0x34, 0x09, 0x08, 0x07});
        const std::vector<std::string> results = FeedDsp(fresh, bytes);
        ASSERT_EQ(2u, results.size()) << int(c.first);
        EXPECT_EQ("d:" + std::to_string(c.first) + ":", results[0].substr(0, 4)) << int(c.first);
        EXPECT_EQ("d:4:34090807", results[1]) << int(c.first);
    }
}

TEST(DspParserTest, LongMessageSplitAcrossReads)
{
    CDSPParser parser;
    const std::vector<uint8_t> bytes = LongDsp(6, 2);
    // The cut falls after the four header bytes and the first body byte, so the parser must carry
    // its position and the stored bytes into the second call.
    EXPECT_TRUE(FeedDsp(parser, std::vector<uint8_t>(bytes.begin(), bytes.begin() + 5)).empty());
    EXPECT_EQ((std::vector<std::string>{"d:6:B6000600101112131415"}),
              FeedDsp(parser, std::vector<uint8_t>(bytes.begin() + 5, bytes.end())));
}

TEST(DspParserTest, FramingErrorsResynchronise)
{
    CDSPParser parser;
    // A long header with L = 0 makes the next byte a framing error.
    EXPECT_EQ((std::vector<std::string>{"x", "d:4:34010203"}), FeedDsp(parser, {0xB6, 0x00, 0x00, 0x00, 0x55, 0x34, 0x01, 0x02, 0x03}));
    // A length beyond the 124-byte record: the frame is dropped whole, the next one comes through.
    std::vector<uint8_t> bytes = LongDsp(200, 0);
    // The 204 bytes of the refused frame give a single "x": the parser has to pass over them all
    // to find the 34 that starts the next message.
    bytes.insert(bytes.end(), {0x34, 0x05, 0x06, 0x07});
    EXPECT_EQ((std::vector<std::string>{"x", "d:4:34050607"}), FeedDsp(parser, bytes));
    CDSPParser full;
    const std::vector<std::string> largest = FeedDsp(full, LongDsp(124, 0));
    ASSERT_EQ(1u, largest.size());
    EXPECT_EQ("d:124:B6007C00", largest[0].substr(0, 14));
}

TEST(DspParserTest, FramingErrorLineIsPrinted)
{
    CDSPParser parser;
    uint8_t message[kDspMessageRecordSize];
    int length = 0;
    // The header is fed before the capture starts, so the captured text holds just the line for
    // the fifth byte; the four bytes already taken show up as mCurrentIndex=04.
    for (uint8_t byte : {0xB6, 0x00, 0x00, 0x00})
        parser.Parse(byte, &length, message);
    testing::internal::CaptureStdout();
    EXPECT_EQ(CDSPParser::kFramingError, parser.Parse(0x55, &length, message));
    EXPECT_EQ("DSPParser returned CDSPParser_ERROR status, inByte=55, mCurrentIndex=04\n",
              testing::internal::GetCapturedStdout());
}

// The low digit of a header is the number of bytes to follow. 20 announces none, so the 23 after
// it is read as a new header and takes 90 3C 64; 12 takes 04 05. The key message comes as a word
// padded with 00, the other as body bytes.
TEST(KeyboardParserTest, EmptyHeadersOpenNothingAndMessagesComplete)
{
    KbdCardParser parser;
    const std::vector<uint8_t> bytes = {0x20, 0x23, 0x90, 0x3C, 0x64, 0x12, 0x04, 0x05};
    std::vector<std::string> results;
    for (uint8_t byte : bytes) {
        int length = 0;
        uint32_t word = 0;
        uint8_t body[kKbdCardMaxBody] = {};
        bool isKey = false;
        if (parser.Parse(byte, &length, &word, body, &isKey) != KbdCardParser::kMessage)
            continue;
        char text[40];
        if (isKey)
            std::snprintf(text, sizeof(text), "key %d %08X", length, word);
        else
            std::snprintf(text, sizeof(text), "body %d %02X%02X", length, body[0], body[1]);
        results.push_back(text);
    }
    EXPECT_EQ((std::vector<std::string>{"key 3 903C6400", "body 2 0405"}), results);
}

// The IO cycle takes whole messages at once where an area holds one and parses the rest byte by byte:
// for streams of every kind of message, cut into two areas at every place, it gives the same messages
// as parsing byte by byte.
struct AreaParsingCase
{
    const char* name;
    // Takes the stream, the place where it is cut into two areas, and whether whole messages may
    // be taken at once.
    TestSupport::ParsedMessages (*parse)(const std::vector<uint8_t>&, size_t, bool);
    std::vector<uint8_t> bytes;
};

TEST_F(MidiParserTest, WholeMessagesTakenAtOnceGiveWhatByteParsingGives)
{
    std::vector<uint8_t> sysexWithChannelStatus = Sysex(1, 3);
    sysexWithChannelStatus.insert(sysexWithChannelStatus.begin() + 7, {0x90, 0x3C, 0x40});
    std::vector<uint8_t> sysexWithRestart = Sysex(1, 3);
    sysexWithRestart.insert(sysexWithRestart.begin() + 7, {0xF4, 0x91, 0x3C, 0x40});
    const std::vector<AreaParsingCase> cases = {
        {"note-ons, velocity 0, program change, pitch bend", TestSupport::ParseMidiAreas,
         {0x90, 0x3C, 0x40, 0x90, 0x3C, 0x00, 0xC5, 0x10, 0xE2, 0x00, 0x40, 0xD3, 0x7F, 0xB0, 0x40, 0x7F}},
        {"real time inside a message, a status cutting one, no running status", TestSupport::ParseMidiAreas,
         {0x90, 0x3C, 0xF8, 0x40, 0x90, 0x3C, 0x80, 0x3C, 0x00, 0x3D, 0x41, 0xFE, 0xF9, 0x90, 0x91, 0x3C, 0x40}},
        {"system messages between channel messages", TestSupport::ParseMidiAreas,
         {0xF1, 0x10, 0x90, 0x3C, 0x40, 0xF2, 0x01, 0x02, 0xF6, 0xC0, 0x05, 0xF3, 0x03, 0xF7, 0x80, 0x3C, 0x40}},
        {"system-exclusive messages with channel messages inside and around", TestSupport::ParseMidiAreas,
         [&] {
             std::vector<uint8_t> bytes = {0x90, 0x3C, 0x40};
             bytes.insert(bytes.end(), sysexWithChannelStatus.begin(), sysexWithChannelStatus.end());
             bytes.insert(bytes.end(), sysexWithRestart.begin(), sysexWithRestart.end());
             const std::vector<uint8_t> whole = Sysex(1, 4);
             bytes.insert(bytes.end(), whole.begin(), whole.end());
             bytes.insert(bytes.end(), {0xC1, 0x02});
             return bytes;
         }()},
        {"DSP short messages, idle bytes, a long message and its filler", TestSupport::ParseDspAreas,
         [] {
             std::vector<uint8_t> bytes = {0x03, 0x01, 0x10, 0x7F, 0x7F, 0x7F, 0x12, 0x7F, 0x7F, 0x00};
             // For a length of 5 the parser counts one filler byte, but three are given; the other
             // two reach it as ordinary input, and both ways of parsing must treat them alike.
             const std::vector<uint8_t> longMessage = LongDsp(5, 3);
             bytes.insert(bytes.end(), longMessage.begin(), longMessage.end());
             bytes.insert(bytes.end(), {0x03, 0x04, 0x05, 0x06, 0x7F, 0x08, 0x09, 0x0A, 0x0B});
             return bytes;
         }()},
        {"DSP frames refused: a long length past the record, a long message of length 0", TestSupport::ParseDspAreas,
         [] {
             // 0x7D is 125, one past the largest length, and (4 + 125) mod 4 = 1 adds the one
             // filler byte. After the later header of length 0 the 04 is refused, and 01 02 03 04
             // is a message again.
             std::vector<uint8_t> bytes = {0xB6, 0x00, 0x7D, 0x00};
             bytes.insert(bytes.end(), 0x7D + 1, 0x05);
             bytes.insert(bytes.end(), {0x03, 0x01, 0x02, 0x03, 0xB6, 0x00, 0x00, 0x00, 0x04, 0x01, 0x02, 0x03, 0x04});
             return bytes;
         }()},
        {"keyboard card: key messages, short and long bodies, empty headers", TestSupport::ParseKbdCardAreas,
         {0x23, 0x90, 0x3C, 0x40, 0x20, 0x22, 0x90, 0x3C, 0x25, 0x80, 0x3C, 0x00, 0x01, 0x02, 0x13, 0x04, 0x05,
          0x06, 0x21, 0x7F, 0x23, 0x23, 0x23, 0x23, 0x2F, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {"panel: words, bytes outside frames, a start byte inside a frame", TestSupport::ParsePanelAreas,
         {0xA5, 0x05, 0x0A, 0xBC, 0x00, 0x11, 0xA5, 0xA5, 0x40, 0x01, 0xA5, 0x80, 0x01, 0x00, 0xA5, 0x05}},
    };
    for (const AreaParsingCase& testCase : cases) {
        testing::internal::CaptureStdout();  // the DSP parser's framing-error lines
        const TestSupport::ParsedMessages byBytes = testCase.parse(testCase.bytes, testCase.bytes.size(), false);
        std::vector<TestSupport::ParsedMessages> taken;
        // Both ends are included: a cut at 0 or at the full size leaves one area empty. Results
        // are collected first and compared after the capture ends, because googletest reports
        // failures on stdout and the capture would swallow them.
        for (size_t split = 0; split <= testCase.bytes.size(); ++split)
            taken.push_back(testCase.parse(testCase.bytes, split, true));
        testing::internal::GetCapturedStdout();
        // Guards against a row that compares two nearly empty results and so proves nothing.
        EXPECT_GT(byBytes.size(), 2u) << testCase.name;
        for (size_t split = 0; split < taken.size(); ++split)
            EXPECT_EQ(byBytes, taken[split]) << testCase.name << ", areas cut at " << split;
    }
}
