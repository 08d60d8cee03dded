// The JOYSTK page on the simulated board, through the runner: switch 130 steps the joystick mode and
// shows the page, switch 133 shows it as it is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/Board/RunnerSessionFixture.h"

namespace {

#ifdef RZ_RZBOARD

class JoystickPageOnTheBoardTest : public RunnerSessionFixture
{
};

TEST_F(JoystickPageOnTheBoardTest, SwitchOneThirtyStepsTheModeAndOneThirtyThreeKeepsIt)
{
    const std::string out = Run(BootScript() + Press(2000, 130) + Shot(2300, "JoyMode2") + Press(2500, 130) +
                                Shot(2800, "JoyMode3") + Press(3000, 130) + Shot(3300, "JoyMode1") + Press(3500, 170) +
                                Press(3800, 133) + Shot(4100, "JoyShown") + At(4300, "end"));
    const std::vector<UC::Colour> mode2 = ReadShot("JoyMode2");
    const std::vector<UC::Colour> mode3 = ReadShot("JoyMode3");
    const std::vector<UC::Colour> mode1 = ReadShot("JoyMode1");
    ASSERT_FALSE(mode2.empty()) << out;
    EXPECT_NE(mode2, mode3) << "the second press lights mode 3";
    EXPECT_NE(mode3, mode1) << "the third goes back to mode 1";
    EXPECT_NE(mode1, mode2);
    EXPECT_EQ(mode1, ReadShot("JoyShown")) << "133 shows the page with the mode unchanged";
    ExpectGolden("JoyMode2", "JoystickPageMode2", "the page after one press of 130");
}

#endif

}  // namespace
