// The host protocol on the simulated board: the USB controller peer plays the host against the
// main program's IO thread, UI thread and MIDI manager over MainIODriver.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Board/Peers/HostProtocol.h"
#include "Board/Sim/BoardPrograms.h"
#include "Board/Sim/HostProtocolRig.h"
#include "Board/Sim/SimBoard.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/FileCalls.h"
#include "HighLevel/PresetFiles.h"
#include "HighLevel/PresetHeaderRecords.h"
#include "SharedSources/EEPROMDataType.h"
#include "Platform/Host/HostHooks.h"
#include "Platform/Host/VirtualClock.h"
#include "tests/Support/RuntimeReset.h"

using namespace UC;
using Bytes = std::vector<uint8_t>;
namespace HP = UC::Board::HostProtocol;

namespace {

constexpr Platform::Nanoseconds kMs = Platform::kNsPerMs;

// Each test gets a freshly started board and talks to it as the host does, through the USB
// controller peer. Time is virtual and moves forward in Settle, so a reply that needs board time
// appears after a helper has advanced the clock. Console text piles up in mConsole and is shown
// when a check fails.
class HostProtocolOnTheBoardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The program's state lives partly in globals and statics, which outlive a board, so they
        // are reset before the next board is built.
        TestSupport::ResetRuntimeGlobals();
        mBoard.reset(new Board::CSimBoard());
        mRig.reset(new Board::CHostProtocolRig(*mBoard));
        // Only one stdout capture can be active at a time in googletest, so each helper closes its
        // own before it returns and a test must not wrap Exchange in another.
        testing::internal::CaptureStdout();
        ASSERT_TRUE(mRig->Start());
        Settle(100);
        mConsole += testing::internal::GetCapturedStdout();
        // Whatever the board sent while starting is thrown away, so the first Exchange does not
        // count it among its replies.
        mBoard->UsbController().TakeReceived();
    }

    void TearDown() override
    {
        testing::internal::CaptureStdout();
        // The rig was built on a reference to the board, so it has to go first.
        mRig.reset();
        mBoard.reset();
        testing::internal::GetCapturedStdout();
    }

    void Settle(int inMs)
    {
        // The clock moves in 10 ms steps and the threads come to rest after each one, so timers
        // fire near their due time instead of all after one big jump. A time that is no multiple
        // of 10 is rounded up: 25 gives three steps, 30 ms.
        for (int t = 0; t < inMs; t += 10) {
            Platform::Host::AdvanceBy(10 * kMs);
            ASSERT_TRUE(Platform::Host::WaitQuiescent());
        }
    }

    // Sends the command, lets the board run, and answers the replies decoded.
    std::vector<HP::Decoded> Exchange(uint8_t inCommand, const Bytes& inPayload, int inMs = 300)
    {
        testing::internal::CaptureStdout();
        mBoard->UsbController().SendCommand(inCommand, inPayload);
        Settle(inMs);
        mConsole += testing::internal::GetCapturedStdout();
        std::vector<HP::Decoded> replies;
        // Taking the messages empties the peer's list, so each call answers what arrived since the
        // previous one. A reply that comes later than inMs would show up in the next exchange,
        // which is why slow commands pass a longer time.
        for (const auto& message : mBoard->UsbController().TakeReceived())
            replies.push_back(HP::Decode(message.bytes));
        return replies;
    }

    // inCount is the number of chunks an upload announces; the commands that bring no chunks leave
    // it at 0. The token comes back in the replies and must be repeated in the chunks that follow.
    std::vector<HP::Decoded> FileCommand(uint8_t inCmd, uint8_t inToken, const std::string& inPath, uint32_t inCount = 0,
                                         int inMs = 300)
    {
        return Exchange(30, HP::FileTransferRecord(inCmd, inToken, inPath, inCount), inMs);
    }

    std::vector<HP::Decoded> Chunk(uint8_t inToken, uint32_t inId, const Bytes& inFile)
    {
        // The id selects the slice, and the last slice is cut at the file's end. With 93 data
        // bytes a chunk, a 200-byte file gives bytes 0 to 92, 93 to 185 and 186 to 199. The id
        // must lie within the file, since begin is not limited.
        const size_t begin = inId * HP::kChunkData;
        const size_t end = std::min(inFile.size(), begin + HP::kChunkData);
        return Exchange(31, HP::ChunkPayload(inToken, inId, Bytes(inFile.begin() + long(begin), inFile.begin() + long(end))));
    }

    std::string Host(const std::string& inPath) const { return mBoard->Root() + inPath; }

    Bytes ReadHost(const std::string& inPath) const
    {
        std::ifstream in(Host(inPath), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // A text whose gzip form takes three chunks (187 to 279 bytes), and that form.
    Bytes GzippedFile(const std::string& inName, Bytes* outPlain)
    {
        const std::string plain = mBoard->Root() + "/" + inName;
        std::string text;
        Bytes packed;
        // The text grows by one line and is packed again until the gzip form reaches 200 bytes.
        // The numbers 0, 7919, 5831 and so on keep the lines different, so that the packed size
        // really grows; a single line adds little, which keeps the result below the fourth chunk.
        for (int i = 0; packed.size() < 200; ++i) {
            text += "line " + std::to_string(i * 7919 % 10007) + " of the host file\n";
            std::ofstream(plain, std::ios::binary) << text;
            EXPECT_TRUE(Board::BoardPrograms::GzipFile(plain, plain + ".gz"));
            std::ifstream in(plain + ".gz", std::ios::binary);
            packed.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        *outPlain = Bytes(text.begin(), text.end());
        return packed;
    }

    // The bytes sent gzipped by file transfer to inPath: ready, the chunks, the last one acknowledged.
    void UploadGzipped(const std::string& inPath, const Bytes& inBytes)
    {
        const std::string plain = mBoard->Root() + "/upload.bin";
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete on disk before it is packed.
        std::ofstream(plain, std::ios::binary).write(reinterpret_cast<const char*>(inBytes.data()), long(inBytes.size()));
        ASSERT_TRUE(Board::BoardPrograms::GzipFile(plain, plain + ".gz"));
        std::ifstream in(plain + ".gz", std::ios::binary);
        const Bytes packed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Division rounded up: with 93 data bytes a chunk, 186 bytes take 2 chunks and 187 take 3.
        const uint32_t count = uint32_t((packed.size() + HP::kChunkData - 1) / HP::kChunkData);
        // The at(0) throws when no reply came, so a silent board fails the test here instead of
        // reading past an empty vector.
        ASSERT_EQ(8, FileCmd(FileCommand(3, 5, inPath, count).at(0)));
        std::vector<HP::Decoded> replies;
        // Each pass overwrites the replies, so what is checked afterwards belongs to the last
        // chunk: its receipt, then the result of the installation.
        for (uint32_t id = 0; id < count; ++id)
            replies = Chunk(5, id, packed);
        ASSERT_EQ(2u, replies.size());
        EXPECT_EQ(10, FileCmd(replies[1]));
    }

    // An empty payload gives 0xFF, which equals none of the commands the tests compare with, so
    // the check fails without reading byte 0.
    static uint8_t FileCmd(const HP::Decoded& inReply) { return inReply.payload.empty() ? 0xFF : inReply.payload[0]; }

    // The board is declared before the rig, so the rig is also destroyed first if the members are
    // released without TearDown.
    std::unique_ptr<Board::CSimBoard> mBoard;
    std::unique_ptr<Board::CHostProtocolRig> mRig;
    std::string mConsole;
};

}  // namespace

TEST_F(HostProtocolOnTheBoardTest, AGzippedFileInThreeChunksIsInstalledAndReadBack)
{
    if (!Board::BoardPrograms::HasGzip())
        GTEST_SKIP() << "this build of the board has no zlib for minigzip";
    Bytes plain;
    const Bytes packed = GzippedFile("upload.txt", &plain);
    const uint32_t count = uint32_t((packed.size() + HP::kChunkData - 1) / HP::kChunkData);
    // The chunks below are written out as ids 0, 1 and 2, so the test depends on a count of
    // exactly three.
    ASSERT_EQ(3u, count) << packed.size();

    auto replies = FileCommand(3, 7, "/mnt/DataFiles/upload.txt", count);
    ASSERT_EQ(1u, replies.size()) << mConsole;
    EXPECT_EQ(30, replies[0].command);
    EXPECT_EQ(8, FileCmd(replies[0])) << "ReadyToReceive";
    EXPECT_EQ(7, replies[0].payload[1]);
    EXPECT_TRUE(Chunk(7, 0, packed).empty()) << "no reply per chunk";
    EXPECT_TRUE(Chunk(7, 1, packed).empty());
    replies = Chunk(7, 2, packed);
    ASSERT_EQ(2u, replies.size()) << mConsole;
    EXPECT_EQ(9, FileCmd(replies[0])) << "LastChunkReceived";
    EXPECT_EQ(7, replies[0].payload[1]);
    EXPECT_EQ(10, FileCmd(replies[1])) << "ProcessingAck";
    // The comparison is with the plain text, not with the bytes sent, so it also proves that the
    // board unpacked the file.
    EXPECT_EQ(plain, ReadHost("/mnt/DataFiles/upload.txt"));
    // Masking with all permission bits makes this an exact match: read, write and execute for the
    // owner and nothing for group or others.
    EXPECT_EQ(std::filesystem::perms::owner_all,
              std::filesystem::status(Host("/mnt/DataFiles/upload.txt")).permissions() & std::filesystem::perms::all);

    replies = FileCommand(5, 9, "/mnt/DataFiles/upload.txt", 0, 3000);
    ASSERT_GE(replies.size(), 2u) << mConsole;
    EXPECT_EQ(6, FileCmd(replies[0])) << "SendStart";
    // Bytes 67 and 68 hold the number of chunks, low byte first. The start record is itself a
    // reply, hence the one less.
    EXPECT_EQ(replies.size() - 1, replies[0].payload[67] | replies[0].payload[68] << 8);
    EXPECT_EQ(plain, mBoard->UsbController().FetchedFile());
}

TEST_F(HostProtocolOnTheBoardTest, AnOutOfOrderChunkAsksForTheExpectedOneAndTheTransferGoesOn)
{
    if (!Board::BoardPrograms::HasGzip())
        GTEST_SKIP() << "this build of the board has no zlib for minigzip";
    Bytes plain;
    const Bytes packed = GzippedFile("order.txt", &plain);
    ASSERT_EQ(8, FileCmd(FileCommand(3, 4, "/mnt/DataFiles/order.txt", 3).at(0)));
    EXPECT_TRUE(Chunk(4, 0, packed).empty());
    // Chunk 0 has arrived, so id 1 is due and id 2 comes too early.
    auto replies = Chunk(4, 2, packed);
    ASSERT_EQ(1u, replies.size());
    // This refers into the replies, so it must not be used after they are assigned again below.
    const Bytes& error = replies[0].payload;
    EXPECT_EQ(7, error[0]) << "FTCmd_Error";
    // The error record has its text from byte 2, ended by a zero, its code in byte 66 and a 32-bit
    // number from byte 67, low byte first.
    EXPECT_EQ(254, error[66]);
    EXPECT_EQ("Merger Error: BAD CHUNK ID", std::string(reinterpret_cast<const char*>(&error[2])));
    EXPECT_EQ(1u, uint32_t(error[67] | error[68] << 8 | error[69] << 16 | error[70] << 24)) << "the id to send next";
    EXPECT_TRUE(Chunk(4, 0, packed).empty()) << "a repeated chunk is dropped silently";
    EXPECT_TRUE(Chunk(5, 1, packed).empty()) << "a foreign token is dropped silently";
    // The refused chunk did not end the transfer: id 1 is still accepted, and id 2, sent once
    // more, completes the file.
    EXPECT_TRUE(Chunk(4, 1, packed).empty());
    replies = Chunk(4, 2, packed);
    ASSERT_EQ(2u, replies.size());
    EXPECT_EQ(10, FileCmd(replies[1]));
    EXPECT_EQ(plain, ReadHost("/mnt/DataFiles/order.txt"));
}

TEST_F(HostProtocolOnTheBoardTest, TheNewUpdaterIsHandedToTheCopierWithTheRebootModeSetToTheMainProgram)
{
    if (!Board::BoardPrograms::HasGzip())
        GTEST_SKIP() << "this build of the board has no zlib for minigzip";
    Bytes plain;
    const Bytes image = GzippedFile("fwupgrader.bin", &plain);
    const uint32_t count = uint32_t((image.size() + HP::kChunkData - 1) / HP::kChunkData);
    // The record of started programs is emptied so that its last entry below comes from this
    // transfer.
    Platform::Host::ClearRecordedPrograms();
    ASSERT_EQ(8, FileCmd(FileCommand(3, 2, "/mnt/Bin//fwupgrader.bin", count).at(0))) << "the doubled slash is the same name";
    std::vector<HP::Decoded> replies;
    for (uint32_t id = 0; id < count; ++id)
        replies = Chunk(2, id, image);
    ASSERT_EQ(2u, replies.size()) << mConsole;
    EXPECT_EQ(9, FileCmd(replies[0]));
    EXPECT_EQ(10, FileCmd(replies[1])) << "the copier's acknowledgement";
    const auto programs = Platform::Host::RecordedPrograms();
    ASSERT_FALSE(programs.empty());
    EXPECT_EQ("exec /mnt/Bin/copier /mnt/Bin/fwupgrader.bin /mnt/Temp/temp_file", programs.back());
    // Unlike a file for the data folder, this one is stored still packed: it equals the gzip
    // bytes, not the plain text.
    EXPECT_EQ(image, ReadHost("/mnt/Bin/fwupgrader.bin")) << "installed as received";
    // The reboot mode is a 16-bit record in the EEPROM, low byte first; 0 is the value that goes
    // with the console line checked next.
    EXPECT_EQ(0, mBoard->Eeprom().Byte(kEEPROMRecords[kEEPROM_reboot_mode].address) |
                     mBoard->Eeprom().Byte(kEEPROMRecords[kEEPROM_reboot_mode].address + 1) << 8);
    EXPECT_NE(std::string::npos, mConsole.find("Change the reboot mode -> reboot with rackZantrel.bin"));
    // Both possible answers lie on disk as complete messages, 10 for success and 7 for failure,
    // because the exec replaces the calling program, which can then no longer build a reply
    // itself.
    const Bytes ack = ReadHost("/mnt/Bin/AckSysexFile.tmp");
    EXPECT_EQ(10, FileCmd(HP::Decode(ack)));
    EXPECT_EQ(7, FileCmd(HP::Decode(ReadHost("/mnt/Bin/AckErrSysexFile.tmp"))));
}

// A hand-over that fails (execl comes back with an error) ends the transfer once, with the error
// reply, and the machine takes the next command.
TEST_F(HostProtocolOnTheBoardTest, AFailedHandOverOfTheUpdaterAnswersItsErrorOnce)
{
    if (!Board::BoardPrograms::HasGzip())
        GTEST_SKIP() << "this build of the board has no zlib for minigzip";
    Bytes plain;
    const Bytes image = GzippedFile("fwupgrader.bin", &plain);
    const uint32_t count = uint32_t((image.size() + HP::kChunkData - 1) / HP::kChunkData);
    // The board's own handler comes back with the next board.
    Platform::Host::SetExecHandler([](const std::vector<std::string>&) { return -1; });
    std::vector<HP::Decoded> replies = FileCommand(3, 2, "/mnt/Bin/fwupgrader.bin", count);
    ASSERT_EQ(1u, replies.size()) << mConsole;
    EXPECT_EQ(8, FileCmd(replies[0])) << "ReadyToReceive";
    for (uint32_t id = 0; id < count; ++id)
        replies = Chunk(2, id, image);
    // Exactly two replies: the receipt of the last chunk and one error. A second error report
    // would make it three.
    ASSERT_EQ(2u, replies.size()) << mConsole;
    EXPECT_EQ(9, FileCmd(replies[0])) << "LastChunkReceived";
    EXPECT_EQ(7, FileCmd(replies[1])) << "Error";
    EXPECT_EQ(0, replies[1].payload[66]);
    EXPECT_EQ("Can't move temp file to /mnt/Bin/fwupgrader.bin",
              std::string(reinterpret_cast<const char*>(&replies[1].payload[2])));
    EXPECT_NE(std::string::npos, mConsole.find("execl error"));
    // Making a directory needs no earlier state, so its acknowledgement shows that the transfer is
    // over and commands are accepted again.
    replies = FileCommand(1, 3, "/mnt/Temp/after");
    ASSERT_EQ(1u, replies.size()) << mConsole;
    EXPECT_EQ(10, FileCmd(replies[0])) << "ProcessingAck";
}

TEST_F(HostProtocolOnTheBoardTest, HostilePathsChangeNothingOutsideTheThreeFolders)
{
    namespace fs = std::filesystem;
    fs::create_directories(Host("/outside"));
    std::ofstream(Host("/outside/keep")) << "keep\n";
    // The link lies in a permitted folder but leads out of it, so a check of the path's leading
    // text alone would let it through.
    fs::create_symlink(Host("/outside"), Host("/mnt/DataFiles/link"));
    // The path has 15 + 60 = 75 characters, more than a 64-byte field can hold with its ending
    // zero.
    const std::string longName = "/mnt/DataFiles/" + std::string(60, 'a');
    // Each case names the command, the path and the error code expected for it. The paths climb
    // with "..", start outside, pass through the link or exceed the length, and "-R" would be an
    // option if it reached the ls command line as it stands.
    struct Case
    {
        uint8_t cmd;
        std::string path;
        uint8_t code;
    } const cases[] = {
        {1, "/mnt/DataFiles/../../outside/made", 1},
        {1, "/outside/made", 1},
        {1, "/mnt/DataFiles/link/made", 1},
        {4, "/mnt/DataFiles/link/keep", 5},
        {4, "/outside/keep", 5},
        {2, "/mnt/DataFiles/link", 2},
        {5, "/mnt/DataFiles/link/keep", 6},
        {5, "/etc/passwd", 6},
        {0, "-R", 6},
        {1, longName, 1},
    };
    for (const Case& c : cases) {
        const auto replies = FileCommand(c.cmd, 3, c.path);
        ASSERT_EQ(1u, replies.size()) << c.path;
        EXPECT_EQ(7, FileCmd(replies[0])) << c.path;
        EXPECT_EQ(c.code, replies[0].payload[66]) << c.path;
    }
    // An error reply alone does not prove that nothing happened, so the disk is checked too:
    // nothing made outside, the kept file still there and the link itself not removed.
    EXPECT_FALSE(fs::exists(Host("/outside/made")));
    EXPECT_TRUE(fs::exists(Host("/outside/keep")));
    EXPECT_TRUE(fs::is_symlink(Host("/mnt/DataFiles/link")));
    // 15 + 48 = 63 characters is what a 64-byte field would keep of the long name. A directory of
    // that name would mean that the path was cut and then used.
    EXPECT_FALSE(fs::exists(Host("/mnt/DataFiles/" + std::string(60, 'a').substr(0, 48)))) << "no cut prefix";

    // A name with a blank and a semicolon is exactly that directory, and nothing runs.
    Platform::Host::ClearRecordedPrograms();
    // In a shell the semicolon would end one command and start another. The directory with the
    // literal name and the empty program record show that no shell took part.
    const auto made = FileCommand(1, 3, "/mnt/Temp/a b;rm -rf x");
    ASSERT_EQ(1u, made.size());
    EXPECT_EQ(10, FileCmd(made[0]));
    EXPECT_TRUE(fs::is_directory(Host("/mnt/Temp/a b;rm -rf x")));
    EXPECT_TRUE(Platform::Host::RecordedPrograms().empty());
}

TEST_F(HostProtocolOnTheBoardTest, TheThreeFoldersThemselvesAreNeitherReceivedNorRemoved)
{
    namespace fs = std::filesystem;
    // A file received as "/mnt/DataFiles" would be unpacked beside it, as "/mnt/DataFiles.tmp".
    const auto added = FileCommand(3, 4, "/mnt/DataFiles", 1);
    ASSERT_EQ(1u, added.size());
    EXPECT_EQ(7, FileCmd(added[0]));
    EXPECT_FALSE(fs::exists(Host("/mnt/DataFiles.tmp")));
    // An empty folder stays: the host could not make it again.
    for (const fs::directory_entry& entry : fs::directory_iterator(Host("/mnt/Temp")))
        fs::remove_all(entry.path());
    // The folder was emptied first, so a plain removal of an empty directory would succeed on
    // disk; the refusal has to come from the path itself.
    const auto removed = FileCommand(2, 5, "/mnt/Temp");
    ASSERT_EQ(1u, removed.size());
    EXPECT_EQ(7, FileCmd(removed[0]));
    EXPECT_EQ(2, removed[0].payload[66]);
    EXPECT_TRUE(fs::is_directory(Host("/mnt/Temp")));
    const auto listed = FileCommand(0, 6, "/mnt/Temp", 0, 2000);
    ASSERT_GE(listed.size(), 2u);
    EXPECT_EQ(6, FileCmd(listed[0])) << "the folders are still listed";
}

TEST_F(HostProtocolOnTheBoardTest, ADirectoryListingComesBackAsAFile)
{
    // The file is created on disk directly, so the listing has a known name to show.
    std::ofstream(Host("/mnt/DataFiles/P7")) << "seven\n";
    const auto replies = FileCommand(0, 6, "/mnt/DataFiles", 0, 2000);
    ASSERT_GE(replies.size(), 2u);
    EXPECT_EQ(6, FileCmd(replies[0]));
    const Bytes listing = mBoard->UsbController().FetchedFile();
    // The blank before and the line end behind the name make it match as a whole; P70 or XP7 would
    // not count.
    EXPECT_NE(std::string::npos, std::string(listing.begin(), listing.end()).find(" P7\n"));
    const auto programs = Platform::Host::RecordedPrograms();
    ASSERT_FALSE(programs.empty());
    // The double dash ends the options of ls, so what follows is taken as a path even if it starts
    // with a dash. The output goes to a file, and that file is what the host receives.
    EXPECT_EQ("/bin/ls -la -- /mnt/DataFiles > /mnt/Bin/dirtree.lst", programs.back());
}

TEST_F(HostProtocolOnTheBoardTest, RefusedAndUnexpectedCommandsStillAnswer)
{
    // A transfer of 0 chunks ends at once: it delivers no data, which is refused as a stream
    // that does not unpack, and nothing is created.
    auto replies = FileCommand(3, 1, "/mnt/DataFiles/empty", 0);
    ASSERT_EQ(3u, replies.size());
    EXPECT_EQ(8, FileCmd(replies[0]));
    EXPECT_EQ(9, FileCmd(replies[1]));
    EXPECT_EQ(7, FileCmd(replies[2]));
    EXPECT_EQ(4, replies[2].payload[66]);
    EXPECT_FALSE(std::filesystem::exists(Host("/mnt/DataFiles/empty")));

    // A new transfer command while chunks are expected is refused with a reply; the next starts afresh.
    replies = FileCommand(3, 1, "/mnt/DataFiles/x", 2);
    ASSERT_EQ(1u, replies.size()) << mConsole;
    ASSERT_EQ(8, FileCmd(replies[0]));
    // The token is the same but the command is not a chunk, so it is refused and the waiting
    // transfer is given up with it. That is why the identical command succeeds right after.
    replies = FileCommand(1, 1, "/mnt/Temp/d");
    ASSERT_EQ(1u, replies.size());
    EXPECT_EQ(7, FileCmd(replies[0]));
    replies = FileCommand(1, 1, "/mnt/Temp/d");
    ASSERT_EQ(1u, replies.size());
    EXPECT_EQ(10, FileCmd(replies[0]));

    // A short record is refused with the error reply; FTCmd 9 from the host gets none.
    replies = Exchange(30, Bytes{1, 1, '/', 0});
    ASSERT_EQ(1u, replies.size());
    EXPECT_EQ(7, FileCmd(replies[0]));
    EXPECT_TRUE(FileCommand(9, 1, "/mnt/Temp/d").empty());

    // GetFile of a missing file: error 6 with the path.
    replies = FileCommand(5, 1, "/mnt/Temp/none");
    ASSERT_EQ(1u, replies.size());
    EXPECT_EQ(6, replies[0].payload[66]);
    EXPECT_EQ("Error opening file '/mnt/Temp/none'", std::string(reinterpret_cast<const char*>(&replies[0].payload[2])));

    // A temporary file that cannot be opened gives the error reply.
    std::filesystem::remove(Host("/mnt/Temp/temp_file"));
    // A directory under the temporary file's name cannot be opened for writing, whatever rights
    // the test runs with; removing write permission would not stop a privileged user.
    std::filesystem::create_directories(Host("/mnt/Temp/temp_file"));
    replies = FileCommand(3, 1, "/mnt/DataFiles/y", 1);
    ASSERT_EQ(1u, replies.size());
    EXPECT_EQ(7, FileCmd(replies[0]));
}

namespace {

// A program file as far as its header goes: the magic and the 64-byte header with its UID.
Bytes ProgramFile(uint8_t inUIDByte, const std::string& inName)
{
    Bytes file = {'P', 'G', 'M', ' ', 'K', 'A', 'L', 'V', 'E', 'X', 0};
    Bytes info(64, 0x20);
    // The name starts at byte 1 of the header and the UID at byte 56, so a name may have at most
    // 55 characters before the UID overwrites its end.
    std::copy(inName.begin(), inName.end(), info.begin() + 1);
    // The eight UID bytes count up from the given one: 0x10 gives 0x10 to 0x17.
    for (int i = 0; i < 8; ++i)
        info[56 + i] = static_cast<uint8_t>(inUIDByte + i);
    file.insert(file.end(), info.begin(), info.end());
    // The filler depends on the UID byte, so two programs also differ behind their headers and a
    // swap shows in the whole file.
    file.insert(file.end(), 40, inUIDByte);
    return file;
}

// The record is the sub-command, flags, kind, number and UID, 14 bytes in all, and 16 with a
// second number for a swap. The 16-bit values go low byte first: 600 is 0x0258 and is sent as
// 0x58, 0x02.
Bytes PresetRecord(uint16_t inCommand, uint8_t inFlags, uint8_t inKind, uint16_t inNumber, uint8_t inUIDByte,
                   int inSecond = -1)
{
    Bytes payload = {uint8_t(inCommand), uint8_t(inCommand >> 8), inFlags, inKind, uint8_t(inNumber), uint8_t(inNumber >> 8)};
    for (int i = 0; i < 8; ++i)
        payload.push_back(static_cast<uint8_t>(inUIDByte + i));
    // A negative second number means none, so the two bytes are left out instead of being sent as
    // 0, which would be a valid number.
    if (inSecond >= 0) {
        payload.push_back(uint8_t(inSecond));
        payload.push_back(uint8_t(inSecond >> 8));
    }
    return payload;
}

}  // namespace

TEST_F(HostProtocolOnTheBoardTest, TheHostListsReadsWritesSwapsAndErasesPresets)
{
    if (!Board::BoardPrograms::HasGzip())
        GTEST_SKIP() << "this build of the board has no zlib for minigzip";
    namespace fs = std::filesystem;
    fs::create_directories(Host("/mnt/DataFiles/Programs"));
    const Bytes first = ProgramFile(0x10, "First");
    const Bytes second = ProgramFile(0x40, "Second");
    const auto presets = [&](const Bytes& inPayload) {
        const auto replies = Exchange(32, inPayload);
        EXPECT_EQ(1u, replies.size());
        // The answer is one byte. A missing reply or another length becomes -1, which matches
        // neither the 0 nor the 1 the checks expect.
        return replies.empty() || replies[0].payload.size() != 1 ? -1 : int(replies[0].payload[0]);
    };

    // Without header files a header cannot be saved: the exception still answers 0.
    EXPECT_EQ(0, presets(PresetRecord(6, 0, 1, 600, 0x10)));
    // Sub-command 5 creates the header files, and the header updates below can be saved from here
    // on.
    EXPECT_EQ(1, presets(Bytes{5, 0, 0})) << "the header files saved";

    // Write: two programs by file transfer, then the headers re-read from them.
    UploadGzipped("/mnt/DataFiles/Programs/P600", first);
    UploadGzipped("/mnt/DataFiles/Programs/P601", second);
    EXPECT_EQ(1, presets(PresetRecord(6, 0, 1, 600, 0x10)));
    EXPECT_EQ(1, presets(PresetRecord(6, 0, 1, 601, 0x40)));
    // The file P601 carries the UID that starts with 0x40, so a request naming 0x77 does not match
    // it.
    EXPECT_EQ(0, presets(PresetRecord(6, 0, 1, 601, 0x77))) << "the header does not carry that UID";

    // List and read.
    FileCommand(0, 6, "/mnt/DataFiles/Programs", 0, 2000);
    const Bytes listing = mBoard->UsbController().FetchedFile();
    EXPECT_NE(std::string::npos, std::string(listing.begin(), listing.end()).find(" P600\n"));
    FileCommand(5, 6, "/mnt/DataFiles/Programs/P600", 0, 2000);
    EXPECT_EQ(first, mBoard->UsbController().FetchedFile());

    // Swap: refused with a wrong UID, done with the right one.
    EXPECT_EQ(0, presets(PresetRecord(2, 1, 1, 600, 0x40, 601)));
    // The refused swap must leave the files alone, not just answer 0.
    EXPECT_EQ(first, ReadHost("/mnt/DataFiles/Programs/P600"));
    // The UID names the program expected at the first number. After this swap number 600 holds the
    // one with 0x40, so the erase further down needs 0x40 and is refused with 0x10.
    EXPECT_EQ(1, presets(PresetRecord(2, 1, 1, 600, 0x10, 601)));
    EXPECT_EQ(second, ReadHost("/mnt/DataFiles/Programs/P600"));
    EXPECT_EQ(first, ReadHost("/mnt/DataFiles/Programs/P601"));

    // Erase: a wrong UID or a number outside its kind's range deletes nothing.
    EXPECT_EQ(0, presets(PresetRecord(0, 0, 1, 600, 0x10)));
    EXPECT_EQ(0, presets(PresetRecord(0, 0, 1, 1200, 0x40)));
    // The UID is right here, but 600 is no number of kind 2, so the range is checked as well as
    // the UID.
    EXPECT_EQ(0, presets(PresetRecord(0, 0, 2, 600, 0x40)));
    EXPECT_EQ(second, ReadHost("/mnt/DataFiles/Programs/P600"));
    EXPECT_EQ(1, presets(PresetRecord(0, 0, 1, 600, 0x40)));

    // A short record and an unknown kind answer 0; sub-command 4 gets no reply.
    EXPECT_EQ(0, presets(Bytes{0, 0, 0, 1, 88}));
    // The number and the UID are those of a record that was valid before; the kind 7 alone makes
    // it fail.
    EXPECT_EQ(0, presets(PresetRecord(2, 0, 7, 600, 0x40, 601)));
    EXPECT_TRUE(Exchange(32, Bytes{4, 0, 0}).empty());
}

namespace {

// A multi file as far as its header goes: the magic and the 102-byte record with its UID.
Bytes MultiFile(uint8_t inUIDByte, const std::string& inName)
{
    // The magic is copied as the whole array, so its length follows the constant and is not
    // repeated here.
    Bytes file(std::begin(kMultiMagic), std::end(kMultiMagic));
    Bytes info(kMultiInfoSize, 0);
    info[0] = 1;
    std::copy(inName.begin(), inName.end(), info.begin() + kMultiInfoName);
    // The UID follows the same counting pattern as in the program files, so PresetRecord can
    // address both kinds with one start byte.
    for (int i = 0; i < 8; ++i)
        info[kMultiInfoUID + i] = static_cast<uint8_t>(inUIDByte + i);
    file.insert(file.end(), info.begin(), info.end());
    file.insert(file.end(), 40, inUIDByte);
    return file;
}

// Fails the rename numbered mFailAt (from 1) of those it sees; the IO thread runs the swap.
struct FailOneRename
{
    // Returning false makes the observed call fail. The counter moves for renames alone, since the
    // first condition cuts the second off for other calls. With mFailAt 2 the first rename passes,
    // the second fails and the third passes again, so renames that put the files back are not
    // hindered.
    static bool Observe(const FileCalls::Event& inEvent, void* inContext)
    {
        FailOneRename& self = *static_cast<FailOneRename*>(inContext);
        return inEvent.mKind != FileCalls::Kind::kRename || ++self.mRenames != self.mFailAt;
    }
    // This member has to stay first: the test sets it by position with braces and leaves the
    // counter at its default of 0.
    int mFailAt;
    // The IO thread counts while the test's thread reads the total, hence the atomic.
    std::atomic<int> mRenames{0};
};

}  // namespace

// A program swap and a multi swap whose first, second or third rename fails (EIO) answer 0 and leave
// both files as they were; the same swap then answers 1 and swaps.
TEST_F(HostProtocolOnTheBoardTest, ASwapWhoseRenameFailsAnswersAnErrorAndLeavesBothPresets)
{
    struct Case
    {
        uint8_t kind;
        uint16_t first;
        uint16_t second;
        const char* firstPath;
        const char* secondPath;
        Bytes firstBytes;
        Bytes secondBytes;
    };
    // The files of kind 1 carry their number as it is, 600 as P600; those of kind 2 are named 1000
    // lower, 1200 as M200.
    const Case cases[] = {
        {1, 600, 601, "/mnt/DataFiles/Programs/P600", "/mnt/DataFiles/Programs/P601", ProgramFile(0x10, "First"),
         ProgramFile(0x40, "Second")},
        {2, 1200, 1201, "/mnt/DataFiles/Multis/M200", "/mnt/DataFiles/Multis/M201", MultiFile(0x10, "First"),
         MultiFile(0x40, "Second")},
    };
    const auto presets = [&](const Bytes& inPayload) {
        const auto replies = Exchange(32, inPayload);
        EXPECT_EQ(1u, replies.size());
        return replies.empty() || replies[0].payload.size() != 1 ? -1 : int(replies[0].payload[0]);
    };
    const auto write = [&](const std::string& inPath, const Bytes& inBytes) {
        std::filesystem::create_directories(std::filesystem::path(Host(inPath)).parent_path());
        // The temporary stream closes with the statement, so the file is complete before the board
        // is asked to read its header.
        std::ofstream(Host(inPath), std::ios::binary).write(reinterpret_cast<const char*>(inBytes.data()), long(inBytes.size()));
    };
    ASSERT_EQ(1, presets(Bytes{5, 0, 0})) << "the header files saved";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstPath);
        write(c.firstPath, c.firstBytes);
        write(c.secondPath, c.secondBytes);
        // The headers are re-read from the new files first. With a UID that does not match, the
        // swap would be refused before its first rename and the failure would never be reached.
        ASSERT_EQ(1, presets(PresetRecord(6, 0, c.kind, c.first, 0x10)));
        ASSERT_EQ(1, presets(PresetRecord(6, 0, c.kind, c.second, 0x40)));
        for (int failAt = 1; failAt <= 3; ++failAt) {
            SCOPED_TRACE(failAt);
            FailOneRename fail{failAt};
            // The observer points to a local of this pass, so it is taken off again before the
            // pass ends.
            FileCalls::SetObserver(&FailOneRename::Observe, &fail);
            EXPECT_EQ(0, presets(PresetRecord(2, 1, c.kind, c.first, 0x10, c.second))) << "the host is told";
            FileCalls::SetObserver(nullptr, nullptr);
            // Without this check a swap refused early would pass as a failed rename. The count may
            // exceed failAt, because putting the files back takes renames too.
            EXPECT_GE(fail.mRenames.load(), failAt) << "the rename was tried";
            EXPECT_EQ(c.firstBytes, ReadHost(c.firstPath));
            EXPECT_EQ(c.secondBytes, ReadHost(c.secondPath));
            // The swap goes by way of this temporary name, and a file left there would be a preset
            // missing from its place.
            EXPECT_FALSE(std::filesystem::exists(Host("/mnt/DataFiles/prog_tmp")));
        }
        // The same record works at once after three failures, so they left the stored headers
        // matching the files as well.
        EXPECT_EQ(1, presets(PresetRecord(2, 1, c.kind, c.first, 0x10, c.second)));
        EXPECT_EQ(c.secondBytes, ReadHost(c.firstPath));
        EXPECT_EQ(c.firstBytes, ReadHost(c.secondPath));
    }
}

