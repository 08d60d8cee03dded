// The seven background slots of the focus frames are shared by every page: a long tour of the
// pages through the runner, focusing, entering and leaving a control on each, must never find them
// all taken (the frame would then draw nothing and the assertion would reach the console).
#include <gtest/gtest.h>

#include <string>

#include "tests/Board/RunnerSessionFixture.h"

namespace {

#ifdef RZ_RZBOARD

constexpr int kFirstGroupKey = 168;
constexpr int kLastGroupKey = 175;
constexpr int kFirstSoftKey = 160;
constexpr int kLastPageSoftKey = 166;
constexpr int kDown = 205;
constexpr int kEnter = 190;
constexpr int kExit = 189;

using FocusFrameSlotsOnTheBoardTest = RunnerSessionFixture;

TEST_F(FocusFrameSlotsOnTheBoardTest, ATourOfEveryPageThreeTimesNeverRunsOutOfFrameSlots)
{
    std::string script = BootScript();
    int at = 1600;
    for (int round = 0; round < 3; ++round)
        for (int group = kFirstGroupKey; group <= kLastGroupKey; ++group) {
            script += Press(at, group);
            at += 150;
            for (int soft = kFirstSoftKey; soft <= kLastPageSoftKey; ++soft, at += 600)
                script += Press(at, soft) + Press(at + 150, kDown) + Press(at + 300, kEnter) + Press(at + 450, kExit);
        }
    const std::string out = Run(script + At(at + 100, "end"));
    ASSERT_NE(std::string::npos, out.find("rackzantrel still ran at the end of the script")) << out;
    EXPECT_EQ(std::string::npos, out.find("ASSERT: mCurrentHiliteBackground")) << out;
}

#endif

}  // namespace
