// The README's host session, run by the runner itself: the booted instrument answers each command.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Board/Sim/BoardPrograms.h"
#include "tests/Board/RunnerProcess.h"

namespace {

#ifdef RZ_RZBOARD

// The indented lines between the README's host-session markers.
std::string ReadmeHostSession()
{
    // If the README can't be opened, getline fails at once and the script comes back empty; the
    // test's check for "start rackzantrel" then catches it.
    std::ifstream readme(std::string(RZ_SOURCE_DIR) + "/README.md");
    std::string script;
    bool inside = false;
    for (std::string line; std::getline(readme, line);) {
        // A marker counts only when it is the whole line, and is never copied itself. Between
        // markers the first four characters are cut, so "    at 0 library" gives "at 0 library";
        // lines of four characters or fewer, such as blank ones, are dropped.
        if (line == "<!-- host session -->" || line == "<!-- end of host session -->")
            inside = line == "<!-- host session -->";
        else if (inside && line.size() > 4)
            script += line.substr(4) + "\n";
    }
    return script;
}

// The runner started in a folder of its own, with the board root given as an absolute path or
// relative to that folder.
class HostSessionRunnerTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        // A skip returns before the folder is made, which leaves mFolder empty for TearDown.
        if (!UC::Board::BoardPrograms::HasGzip())
            GTEST_SKIP() << "this build of the board has no zlib for minigzip";
        // mkdtemp writes the final name over the X's, so this must be a writable array.
        char pattern[] = "/tmp/rzhost-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        mFolder = pattern;
    }
    void TearDown() override
    {
        if (!mFolder.empty())
            std::filesystem::remove_all(mFolder);
    }

    // The output of the script, and "status N" with the runner's exit status.
    std::string Run(const std::string& inScript) const
    {
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before the shell starts.
        std::ofstream(mFolder + "/session.rzb") << inScript;
        const std::string root = GetParam() ? mFolder + "/board" : "board";
        // The cd makes both "session.rzb" and a relative "board" resolve inside the folder. The
        // semicolon lets echo run even when the runner fails; if cd fails, the status is that of
        // cd.
        return RunnerProcess::Output("cd " + mFolder + " && " + std::string(RZ_RZBOARD) + " --quiet-kernel --root " + root +
                                     " session.rzb; echo status $?");
    }
    // The test process stays in its own directory, so the path is absolute for both parameters.
    bool Exists(const std::string& inPath) const { return std::filesystem::exists(mFolder + "/board/" + inPath); }

    std::string mFolder;
};

TEST_P(HostSessionRunnerTest, TheReadmeSessionUploadsListsAndReadsBack)
{
    const std::string script = ReadmeHostSession();
    ASSERT_NE(std::string::npos, script.find("start rackzantrel"));
    const std::string text = Run(script);
    EXPECT_NE(std::string::npos, text.find("\nstatus 0\n")) << text;
    EXPECT_TRUE(Exists("mnt/DataFiles/Programs/P600")) << text;
    const char* expected[] = {
        "Can't create dir: /mnt/DataFiles/Programs",
        "host receives FILE_TRANSFERT ReadyToReceive token 2\n",
        "host receives FILE_TRANSFERT LastChunkReceived token 2\n",
        "host receives FILE_TRANSFERT SendStart token 3 count 4\n",
        " P600\n",
        "fetched 34 bytes:\n",
        "  Program 600, as the host keeps it\n",
        "host receives FILE_TRANSFERT LastChunkReceived token 5\n",
        "host receives MANAGE_PRESETS: 01\n",
        "host receives GET_CRASH_LOG: 00\n",
    };
    // The lines must appear in this order. A missing line leaves the position alone, so the later
    // ones are still checked from the last match.
    size_t at = 0;
    for (const char* line : expected) {
        const size_t found = text.find(line, at);
        EXPECT_NE(std::string::npos, found) << line << "\n" << text;
        if (found != std::string::npos)
            at = found;
    }
}

// Every command that takes a local file finds it under the root's "host" folder.
TEST_P(HostSessionRunnerTest, TheLocalFileCommandsWorkUnderEitherRoot)
{
    // The first command creates a.txt, which the next three read, so it has to come first.
    const std::string text = Run("at 0 hostfile a.txt \"some text\"\n"
                                 "at 1 gzip a.txt a.gz\n"
                                 "at 2 chunk 7 0 a.txt\n"
                                 "at 3 upload a.txt /mnt/Temp/a.txt 8\n"
                                 "at 4 fetched copy.bin\n");
    EXPECT_NE(std::string::npos, text.find("\nstatus 0\n")) << text;
    EXPECT_TRUE(Exists("host/a.txt") && Exists("host/a.gz") && Exists("host/copy.bin")) << text;
    EXPECT_EQ(std::string::npos, text.find("cannot")) << text;
    EXPECT_EQ(std::string::npos, text.find("failed")) << text;
    EXPECT_NE(std::string::npos, text.find("host sends BINARY_CHUNK token 7 id 0")) << text;
    EXPECT_NE(std::string::npos, text.find("host sends FILE_TRANSFERT AddFile token 8")) << text;
}

// Bool() gives false, then true, so each test runs with "board" first and with the full path
// second.
INSTANTIATE_TEST_SUITE_P(Roots, HostSessionRunnerTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& inInfo) {
                             return inInfo.param ? "AbsoluteRoot" : "RelativeRoot";
                         });

#endif

}  // namespace
