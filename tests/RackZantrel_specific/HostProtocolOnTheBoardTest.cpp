// The host protocol on the simulated board: the USB controller peer plays the host against the
// main program's IO thread, UI thread and MIDI manager over MainIODriver.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Board/Peers/HostProtocol.h"
#include "Board/Sim/BoardPrograms.h"
#include "Board/Sim/HostProtocolRig.h"
#include "Board/Sim/SimBoard.h"
#include "Platform/Host/HostHooks.h"
#include "Platform/Host/VirtualClock.h"
#include "tests/Support/RuntimeReset.h"

using namespace UC;
using Bytes = std::vector<uint8_t>;
namespace HP = UC::Board::HostProtocol;

namespace {

constexpr Platform::Nanoseconds kMs = Platform::kNsPerMs;

class HostProtocolOnTheBoardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntimeGlobals();
        mBoard.reset(new Board::CSimBoard());
        mRig.reset(new Board::CHostProtocolRig(*mBoard));
        testing::internal::CaptureStdout();
        ASSERT_TRUE(mRig->Start());
        Settle(100);
        mConsole += testing::internal::GetCapturedStdout();
        mBoard->UsbController().TakeReceived();
    }

    void TearDown() override
    {
        testing::internal::CaptureStdout();
        mRig.reset();
        mBoard.reset();
        testing::internal::GetCapturedStdout();
    }

    void Settle(int inMs)
    {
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
        for (const auto& message : mBoard->UsbController().TakeReceived())
            replies.push_back(HP::Decode(message.bytes));
        return replies;
    }

    std::vector<HP::Decoded> FileCommand(uint8_t inCmd, uint8_t inToken, const std::string& inPath, uint32_t inCount = 0,
                                         int inMs = 300)
    {
        return Exchange(30, HP::FileTransferRecord(inCmd, inToken, inPath, inCount), inMs);
    }

    std::vector<HP::Decoded> Chunk(uint8_t inToken, uint32_t inId, const Bytes& inFile)
    {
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

    static uint8_t FileCmd(const HP::Decoded& inReply) { return inReply.payload.empty() ? 0xFF : inReply.payload[0]; }

    std::unique_ptr<Board::CSimBoard> mBoard;
    std::unique_ptr<Board::CHostProtocolRig> mRig;
    std::string mConsole;
};

}  // namespace

TEST_F(HostProtocolOnTheBoardTest, AGzippedFileInThreeChunksIsInstalledAndReadBack)
{
    Bytes plain;
    const Bytes packed = GzippedFile("upload.txt", &plain);
    const uint32_t count = uint32_t((packed.size() + HP::kChunkData - 1) / HP::kChunkData);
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
    EXPECT_EQ(plain, ReadHost("/mnt/DataFiles/upload.txt"));
    EXPECT_EQ(std::filesystem::perms::owner_all,
              std::filesystem::status(Host("/mnt/DataFiles/upload.txt")).permissions() & std::filesystem::perms::all);

    replies = FileCommand(5, 9, "/mnt/DataFiles/upload.txt", 0, 3000);
    ASSERT_GE(replies.size(), 2u) << mConsole;
    EXPECT_EQ(6, FileCmd(replies[0])) << "SendStart";
    EXPECT_EQ(replies.size() - 1, replies[0].payload[67] | replies[0].payload[68] << 8);
    EXPECT_EQ(plain, mBoard->UsbController().FetchedFile());
}
