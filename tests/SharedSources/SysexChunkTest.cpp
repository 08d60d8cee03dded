// The chunked transfer: the splitter's numbering and sizes, the merger's order checks.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Paths.h"
#include "SharedSources/ByteOrder.h"
#include "SharedSources/HostFilePath.h"
#include "SharedSources/SysexChunkMerger.h"
#include "SharedSources/SysexReader.h"

using namespace UC;

namespace {

class SysexChunkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp writes the unique name into the pattern itself, so this has to be a writable
        // array. Host paths such as /mnt/Temp then resolve below that folder once it is set as the
        // root.
        char pattern[] = "/tmp/rz-chunk-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        mRoot = pattern;
        std::filesystem::create_directories(mRoot + "/mnt/Temp");
        Platform::SetRoot(mRoot);
    }

    void TearDown() override { std::filesystem::remove_all(mRoot); }

    // Byte i of the file holds the low 8 bits of i, so a lost, repeated or swapped chunk shows up
    // when the data is joined again. The file is rewound, ready to be read from its start, and is
    // not closed here.
    FILE* FileOf(size_t inSize)
    {
        FILE* file = std::tmpfile();
        for (size_t i = 0; i < inSize; ++i)
            std::fputc(static_cast<int>(i & 0xFF), file);
        std::rewind(file);
        return file;
    }

    // The chunk header and data of a message the splitter built.
    static void DecodeChunk(const SysexMessage& inMessage, uint8_t* outHeader, std::vector<uint8_t>* outData)
    {
        SysexReader reader;
        reader.mData = inMessage;
        uint8_t data[128];
        uint8_t count = 0;
        // A failed assertion leaves only this helper. The caller goes on with an empty vector, and
        // its size check then fails too.
        ASSERT_TRUE(reader.DecodeBinaryChunk(outHeader, data, &count));
        outData->assign(data, data + count);
    }

    // Sends one chunk with a fixed payload of three bytes, so the merged file grows by three for
    // each accepted chunk. The header is the token followed by the id in little-endian order.
    static int Merge(SysexChunkMerger& ioMerger, uint8_t inToken, uint32_t inId)
    {
        uint8_t header[kBinaryChunkHeaderSize] = {inToken};
        SetLE32(header + 1, inId);
        const uint8_t data[3] = {1, 2, 3};
        return ioMerger.ProcessChunk(header, data, 3);
    }

    std::string mRoot;
};

}  // namespace

TEST_F(SysexChunkTest, TheSplitterNumbersChunksFromZeroWith93BytesEach)
{
    struct Case
    {
        size_t size;
        uint32_t chunks;
        // The count is the size divided by 93, rounded up: 187 bytes give two full chunks and a
        // third with one byte, while 186 give exactly two with no empty one behind them.
        int lastData;
    } const cases[] = {{186, 2, 93}, {187, 3, 1}, {93, 1, 93}, {1, 1, 1}};
    for (const Case& c : cases) {
        SysexChunkSplitterUc splitter;
        // 5 is the sub-address each message carries and 9 the token that opens each chunk header;
        // both are checked below.
        ASSERT_TRUE(splitter.StartFile(FileOf(c.size), 5, 9));
        EXPECT_EQ(c.chunks, splitter.GetChunkCount()) << c.size;
        std::vector<uint8_t> all;
        for (uint32_t id = 0; id < c.chunks; ++id) {
            SysexMessage message;
            splitter.GetNextChunkMessage(message);
            EXPECT_EQ(5, message.bytes[kSysexOffsetSubAddress]);
            uint8_t header[kBinaryChunkHeaderSize];
            std::vector<uint8_t> data;
            DecodeChunk(message, header, &data);
            EXPECT_EQ(9, header[0]);
            EXPECT_EQ(id, GetLE32(header + 1));
            EXPECT_EQ(id + 1 == c.chunks ? c.lastData : 93, static_cast<int>(data.size())) << c.size;
            all.insert(all.end(), data.begin(), data.end());
        }
        for (size_t i = 0; i < all.size(); ++i)
            ASSERT_EQ(static_cast<uint8_t>(i & 0xFF), all[i]);
        EXPECT_EQ(c.size, all.size());
        SysexMessage end;
        // Asking once more after the last chunk is allowed and gives a message of length 0, which
        // marks the end.
        splitter.GetNextChunkMessage(end);
        EXPECT_EQ(0u, end.length);
    }
}

TEST_F(SysexChunkTest, AnEmptyFileHasNoChunks)
{
    SysexChunkSplitterUc splitter;
    ASSERT_TRUE(splitter.StartFile(FileOf(0), 1, 1));
    EXPECT_EQ(0u, splitter.GetChunkCount());
    SysexMessage message;
    // A length other than 0 beforehand proves that the call itself clears it.
    message.length = 99;
    splitter.GetNextChunkMessage(message);
    EXPECT_EQ(0u, message.length);
}

