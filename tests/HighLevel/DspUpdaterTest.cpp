// The DSP firmware update: the conversation against the DSP peer, the segment file read in
// chunks, the error records, the time-out and the refused records.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>

#include "HighLevel/DspMessageHandler.h"
#include "HighLevel/DspUpdater.h"
#include "SharedSources/ByteOrder.h"
#include "SharedSources/CommandCode.h"
#include "tests/HighLevel/UpdaterBoard.h"

namespace UC {
namespace {

// Word 1 of the records built here carries this id. The time-out test starts its second update
// with kUpdateId + 1, so the records of the two updates can be told apart.
constexpr int32_t kUpdateId = 7;

// Puts the words in little-endian order at steps of four bytes and leaves the rest zero:
// Record({1, 7, 0}) has 1 at byte 0 and 7 at byte 4. Nothing checks the count, so the list must
// fit kDspUpdateRecordBytes.
Bytes Record(std::initializer_list<int32_t> inWords)
{
    Bytes record(kDspUpdateRecordBytes, 0);
    int i = 0;
    for (int32_t word : inWords)
        SetLE32(record.data() + 4 * i++, static_cast<uint32_t>(word));
    return record;
}

// Reads a word back as signed, so that the bytes FF FF FF FF compare equal to -1. The index counts
// words, not bytes.
int32_t Word(const Bytes& inRecord, int inIndex)
{
    return static_cast<int32_t>(GetLE32(inRecord.data() + 4 * inIndex));
}

// A counting run that wraps at 256: Data(60, 200) gives 200 to 255, then 0 to 3. Neighbouring
// bytes differ, so a chunk lost or out of order shows in a comparison.
Bytes Data(size_t inCount, uint8_t inSeed)
{
    Bytes data(inCount);
    for (size_t i = 0; i < inCount; ++i)
        data[i] = static_cast<uint8_t>(inSeed + i);
    return data;
}

class DspUpdaterTest : public UpdaterBoard
{
protected:
    void SetUp() override
    {
        UpdaterBoard::SetUp();
        mUpdater.reset(new DspUpdater());
        mUpdater->SetLowLevelIOMgr(mLowLevel.get());
        mHandler.reset(new DspMessageHandler(nullptr, mUpdater.get()));
        mDspHandler = mHandler.get();
        // TearDown ends a capture, so a test that reads the output early has to start a new one.
        testing::internal::CaptureStdout();
    }

    void TearDown() override
    {
        // Adds to what a test has already taken out of the capture; the whole is printed only when
        // the test failed.
        mConsole += testing::internal::GetCapturedStdout();
        if (HasFailure())
            std::fprintf(stderr, "%s", mConsole.c_str());
        EXPECT_FALSE(mUpdater->IsThreadRunning()) << "every test ends its update";
        UpdaterBoard::TearDown();
        // The handler holds a raw pointer to the updater and therefore goes first.
        mHandler.reset();
        mUpdater.reset();
    }

    // Writes two header words and the data over the file of the segment before. There is one file
    // name for all segments, so the next may be written only after the last has gone out.
    void SegmentFile(int32_t inWord0, int32_t inIndex, const Bytes& inData)
    {
        Bytes header(DspChunk::kHeaderBytes, 0);
        SetLE32(header.data(), static_cast<uint32_t>(inWord0));
        SetLE32(header.data() + 4, static_cast<uint32_t>(inIndex));
        std::ofstream file(mBoard->Root() + "/mnt/Temp/DspUpdateSegFile.bin", std::ios::binary);
        file.write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size()));
        file.write(reinterpret_cast<const char*>(inData.data()), static_cast<std::streamsize>(inData.size()));
    }

    // The host's record as the UI thread hands it over: on a program thread, whose waits (the
    // audio FPGA's reload) the clock knows of.
    // The host's record as the UI thread hands it over.
    void Host(const Bytes& inRecord, int inLength = kDspUpdateRecordBytes)
    {
        // The length is passed as given and not taken from the record, which lets a test announce
        // 80 bytes for a full record.
        OnProgramThread([&] { mUpdater->ProcessHostSysex(inRecord.data(), inLength); }, 300 * Platform::kNsPerMs);
    }

    // A reply of the DSPs as the IO thread's dispatch hands it on.
    void Dsp(const Bytes& inRecord)
    {
        // Four bytes stand before the record: the command with bit 7 set, and the record's length
        // in the third. The braces allow no narrowing, so this compiles only while that length
        // fits one byte.
        Bytes message = {static_cast<uint8_t>(0x80 | CommandCode_DSP_FLASH_CHUNK), 0, kDspUpdateRecordBytes, 0};
        message.insert(message.end(), inRecord.begin(), inRecord.end());
        // The length counts the record alone, without the four bytes before it.
        mHandler->ProcessMessage(0, message.data(), kDspUpdateRecordBytes);
        Advance(kTick);
    }

