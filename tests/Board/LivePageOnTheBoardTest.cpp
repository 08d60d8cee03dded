// The LIVE page on the simulated board, through the runner: a program built from the default image,
// whose joystick outputs lead into the fake destination and which has no oscillator, filter or
// envelope, reads as the JOYSTK and macro pages do.
#include <gtest/gtest.h>

#include <string>

#include "tests/Board/RunnerSessionFixture.h"

namespace {

#ifdef RZ_RZBOARD

constexpr int kLiveGroup = 175;

class LivePageOnTheBoardTest : public RunnerSessionFixture
{
protected:
    // Boots, loads inPreset unless it is negative, shows the LIVE page and takes inShot.
    Screen LivePage(int inPreset, const std::string& inShot)
    {
        const std::string load = inPreset >= 0 ? At(1500, "preset " + std::to_string(inPreset)) : "";
        const std::string out = Run(BootScript() + load + Press(2000, kLiveGroup) + Shot(2300, inShot) + At(2400, "end"));
        EXPECT_EQ(std::string::npos, out.find("Sanitizer")) << out;
        return PageArea(ReadShot(inShot));
    }
};

TEST_F(LivePageOnTheBoardTest, TheDefaultProgramReadsNotConnectedAndNamesNoModuleItLacks)
{
    // The instrument boots on a program built from the default image; the group button's picture of
    // the booted instrument is this page.
    const Screen booted = LivePage(-1, "booted");
    ASSERT_FALSE(booted.empty());
    ExpectGolden("booted", "FrameBoardGroup7",
                 "\"No Osc\", \"No Filter\", \"PROG 1 - No Env\", both axes \"Not Connected\"");

    // Program 1 with axis X of mode 1 into the fake destination, program 2 without any connection.
    WriteProgram(1, [](UC::CProgramPreset& p) { p.GetConnections().CreateConnection(66, 0, 0, 70, 0, 16256, 0, 0); });
    WriteProgram(2, [](UC::CProgramPreset&) {});
    const Screen fake = LivePage(1, "fake");
    ASSERT_FALSE(fake.empty());
    EXPECT_TRUE(fake == LivePage(2, "unconnected")) << "a connection into the fake destination is no connection";
    EXPECT_TRUE(fake == booted);
}

#endif

}  // namespace
