// The runner's "dialogs" command: each dialog of the plane stack with its class name, screen
// position and size, the page first, and a popup opened above it listed after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HighLevel/CKalvexConnectionDialog.h"
#include "tests/Board/RunnerSessionFixture.h"

namespace {

#ifdef RZ_RZBOARD

class DialogsCommandOnTheBoardTest : public RunnerSessionFixture
{
};

TEST_F(DialogsCommandOnTheBoardTest, ListsThePageAndThePopupsAboveItWithTheirPlaces)
{
    const std::string out = Run(BootScript() + "at 1500 module add 10 0\nat 1600 dialogs\nat 1700 connpage 10\n" +
                                "at 1800 dialogs\nat 1900 end\n");
    const std::vector<std::string> counts = Lines(out, "dialogs: ");
    ASSERT_EQ(2u, counts.size()) << out;
    const std::vector<std::string> before = Lines(out, "dialog 0: ");
    ASSERT_EQ(2u, before.size()) << out;
    EXPECT_EQ(before[0], before[1]) << "the page stays at the bottom";
    const int x = (320 - UC::CKalvexConnectionDialog::kWidth) / 2;
    const int y = 18 + (186 - UC::CKalvexConnectionDialog::kHeight) / 2;
    const std::string popup = "dialog " + std::to_string(std::stoi(counts[1].substr(counts[1].find(": ") + 2)) - 1) +
                              ": CKalvexConnectionDialog at (" + std::to_string(x) + ", " + std::to_string(y) +
                              ") 165 x 175";
    EXPECT_EQ(1u, Lines(out, popup).size()) << out;
    EXPECT_NE(counts[0], counts[1]) << "the popup adds one plan";
}

#endif  // RZ_RZBOARD

}  // namespace