    // The records sent to the host (from the worker ring, or as the USB controller got them).
    std::vector<Bytes> HostRecords(const std::vector<Bytes>& inMessages)
    {
        std::vector<Bytes> records;
        for (const Bytes& message : inMessages) {
            // A message that decodes to nothing is compared as command 0 and left out, so that no
            // byte of an empty vector is read. From the others the command byte is cut off, so
            // Word() counts from the record's start.
            const Bytes decoded = Decode(message);
            EXPECT_EQ(CommandCode_DSP_FLASH_CHUNK, decoded.empty() ? 0 : decoded[0]);
            if (!decoded.empty())
                records.emplace_back(decoded.begin() + 1, decoded.end());
        }
        return records;
    }

    // Tests also call this for its effect alone, to drop records already dealt with before
    // counting the next ones.
    std::vector<Bytes> TakeHostRecords() { return HostRecords(TakeWorker(IODRIVER_USB_LINK)); }

    // The DSP link's messages: command byte, then the record.
    std::vector<Bytes> TakeDspMessages() { return TakeWorker(IODRIVER_DSP_LINK); }

    std::unique_ptr<DspUpdater> mUpdater;
    std::unique_ptr<DspMessageHandler> mHandler;
    std::string mConsole;
};

TEST_F(DspUpdaterTest, ATwoSegmentUpdateCompletesAgainstTheDspPeerAndTheHostGetsTheFinalAcknowledgement)
{
    // With the IO thread running, the board's DSP peer answers by itself; the other tests play the
    // DSPs through Dsp().
    StartIOThread();
    // 125 bytes need three chunks (60, 60 and 5), while the 60 bytes of the second segment fill
    // exactly one.
    const Bytes first = Data(125, 1);
    const Bytes second = Data(60, 200);
    SegmentFile(kUpdateId, 0, first);
    // Word 0 is the kind of record, 0 for a start, and word 5 the number of segments.
    Host(Record({0, kUpdateId, 0, 0, 0, 2}));
    EXPECT_TRUE(mBoard->Dsp().UpdateStarted());
    Host(Record({1, kUpdateId, 0}));
    // Segment 0 must be through before its file is overwritten.
    Advance(Platform::kNsPerSecond);
    SegmentFile(kUpdateId, 1, second);
    Host(Record({1, kUpdateId, 1}));
    Advance(Platform::kNsPerSecond);
    std::vector<Bytes> messages;
    // The command stands at index 8 of a message not yet decoded; the size check comes first so
    // that shorter messages are not read past their end.
    for (const auto& message : mBoard->UsbController().Received())
        if (message.bytes.size() > 9 && message.bytes[8] == CommandCode_DSP_FLASH_CHUNK)
            messages.push_back(message.bytes);
    const std::vector<Bytes> host = HostRecords(messages);
    ASSERT_EQ(4u, host.size()) << "start, the end of each segment, the final acknowledgement";
    EXPECT_EQ(3, Word(host[0], 0));
    // Word 2 is the segment and word 3 is 1 for one that ended well; the error records have -1
    // there.
    EXPECT_EQ((std::vector<int32_t>{4, kUpdateId, 0, 1}), (std::vector<int32_t>{Word(host[1], 0), Word(host[1], 1), Word(host[1], 2), Word(host[1], 3)}));
    EXPECT_EQ(1, Word(host[2], 2)) << "segment 1 ended";
    EXPECT_EQ(3, Word(host[3], 0)) << "the final acknowledgement";
    // The flash holds the data alone, 125 + 60 = 185 bytes, without the segment files' headers.
    Bytes flashed = first;
    flashed.insert(flashed.end(), second.begin(), second.end());
    EXPECT_EQ(flashed, mBoard->Dsp().Flashed());
    EXPECT_EQ(kDspUpdaterIdle, mUpdater->GetState());
}

