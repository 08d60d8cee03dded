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

TEST(HostSessionRunnerTest, TheReadmeSessionUploadsListsAndReadsBack)
{
    if (!UC::Board::BoardPrograms::HasGzip())
        GTEST_SKIP() << "this build of the board has no zlib for minigzip";
    const std::string script = ReadmeHostSession();
    ASSERT_NE(std::string::npos, script.find("start rackzantrel"));
    char pattern[] = "/tmp/rzhost-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    const std::string root = pattern;
    std::ofstream(root + "/session.rzb") << script;
    const std::string command = std::string(RZ_RZBOARD) + " --quiet-kernel --root " + root + " " + root +
                                "/session.rzb > " + root + "/out.txt 2>&1";
    EXPECT_EQ(0, std::system(command.c_str()));
    std::ifstream in(root + "/out.txt");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove_all(root);
    const char* expected[] = {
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

#endif

}  // namespace
