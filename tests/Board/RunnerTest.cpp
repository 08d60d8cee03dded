// The runner's script: the built-in demo session end to end, and the refusal of bad lines.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Board/Runner/BoardCommands.h"
#include "Board/Runner/ScriptRunner.h"
#include "Board/Sim/SimBoard.h"

using namespace UC;

namespace {

// A board with the runner's commands, writing into a string.
struct ScriptedBoard
{
    // AddBoardCommands runs in the constructor body, when board, out and runner are all built.
    ScriptedBoard() { Board::AddBoardCommands(runner, board); }

    bool Parse(const std::string& inScript, std::string* outError)
    {
        std::istringstream script(inScript);
        return runner.Parse(script, outError);
    }

    // The order of these members matters: runner is built on out, so out has to be declared before
    // it, and both board and out outlive runner on destruction.
    Board::CSimBoard board;
    std::ostringstream out;
    Board::CScriptRunner runner{out};
};

// A refused script is recorded as a failure with the parser's message, but Run still follows,
// since a fatal ASSERT cannot be used in a function that returns a value.
std::string RunScript(const std::string& inScript)
{
    ScriptedBoard scripted;
    std::string error;
    EXPECT_TRUE(scripted.Parse(inScript, &error)) << error;
    scripted.runner.Run();
    return scripted.out.str();
}

// A session of Board/Scripts/.
std::string ScriptFile(const std::string& inName)
{
    // A file that cannot be opened gives an empty string here; the demo test then fails on its
    // first expected line.
    std::ifstream file(std::string(RZ_SOURCE_DIR) + "/Board/Scripts/" + inName);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Parses without running, so the refusals come from the parser alone.
std::string ParseError(const std::string& inScript)
{
    ScriptedBoard scripted;
    std::string error;
    EXPECT_FALSE(scripted.Parse(inScript, &error)) << inScript;
    return error;
}

}  // namespace

TEST(RunnerTest, DemoSessionShowsPeriodMissedExpiriesRefusedRemovalAndFreshState)
{
    const std::string out = RunScript(ScriptFile("hwtimer-demo.rzb"));
    const char* expected[] = {
        "[     0.000 ms] read /proc/hwtimer -> 16: \"901.0.110\"\n",
        "[     0.000 ms] ioctl /proc/hwtimer 0x8004F009 3: 20160\n",
        "[   100.000 ms] read /proc/hwtimer -> 20: nb_IRQ_missed 0, last_wakeup_count_us 100170, last_load_value_us 100170, "
        "wakeup_type 0",
        "[   450.000 ms] read /proc/hwtimer -> 20: nb_IRQ_missed 0, last_wakeup_count_us 100170",
        "[   500.000 ms] read /proc/hwtimer -> 20: nb_IRQ_missed 2, last_wakeup_count_us 300510, last_load_value_us 100170",
        "[   600.000 ms] rmmod HwTimer: exit status 1\n",
        "[   600.000 ms] rmmod HwTimer: exit status 0\n",
        "[   610.000 ms] read /proc/hwtimer -> 20: nb_IRQ_missed 0, last_wakeup_count_us 0, last_load_value_us 0, wakeup_type 1",
    };
    // Each search starts where the previous match began, so the lines must come in this order,
    // with others allowed between them. This is what puts the refused rmmod before the successful
    // one at 600 ms.
    size_t at = 0;
    for (const char* line : expected) {
        const size_t found = out.find(line, at);
        ASSERT_NE(std::string::npos, found) << line << "\nin\n" << out;
        at = found;
    }
}

TEST(RunnerTest, MalformedLinesAreRefusedWithTheirNumber)
{
    EXPECT_EQ("line 2: expected: at <ms> <command> ...", ParseError("# comment\nin 5 insmod HwTimer\n"));
    EXPECT_EQ("line 1: unknown command 'launch'", ParseError("at 0 launch\n"));
    EXPECT_EQ("line 1: usage: ioctl PATH REQUEST [ARGUMENT]", ParseError("at 0 ioctl /proc/hwtimer\n"));
    // A negative time gets the same message as a line that does not start with "at".
    EXPECT_EQ("line 1: expected: at <ms> <command> ...", ParseError("at -3 end\n"));
}
