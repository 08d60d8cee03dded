// The keyboard event list's layout and the audio constants the conversions read.
#include "ZantrelLibAudioV2/Common/Kernel/KeyboardEventList.h"

#include <gtest/gtest.h>

#include <cstring>

#include "ZantrelLibAudioV2/Common/ParametersHelpers/ConversionCurves.h"

namespace UC {
namespace {

TEST(KeyboardEventListTest, TheEmptyListLinksEveryEventIntoTheFreeList)
{
    const KeyboardEventList list;
    EXPECT_EQ(list.FirstFree(), 0);
    EXPECT_TRUE(list.HoldsNoNotes());
    for (int i = 0; i < MAX_KBEVENT_MEMORY; ++i) {
        EXPECT_EQ(list.Index(i), i);
        // 127 ends the chain in both directions; real indexes stop at 31.
        EXPECT_EQ(list.Next(i), i == 31 ? 127 : i + 1);
        EXPECT_EQ(list.Previous(i), i == 0 ? 127 : i - 1);
    }
    // Bytes other than the links and indexes are zero.
    EXPECT_EQ(list.Bytes()[12], 0);
    // The first event starts at byte 12, and the note is byte 3 of an event.
    EXPECT_EQ(list.Bytes()[12 + 3], 0);
}

TEST(KeyboardEventListTest, AReceivedListIsReadFromItsBytes)
{
    uint8_t bytes[KeyboardEventList::kSize] = {};
    bytes[1] = 0x80 | 127;  // bit 7 is not part of the link
    bytes[2] = 127;
    EXPECT_TRUE(KeyboardEventList(bytes).HoldsNoNotes());
    bytes[1] = 4;
    bytes[2] = 4;
    bytes[3] = 1;
    // Events take 16 bytes each after a 12-byte header, so event 4 starts at byte 76.
    uint8_t* event = bytes + 12 + 4 * 16;
    event[0] = 0x04 | 0x08 | 0x02;
    event[3] = 60;
    // Two voices, 5 and 12, on processing unit 1 (stored as 2).
    const uint32_t voices = 2u << 28 | 2u << 24 | 12u << 6 | 5u;
    // Voice numbers take 6 bits each, the first in the lowest bits. Copying bytes avoids a 32-bit
    // write to an address that may be unaligned.
    std::memcpy(event + 8, &voices, 4);
    const KeyboardEventList list(bytes);
    EXPECT_FALSE(list.HoldsNoNotes());
    EXPECT_EQ(list.Note(4), 60);
    EXPECT_TRUE(list.IsActive(4));
    EXPECT_TRUE(list.IsTriggered(4));
    EXPECT_FALSE(list.IsArpeggio(4));
    EXPECT_EQ(list.State(4), 2);
    const uint32_t word = list.VoiceWord(4);
    EXPECT_EQ(KeyboardEventList::VoiceCount(word), 2);
    EXPECT_EQ(KeyboardEventList::ProcessingUnit(word), 1);
    EXPECT_EQ(KeyboardEventList::Voice(word, 0), 5);
    EXPECT_EQ(KeyboardEventList::Voice(word, 1), 12);
    // One past the last event gives the end marker, and an index below 0 gives an empty voice
    // word.
    EXPECT_EQ(list.Next(32), 127);
    EXPECT_EQ(list.VoiceWord(-1), 0u);
}

TEST(AudioConstantsTest, HoldTheSampleRateFigures)
{
    // Exact bits matter: 0x472C4400 is 44100 and 0x37BE37C6 its reciprocal, while 0x3F39C277 lies
    // one bit below 32 times 0x3CB9C278.
    const uint32_t expected[] = {0x00000000, 0x472C4400, 0x37BE37C6, 0x00000000, 0x47AC4400, 0x373E37C6, 0x42306666,
                                 0x3CB9C278, 0x3A3E37C6, 0x44AC4400, 0x3F39C277, 0x3FB06666, 0x42F00000};
    // The bound comes from the header, so expected must have an entry for each constant.
    for (int i = 0; i < ParametersHelpers::kAudioConstantWords; ++i)
        EXPECT_EQ(ParametersHelpers::AudioConstants[i], expected[i]) << "field " << i;
}

}  // namespace
}  // namespace UC