namespace {

// Every file call the IO thread makes, in order; none is held back.
struct FileCallLog
{
    static bool Observe(const FileCalls::Event& inEvent, void* inContext)
    {
        FileCallLog& self = *static_cast<FileCallLog*>(inContext);
        // The IO thread adds events while the test's thread may read them, so both sides take the
        // lock. The result true lets each call go ahead.
        std::lock_guard<std::mutex> lock(self.mMutex);
        self.mEvents.push_back(inEvent);
        return true;
    }
    // The caller gets a copy made under the lock and can walk through it while further events
    // arrive.
    std::vector<FileCalls::Event> Events()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mEvents;
    }
    std::mutex mMutex;
    std::vector<FileCalls::Event> mEvents;
};

std::string FolderOf(const std::string& inPath)
{
    // For "/mnt/Bin/minigzip" this gives "/mnt/Bin". The path needs a slash; without one it comes
    // back whole.
    return inPath.substr(0, inPath.rfind('/'));
}

}  // namespace

// A received file goes into place flushed first and its folder flushed after: the unpacked copy
// renamed over a program file, and the unpacker, moved as received from /mnt/Temp (both folders).
TEST_F(HostProtocolOnTheBoardTest, AReceivedFileIsFlushedBeforeItsRenameIntoPlaceAndItsFolderAfter)
{
    if (!Board::BoardPrograms::HasGzip())
        GTEST_SKIP() << "this build of the board has no zlib for minigzip";
    std::filesystem::create_directories(Host("/mnt/DataFiles/Programs"));
    const Bytes program = ProgramFile(0x10, "First");
    // The two targets take different ways into place: the program is unpacked beside its target
    // and renamed over it, the unpacker is moved from the temporary folder without unpacking.
    for (const char* target : {"/mnt/DataFiles/Programs/P600", "/mnt/Bin/minigzip"}) {
        SCOPED_TRACE(target);
        FileCallLog log;
        FileCalls::SetObserver(&FileCallLog::Observe, &log);
        UploadGzipped(target, program);
        FileCalls::SetObserver(nullptr, nullptr);
        const std::vector<FileCalls::Event> events = log.Events();
        size_t at = 0;
        // The search looks for the destination, as the source name differs between the two cases.
        // It stops at the end of the list if no such rename took place, which the check below
        // reports.
        while (at < events.size() && !(events[at].mKind == FileCalls::Kind::kRename && events[at].mTo == target))
            ++at;
        ASSERT_LT(at, events.size()) << "the rename into place";
        ASSERT_GT(at, 0u);
        // The flush must be the event directly before the rename. Otherwise a power loss could
        // leave the new name pointing to data that never reached the disk.
        EXPECT_EQ(FileCalls::Kind::kFlush, events[at - 1].mKind);
        EXPECT_EQ(events[at].mPath, events[at - 1].mPath) << "the renamed file is flushed first";
        std::vector<std::string> flushed;
        // The run of folder flushes ends at the first other event, so a folder flushed later does
        // not count.
        for (size_t next = at + 1; next < events.size() && events[next].mKind == FileCalls::Kind::kFlushFolder; ++next)
            flushed.push_back(events[next].mPath);
        std::vector<std::string> folders = {FolderOf(target)};
        // A rename inside one folder changes that folder alone. From /mnt/Temp to /mnt/Bin it
        // changes two, and the target's is expected first.
        if (FolderOf(events[at].mPath) != folders[0])
            folders.push_back(FolderOf(events[at].mPath));
        EXPECT_EQ(folders, flushed) << "then its folder, and the folder it left";
    }
    EXPECT_EQ(program, ReadHost("/mnt/DataFiles/Programs/P600"));
}

TEST_F(HostProtocolOnTheBoardTest, BankSelectAndProgramChangeFromTheHostLoadTheProgramAFewUITicksLater)
{
    testing::internal::CaptureStdout();
    // Control change 0 with value 3 selects the bank and the program change carries 5, both on the
    // first channel. The result 305 is 3 * 100 + 5.
    mBoard->UsbController().Send({0xB0, 0x00, 0x03, 0xC0, 0x05});
    Settle(120);
    // The number is read after 120 ms and again 400 ms later, so the test fails both when the load
    // comes too early and when it does not come at all.
    const int32_t before = CPresetManager::sCurrentPresetNumber.load();
    Settle(400);
    mConsole += testing::internal::GetCapturedStdout();
    EXPECT_NE(305, before) << "not at once";
    EXPECT_EQ(305, CPresetManager::sCurrentPresetNumber.load()) << mConsole;
}
