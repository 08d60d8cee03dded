// The README's host session, run as the runner runs it: the instrument answers each host command.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "Board/Runner/BoardCommands.h"
#include "Board/Runner/HostCommands.h"
#include "Board/Runner/ScriptRunner.h"
#include "Board/Runner/SerialPeerCommands.h"
#include "Board/Sim/SimBoard.h"
#include "tests/Support/RuntimeReset.h"

using namespace UC;

namespace {

// The indented lines between the README's host-session markers.
std::string ReadmeHostSession()
{
    std::ifstream readme(std::string(RZ_SOURCE_DIR) + "/README.md");
    std::string line;
    std::string script;
    bool inside = false;
    while (std::getline(readme, line)) {
        if (line == "<!-- host session -->")
            inside = true;
        else if (line == "<!-- end of host session -->")
            inside = false;
        else if (inside && line.size() > 4)
            script += line.substr(4) + "\n";
    }
    return script;
}

}  // namespace

TEST(HostSessionRunnerTest, TheReadmeSessionUploadsListsAndReadsBack)
{
    const std::string script = ReadmeHostSession();
    ASSERT_NE(std::string::npos, script.find("protocol start"));
    TestSupport::ResetRuntimeGlobals();
    std::ostringstream out;
    {
        Board::CSimBoard board;
        Board::CScriptRunner runner(out);
        Board::AddBoardCommands(runner, board);
        Board::AddSerialPeerCommands(runner, board);
        Board::AddHostCommands(runner, board);
        std::istringstream in(script);
        std::string error;
        ASSERT_TRUE(runner.Parse(in, &error)) << error;
        testing::internal::CaptureStdout();
        runner.Run();
        testing::internal::GetCapturedStdout();
    }
    const std::string text = out.str();
    const char* expected[] = {
        "protocol started",
        "host receives FILE_TRANSFERT ReadyToReceive token 2\n",
        "host receives FILE_TRANSFERT LastChunkReceived token 2\n",
        "host receives FILE_TRANSFERT SendStart token 3 count 2\n",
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