TEST_F(SysexChunkTest, ADirectoryIsNoFileToSend)
{
    // A directory opens for reading and measures as a huge file: it is refused, nothing is sent.
    SysexChunkSplitterUc splitter;
    FILE* directory = std::fopen((mRoot + "/mnt/Temp").c_str(), "rb");
    ASSERT_NE(nullptr, directory);
    // After a refused start the splitter can still be asked: it reports no chunks and gives empty
    // messages.
    EXPECT_FALSE(splitter.StartFile(directory, 1, 1));
    EXPECT_EQ(0u, splitter.GetChunkCount());
    SysexMessage message;
    message.length = 99;
    splitter.GetNextChunkMessage(message);
    EXPECT_EQ(0u, message.length);
}

TEST_F(SysexChunkTest, TheMergerTakesChunksInOrderOnly)
{
    SysexChunkMerger merger;
    EXPECT_EQ(MERGER_ERROR_NOT_OPEN, Merge(merger, 4, 0));
    // The file is opened for token 4 and four chunks, so ids 0 to 3 are expected.
    ASSERT_EQ(0, merger.OpenFile(4, 4, "/mnt/Temp/merged"));
    EXPECT_EQ(0, Merge(merger, 4, 0));
    EXPECT_EQ(0, Merge(merger, 4, 1));
    // Id 2 is due here. The refused chunk changes nothing: the last id stays 1, a repeat of 1 is
    // too low, another token is rejected even with the right id, and 2 is then still accepted.
    EXPECT_EQ(MERGER_ERROR_BAD_CHUNK_ID_TOO_HIGH, Merge(merger, 4, 3));
    EXPECT_EQ(1, merger.GetLastChunkId());
    EXPECT_EQ(MERGER_ERROR_BAD_CHUNK_ID_TOO_LOW, Merge(merger, 4, 1));
    EXPECT_EQ(MERGER_ERROR_BAD_TOKEN, Merge(merger, 5, 2));
    EXPECT_EQ(0, Merge(merger, 4, 2));
    EXPECT_EQ(0, Merge(merger, 4, 3));
    EXPECT_EQ(0u, merger.GetRemaining());
    EXPECT_EQ(MERGER_ERROR_NOT_OPEN, Merge(merger, 4, 4)) << "all announced chunks arrived";
    // Four accepted chunks of three bytes make 12, so the refused ones left nothing in the file.
    EXPECT_EQ(12u, std::filesystem::file_size(mRoot + "/mnt/Temp/merged"));
}

TEST_F(SysexChunkTest, TheRemainingCountIsPrintedEveryHundredChunks)
{
    SysexChunkMerger merger;
    ASSERT_EQ(0, merger.OpenFile(1, 250, "/mnt/Temp/big"));
    testing::internal::CaptureStdout();
    for (uint32_t id = 0; id < 100; ++id)
        ASSERT_EQ(0, Merge(merger, 1, id));
    // 250 announced chunks less the 100 merged leave 150.
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStdout().find("Remaining= 150\n"));
    EXPECT_EQ(MERGER_ERROR_CANT_OPEN, merger.OpenFile(1, 1, "/mnt/NoSuchFolder/x"));
}

TEST_F(SysexChunkTest, HostPathsAreNormalisedAndConfined)
{
    std::filesystem::create_directories(mRoot + "/mnt/Bin");
    struct Case
    {
        const char* path;
        const char* confined;  // null: refused
    } const cases[] = {
        {"/mnt/Bin//fwupgrader.bin", "/mnt/Bin/fwupgrader.bin"},
        {"/mnt/Bin/./fwupgrader.bin", "/mnt/Bin/fwupgrader.bin"},
        {"/mnt/Temp/", "/mnt/Temp"},
        {"//mnt///Temp/a b;c", "/mnt/Temp/a b;c"},
        {"/mnt/Temp/../Bin/x", nullptr},
        {"/mnt/Temp/..", nullptr},
        {"/mnt/Tempest/x", nullptr},
        {"/mnt", nullptr},
        {"", nullptr},
        {"-la", nullptr},
        {"mnt/Temp/x", nullptr},
        {"/etc/passwd", nullptr},
    };
    // Doubled slashes, single dots and a trailing slash are removed. Any path with a parent step
    // is refused, even one that would end in an allowed folder. The folder name must match as a
    // whole, so /mnt/Tempest does not pass as /mnt/Temp, and relative paths are refused.
    for (const Case& c : cases) {
        std::string confined;
        const bool accepted = ConfineHostPath(c.path, &confined);
        EXPECT_EQ(c.confined != nullptr, accepted) << c.path;
        if (c.confined && accepted) {
            EXPECT_EQ(c.confined, confined) << c.path;
        }
    }
    uint8_t field[kHostPathFieldSize];
    std::memset(field, 'a', sizeof(field));
    std::string path;
    EXPECT_FALSE(ReadHostPathField(field, &path)) << "no terminating zero within the field";
    // A zero at index 63 ends the text after 63 characters, which are all kept.
    field[63] = 0;
    EXPECT_TRUE(ReadHostPathField(field, &path));
    EXPECT_EQ(63u, path.size());
}