TEST_F(DspUpdaterTest, ASegmentGoesOutInChunksOfSixtyBytesAndAWrongChunkNumberGivesTheErrorRecord)
{
    SegmentFile(kUpdateId, 0, Data(125, 1));
    Host(Record({0, kUpdateId, 0, 0, 0, 1}));
    std::vector<Bytes> dsp = TakeDspMessages();
    ASSERT_EQ(3u, dsp.size()) << "START_FPGA, START_DSP_UPDATE, the start record";
    EXPECT_EQ((Bytes{0xC0, 0x01}), dsp[0]);
    EXPECT_EQ(0x80 | CommandCode_START_DSP_UPDATE, dsp[1][0]);
    EXPECT_EQ(4u + kDspUpdateRecordBytes, dsp[2].size());
    Dsp(Record({3, kUpdateId}));
    EXPECT_EQ(1u, TakeHostRecords().size()) << "the start acknowledgement goes to the host";
    Host(Record({1, kUpdateId, 0}));
    Dsp(Record({4, kUpdateId, 0, 1, 0}));
    // Chunks 1 and 2 acknowledged; chunk 3 holds the last 5 bytes.
    struct Chunk
    {
        int32_t number, position, size;
    };
    // The position counts words of four bytes: chunk 2 starts at 60 / 4 = 15 and chunk 3 at 30,
    // which is byte 120 and leaves 125 - 120 = 5.
    const Chunk expected[] = {{1, 0, 60}, {2, 15, 60}, {3, 30, 5}};
    for (const Chunk& chunk : expected) {
        dsp = TakeDspMessages();
        // The chunk is the newest message; the queue may hold earlier ones before it.
        ASSERT_FALSE(dsp.empty());
        const Bytes record(dsp.back().begin() + 4, dsp.back().end());
        EXPECT_EQ(2, Word(record, 0));
        EXPECT_EQ(chunk.number, Word(record, 3));
        EXPECT_EQ(chunk.position, Word(record, 4));
        EXPECT_EQ(chunk.size, Word(record, 5));
        // The last chunk is left without an acknowledgement, so that the wrong number below meets
        // an update still waiting.
        if (chunk.number < 3)
            Dsp(Record({5, kUpdateId, 0, chunk.number, 0}));
    }
    Dsp(Record({5, kUpdateId, 0, 2, 0}));  // chunk 3 was sent: the number is wrong
    const std::vector<Bytes> host = TakeHostRecords();
    ASSERT_EQ(1u, host.size());
    EXPECT_EQ(Record({4, kUpdateId, 0, -1, 0}), host[0]);
    EXPECT_FALSE(mUpdater->IsThreadRunning());
}

TEST_F(DspUpdaterTest, ATimeOutTellsTheHostAndTheNextUpdateStarts)
{
    Host(Record({0, kUpdateId, 0, 0, 0, 1}));
    Dsp(Record({3, kUpdateId}));
    TakeHostRecords();
    // The start was acknowledged, but no segment record follows for 601 seconds.
    Advance(601 * Platform::kNsPerSecond);
    const std::vector<Bytes> host = TakeHostRecords();
    ASSERT_EQ(1u, host.size());
    EXPECT_EQ(Record({4, kUpdateId, 0, -1, DspUpdater::kErrorTimeout}), host[0]);
    EXPECT_FALSE(mUpdater->IsThreadRunning());
    EXPECT_EQ(kDspUpdaterIdle, mUpdater->GetState());
    // Drops the first update's messages, so that the three counted below belong to the second.
    TakeDspMessages();
    Host(Record({0, kUpdateId + 1, 0, 0, 0, 1}));
    EXPECT_TRUE(mUpdater->IsThreadRunning());
    EXPECT_EQ(3u, TakeDspMessages().size());
    // A refusal has -1 in word 4. The host's copy has -1 in word 3 as well, and the update ends,
    // which TearDown checks.
    Dsp(Record({3, kUpdateId + 1, 0, 0, -1}));
    EXPECT_EQ(Record({3, kUpdateId + 1, 0, -1, -1}), TakeHostRecords().at(0)) << "the DSPs' refusal of the start";
}

TEST_F(DspUpdaterTest, RecordsOfAnotherLengthOrBeforeAStartAreRefused)
{
    const Bytes segment = Record({1, kUpdateId, 0});
    // The first record fails on its length; the second has the right length but no start before
    // it.
    Host(segment, 80);
    Host(segment);
    // Ending the capture is the only way to read it here, and TearDown needs one running, hence
    // the new start.
    mConsole += testing::internal::GetCapturedStdout();
    testing::internal::CaptureStdout();
    EXPECT_NE(std::string::npos, mConsole.find("Unexpected DspUpdate Sysex length"));
    EXPECT_NE(std::string::npos, mConsole.find("DspUdateSysex Received but DspUpdater not initialized -> message ignored"));
    EXPECT_FALSE(mUpdater->IsThreadRunning());
    EXPECT_TRUE(TakeHostRecords().empty());
    EXPECT_TRUE(TakeDspMessages().empty());
}

TEST_F(DspUpdaterTest, AMissingSegmentFileGivesTheErrorCodeMinusOne)
{
    Host(Record({0, kUpdateId, 0, 0, 0, 1}));
    Dsp(Record({3, kUpdateId}));
    TakeHostRecords();
    // Removing a file that does not exist is no error, so it does not matter whether the board has
    // one. The start above needs no segment file; only the segment record makes the updater look
    // for it.
    std::filesystem::remove(mBoard->Root() + "/mnt/Temp/DspUpdateSegFile.bin");
    Host(Record({1, kUpdateId, 0}));
    EXPECT_EQ(Record({4, kUpdateId, 0, -1, -1}), TakeHostRecords().at(0));
}

}  // namespace
}  // namespace UC
