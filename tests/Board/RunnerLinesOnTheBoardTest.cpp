// The runner's own lines about the running programs: when a program ends, and what the value
// popup shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/Board/RunnerSessionFixture.h"

namespace {

#ifdef RZ_RZBOARD

class RunnerLinesOnTheBoardTest : public RunnerSessionFixture
{
protected:
    // The virtual time (ms) stamped on the first line holding inPart, -1 without one.
    static double StampOf(const std::string& inOut, const std::string& inPart)
    {
        const size_t found = inOut.find(inPart);
        if (found == std::string::npos)
            return -1;
        const size_t start = inOut.rfind('\n', found) + 1;
        if (inOut.compare(start, 1, "[") != 0)
            return -1;
        return std::strtod(inOut.c_str() + start + 1, nullptr);
    }
};

// The end of the script, the power going off and a program's own exit are stamped with the time
// they happened at, not with the time the program started.
TEST_F(RunnerLinesOnTheBoardTest, ProgramEndLinesCarryTheTimeOfTheirEvent)
{
    struct Row
    {
        std::string script;
        const char* line;
        double from;  // the earliest time the line may carry
        double to;    // and the latest
    };
    const std::string main = "at 0 library\n" + Modules() + "at 0 start rackzantrel\n";
    const Row rows[] = {
        {main + "at 1700 end\n", "rackzantrel still ran at the end of the script", 1700, 1700},
        {"at 0 library\nat 0 shortcuts 5\nat 0 power on\nat 1500 power off\n", "fwupgrader ran until the power went off",
         1500, 1500},
        {"at 0 library\nat 0 power on\nat 3000 end\n", "fwupgrader exited with status 1", 1, 3000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        const std::string out = Run(row.script);
        const double stamp = StampOf(out, row.line);
        EXPECT_GE(stamp, row.from) << out;
        EXPECT_LE(stamp, row.to) << out;
    }
}

// A pot of the top level moved: the popup's caption and the value beside it.
TEST_F(RunnerLinesOnTheBoardTest, TheValuePopupLineHoldsTheCaptionAndTheValueText)
{
    const std::string out = Run(BootScript() + At(2000, "panel 1 8 0") + At(2100, "valuepopup") + At(2200, "end"));
    const std::vector<std::string> popups = Lines(out, "value popup: ");
    ASSERT_EQ(1u, popups.size()) << out;
    EXPECT_EQ("value popup: shown \"GlbLev1 - master:\" \"0.060\"", popups[0]);
}

#endif

}  // namespace
