// The default program image and the default program files.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "HighLevel/CProgramPreset.h"
#include "HighLevel/CProgramPreset_DefaultImage.h"
#include "ProgramModelFixture.h"

using namespace UC;

namespace {

using DefaultProgramImageTest = ProgramModelFixture;

// The chunks of an image: (level, version, instance, kind, size) each.
std::vector<std::vector<int>> ChunksOf(const uint8_t* inImage, int32_t inSize)
{
    // Sizes count 16-bit words and include the chunk's own 6-byte header, so the walk moves on by
    // 2 * size bytes: the first default chunk, 83 words, starts at 75 and the next one at 241.
    // Byte 75 is the end of the 11 magic bytes and the 64 header bytes. The loop condition wants a
    // whole chunk header before it reads one.
    std::vector<std::vector<int>> chunks;
    for (int32_t at = 75; at + 6 <= inSize;) {
        const int size = inImage[at + 4] | inImage[at + 5] << 8;
        chunks.push_back({inImage[at], inImage[at + 1], inImage[at + 2], inImage[at + 3], size});
        // Less than the three header words cannot be a chunk, and a size of 0 would keep the walk
        // on the same spot forever. The bad entry is already in the list, so a comparison shows
        // it.
        if (size < 3)
            break;
        at += 2 * size;
    }
    return chunks;
}

int16_t WordAt(const uint8_t* inImage, int32_t inByte)
{
    // The cast back to 16 signed bits turns 0xFFFF into -1, which is what the tests compare empty
    // words with; the uncast value would be 65535.
    return static_cast<int16_t>(inImage[inByte] | inImage[inByte + 1] << 8);
}

TEST_F(DefaultProgramImageTest, SizesMagicHeaderAndChunkOrder)
{
    uint8_t image[4000];
    ProgramInfo header{};
    ASSERT_EQ(MakeDefaultProgramImage(image, sizeof image, &header, true), 1403);
    // Eleven bytes are compared so that the zero after the ten characters counts too.
    EXPECT_EQ(std::memcmp(image, "PGM KALVEX\0", 11), 0);
    EXPECT_EQ(image[11], 2);
    EXPECT_STREQ(reinterpret_cast<const char*>(image + 12), "- EMPTY -");
    EXPECT_EQ(std::memcmp(image + 11, header.mBytes, 64), 0);
    const uint8_t expectedHeader[64] = {2,   '-', ' ', 'E', 'M', 'P', 'T', 'Y', ' ', '-', 0,   0,   0,
                                        0,   0,   7,   0,   0,   0,   'U', 'n', 'k', 'n', 'o', 'w', 'n',
                                        0,   0,   0,   0,   0,   14,  0,   0,   0,   0,   'U', 'n', 'k',
                                        'n', 'o', 'w', 'n', 0,   0,   0,   0,   0,   0,   15,  15,  15,
                                        2,   0,   0,   0,   0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(std::memcmp(header.mBytes, expectedHeader, 64), 0);

    // The 20 sizes add up to 664 words, 1328 bytes, which with the 75 bytes in front gives the
    // 1403 above. A change to one chunk must show up in both places.
    const std::vector<std::vector<int>> expected = {
        {1, 3, 0, 50, 83}, {1, 2, 0, 48, 29}, {1, 1, 0, 49, 40}, {1, 1, 1, 49, 40}, {1, 1, 2, 49, 40},
        {1, 1, 0, 61, 13}, {1, 1, 0, 8, 19},  {1, 1, 1, 8, 19},  {1, 1, 0, 1, 6},   {1, 2, 0, 42, 25},
        {1, 2, 0, 66, 25}, {1, 2, 0, 52, 45}, {1, 2, 0, 51, 100}, {1, 1, 0, 53, 14}, {1, 2, 0, 45, 24},
        {1, 2, 0, 47, 12}, {1, 7, 0, 41, 22}, {0, 4, 0, 2, 36},  {0, 2, 0, 7, 8},   {1, 1, 0, 56, 64}};
    EXPECT_EQ(ChunksOf(image, 1403), expected);

    uint8_t noVoice[4000];
    // The header output may be null. Leaving out the voice modules saves 88 bytes, or 44 words,
    // and two chunks.
    ASSERT_EQ(MakeDefaultProgramImage(noVoice, sizeof noVoice, nullptr, false), 1315);
    const std::vector<std::vector<int>> chunks = ChunksOf(noVoice, 1315);
    EXPECT_EQ(chunks.size(), 18u);
    // Without voice modules the diagram holds no cell.
    for (int32_t word = 4; word < 64; ++word)
        EXPECT_EQ(WordAt(noVoice, 1315 - 128 + 2 * word), -1) << word;
}

TEST_F(DefaultProgramImageTest, ChunkContents)
{
    uint8_t image[4000];
    ASSERT_EQ(MakeDefaultProgramImage(image, sizeof image, nullptr, true), 1403);
    // The connections chunk: ten entries, the first key trigger 0 -> sequencer settings 0, trigger type.
    const int32_t connections = 75;
    // An entry is eight words, so the chunk is 3 + 10 * 8 = 83 words. Where a word packs two
    // bytes, the shifted one is the byte at the higher address.
    const uint16_t firstEntry[8] = {1 << 8, 1, 4 << 8, 1 << 8, 41, 0, 16256, 0};
    for (int32_t w = 0; w < 8; ++w)
        EXPECT_EQ(static_cast<uint16_t>(WordAt(image, connections + 6 + 2 * w)), firstEntry[w]) << w;
    // Vortan output 2 -> fake destination 70 input 0, control-voltage type.
    const uint16_t fifthEntry[8] = {1 << 8, 42, 2 | 3 << 8, 1 << 8, 62, 0, 16256, 0};
    for (int32_t w = 0; w < 8; ++w)
        EXPECT_EQ(static_cast<uint16_t>(WordAt(image, connections + 6 + 64 + 2 * w)), fifthEntry[w]) << w;
    // Effect slot 2: bypassed, no effect, instance 1 in byte 22.
    const int32_t effect2 = 75 + 2 * (83 + 29 + 40);
    // The offset skips the first three chunks and comes to 379, the second of the three chunks of
    // kind 49.
    EXPECT_EQ(WordAt(image, effect2 + 14), 1);
    EXPECT_EQ(WordAt(image, effect2 + 16), -1);
    EXPECT_EQ(WordAt(image, effect2 + 20), 259);
    // 5633 is 22 * 256 + 1: byte 22 holds the instance 1 and byte 23 holds 22.
    EXPECT_EQ(WordAt(image, effect2 + 22), 5633);
    EXPECT_EQ(WordAt(image, effect2 + 26), -1);
    // The diagram with voice modules: the keyboard follow at cell (0, 0) and the output at (0, 5).
    const int32_t coords = 1403 - 128;
    // Cells take two words each from byte 8 on, so cell (0, 5) lies at 8 + 5 * 4 = 28. The word at
    // byte 6 comes before the cells.
    EXPECT_EQ(WordAt(image, coords + 6), 1);
    EXPECT_EQ(WordAt(image, coords + 8), 2);
    EXPECT_EQ(WordAt(image, coords + 10), 0);
    EXPECT_EQ(WordAt(image, coords + 28), 7);
    EXPECT_EQ(WordAt(image, coords + 30), 0);
    EXPECT_EQ(WordAt(image, coords + 32), -1);
}

TEST_F(DefaultProgramImageTest, TooSmallABufferIsRefused)
{
    uint8_t image[1403];
    // A buffer of exactly the image's size is refused, with 0 as the result; the same buffer does
    // for the shorter image.
    EXPECT_EQ(MakeDefaultProgramImage(image, 1403, nullptr, true), 0);
    EXPECT_EQ(MakeDefaultProgramImage(image, 1403, nullptr, false), 1315);
}

TEST_F(DefaultProgramImageTest, DefaultFileIsTheImageAndItsHeaderRecordBecomesEmpty)
{
    ProgramInfo record{};
    record.SetName("Old name");
    ASSERT_EQ(WriteDefaultProgramFile(401, &record), 0);
    uint8_t image[4000];
    ASSERT_EQ(MakeDefaultProgramImage(image, sizeof image, nullptr, true), 1403);
    // Comparing whole vectors checks the file's length along with its bytes.
    EXPECT_EQ(ReadHostFile("/mnt/DataFiles/Programs/P401"), std::vector<uint8_t>(image, image + 1403));
    EXPECT_STREQ(record.GetName(), "- EMPTY -");
    EXPECT_EQ(record.GetCost(), 2);
}

TEST_F(DefaultProgramImageTest, LoadingWithoutAPathGivesTheDefaultProgramAndSendsIt)
{
    CProgramPreset& program = Program(2);
    ASSERT_EQ(program.LoadProgramFile(nullptr, -1, true, false), 0);
    EXPECT_TRUE(program.IsModulePresent(0));
    EXPECT_TRUE(program.IsModulePresent(22));
    EXPECT_FALSE(program.IsModulePresent(1));
    EXPECT_EQ(program.GetVoiceModuleCount(), 2);
    EXPECT_EQ(program.GetConnections().GetConnectionsNumber(), 10);
    EXPECT_EQ(program.GetProgramInfo().GetCost(), 2);  // the output's 2; the keyboard follow costs nothing
    EXPECT_FALSE(mLink.mSent.empty());
    // The connections chunk follows the modules' blocks; the slot's pattern comes last, added.
    size_t last = mLink.mSent.size() - 1;
    // Stepping back over the trailing 0xC8 messages finds the last message of another kind,
    // whatever number of module blocks came before it.
    while (last > 0 && mLink.mSent[last].bytes[0] == 0xC8)
        --last;
    // Fails if the walk took no step, that is, if no 0xC8 message ended the list.
    ASSERT_LT(last, mLink.mSent.size() - 1);
    const DspMessageRecorder::Sent& connections = mLink.mSent[last];
    EXPECT_EQ(connections.bytes[0], 0xC7);
    EXPECT_EQ(connections.bytes[1], 2);
    EXPECT_TRUE(connections.scheduled);
    EXPECT_EQ(mLink.mSent.back().bytes[0], 0xC8);
    EXPECT_EQ(mLink.mSent.back().bytes[1], 2);
    EXPECT_TRUE(mLink.mSent.back().scheduled);

    // Serialising the default program writes the same chunks in id order: the same size and header.
    uint8_t image[4000];
    uint8_t saved[4000];
    const int32_t size = MakeDefaultProgramImage(image, sizeof image, nullptr, true);
    ASSERT_EQ(program.SerializeProgram(saved, sizeof saved), size);
    // The chunks stand in another order here, so beyond the size only the magic and header, 11 +
    // 64 bytes, can be compared byte for byte.
    EXPECT_EQ(std::memcmp(saved, image, 75), 0);
}

}  // namespace
