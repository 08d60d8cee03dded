// Host commands through the runner's host against the running programs: the replies the host sees
// and the files left on the board.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/Board/RunnerSessionFixture.h"

namespace {

#ifdef RZ_RZBOARD

class HostTransferRunnerTest : public RunnerSessionFixture
{
protected:
    static int Count(const std::string& inText, const std::string& inPart)
    {
        return static_cast<int>(Lines(inText, inPart).size());
    }
    // Each row of a table on a root of its own.
    void FreshRoot()
    {
        for (const auto& entry : std::filesystem::directory_iterator(mRoot))
            std::filesystem::remove_all(entry.path());
        std::filesystem::create_directories(mRoot + "/mnt/Bin");
    }
    // The running main program, or the updater held in update mode by its shortcut keys.
    static std::string Program(bool inUpdater)
    {
        return inUpdater ? "at 0 library\nat 0 shortcuts 5\nat 0 power on\n" : "at 0 library\n" + Modules() + "at 0 start rackzantrel\n";
    }
};

// A transfer announced with no chunk ends at once, as one transfer: the receipt, one installation
// (one hand-over for the updater, whose copier answers), one final reply, and the host's next
// command is answered.
TEST_F(HostTransferRunnerTest, ATransferOfNoChunkEndsOnceAndTheNextCommandIsAnswered)
{
    struct Row
    {
        bool updater;  // the updater in update mode, else the main program
        const char* path;
        int handOvers;
        const char* ending;
    };
    const Row rows[] = {
        {false, "/mnt/Bin/fwupgrader.bin", 1, "ProcessingAck token 0"},
        {false, "/mnt/Bin//fwupgrader.bin", 1, "ProcessingAck token 0"},
        {true, "/mnt/Bin/fwupgrader.bin", 1, "ProcessingAck token 0"},
        {false, "/mnt/Bin/minigzip", 0, "ProcessingAck token 0"},
        // Nothing to unpack: the unpacking fails, and so the mode change, whose error the host gets.
        {false, "/mnt/Temp/empty.txt", 0, "Error token 0 code 3 'Can't chmod /mnt/Temp/empty.txt'"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.updater ? "updater: " : "main program: ") + row.path);
        FreshRoot();
        const std::string out = Run(Program(row.updater) + At(1000, std::string("ft AddFile 7 ") + row.path + " 0") +
                                    At(1400, "ft GetDirTree 8 /mnt/Temp") + At(1800, row.updater ? "power off" : "end"));
        EXPECT_EQ(1, Count(out, "host receives FILE_TRANSFERT ReadyToReceive token 7")) << out;
        EXPECT_EQ(1, Count(out, "host receives FILE_TRANSFERT LastChunkReceived token 7")) << out;
        EXPECT_EQ(row.handOvers, Count(out, "cmd:/mnt/Bin/copier")) << out;
        EXPECT_EQ(1, Count(out, "host receives FILE_TRANSFERT ProcessingAck") + Count(out, "host receives FILE_TRANSFERT Error"))
            << out;
        EXPECT_EQ(1, Count(out, std::string("host receives FILE_TRANSFERT ") + row.ending)) << out;
        EXPECT_EQ(1, Count(out, "host receives FILE_TRANSFERT SendStart token 8")) << out;
    }
}

#endif

}  // namespace
