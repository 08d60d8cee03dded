// The README's host session, run by the runner itself: the booted instrument answers each command.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Board/Sim/BoardPrograms.h"

namespace {

#ifdef RZ_RZBOARD

// The indented lines between the README's host-session markers.
std::string ReadmeHostSession()
{
    std::ifstream readme(std::string(RZ_SOURCE_DIR) + "/README.md");
    std::string script;
    bool inside = false;
    for (std::string line; std::getline(readme, line);) {
        if (line == "<!-- host session -->" || line == "<!-- end of host session -->")
            inside = line == "<!-- host session -->";
        else if (inside && line.size() > 4)
            script += line.substr(4) + "\n";
    }
    return script;
}

// The session with the board root given as an absolute path, and relative to the runner's folder.
class HostSessionRunnerTest : public ::testing::TestWithParam<bool>
{
};

TEST_P(HostSessionRunnerTest, TheReadmeSessionUploadsListsAndReadsBack)
{
    if (!UC::Board::BoardPrograms::HasGzip())
        GTEST_SKIP() << "this build of the board has no zlib for minigzip";
    const std::string script = ReadmeHostSession();
    ASSERT_NE(std::string::npos, script.find("start rackzantrel"));
    char pattern[] = "/tmp/rzhost-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    const std::string folder = pattern;
    const std::string root = GetParam() ? folder + "/board" : "board";
    std::ofstream(folder + "/session.rzb") << script;
    const std::string command = "cd " + folder + " && " + std::string(RZ_RZBOARD) + " --quiet-kernel --root " + root +
                                " session.rzb > out.txt 2>&1";
    EXPECT_EQ(0, std::system(command.c_str()));
    std::ifstream in(folder + "/out.txt");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const bool uploaded = std::filesystem::exists(folder + "/board/mnt/DataFiles/Programs/P600");
    std::filesystem::remove_all(folder);
    EXPECT_TRUE(uploaded) << text;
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
    if (!UC::Board::BoardPrograms::HasGzip())
        GTEST_SKIP() << "this build of the board has no zlib for minigzip";
    char pattern[] = "/tmp/rzhost-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    const std::string folder = pattern;
    const std::string root = GetParam() ? folder + "/board" : "board";
    std::ofstream(folder + "/files.rzb") << "at 0 hostfile a.txt \"some text\"\n"
                                            "at 1 gzip a.txt a.gz\n"
                                            "at 2 chunk 7 0 a.txt\n"
                                            "at 3 upload a.txt /mnt/Temp/a.txt 8\n"
                                            "at 4 fetched copy.bin\n";
    const std::string command = "cd " + folder + " && " + std::string(RZ_RZBOARD) + " --quiet-kernel --root " + root +
                                " files.rzb > out.txt 2>&1";
    EXPECT_EQ(0, std::system(command.c_str()));
    std::ifstream in(folder + "/out.txt");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string host = folder + "/board/host/";
    const bool written[] = {std::filesystem::exists(host + "a.txt"), std::filesystem::exists(host + "a.gz"),
                            std::filesystem::exists(host + "copy.bin")};
    std::filesystem::remove_all(folder);
    EXPECT_TRUE(written[0] && written[1] && written[2]) << text;
    EXPECT_EQ(std::string::npos, text.find("cannot")) << text;
    EXPECT_EQ(std::string::npos, text.find("failed")) << text;
    EXPECT_NE(std::string::npos, text.find("host sends BINARY_CHUNK token 7 id 0")) << text;
    EXPECT_NE(std::string::npos, text.find("host sends FILE_TRANSFERT AddFile token 8")) << text;
}

INSTANTIATE_TEST_SUITE_P(Roots, HostSessionRunnerTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& inInfo) {
                             return inInfo.param ? "AbsoluteRoot" : "RelativeRoot";
                         });

#endif

}  // namespace
