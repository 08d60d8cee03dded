// The JOYSTK page on the simulated board, through the runner: switch 130 steps the joystick mode and
// shows the page, switch 133 shows it as it is, and each mode's rows list that mode's axis outputs.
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

// A connection added on a row through its popups (Enter, "Add Connection", the first module, its first
// input) leaves the joystick output the row lists: axis a of mode m is output a + 2 (m - 1).
TEST_F(JoystickPageOnTheBoardTest, EachModesRowsAddFromThatModesAxisOutputs)
{
    const struct
    {
        int modePresses;  // of 130, from mode 1
        bool xRow;        // the X row is below the Y row
        const char* port;
    } cases[] = {{0, true, "00"}, {1, true, "02"}, {1, false, "03"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.modePresses) + (c.xRow ? " X" : " Y"));
        std::string script = BootScript() + (c.modePresses > 0 ? Press(2000, 130) : "") + Press(2200, 133);
        script += (c.xRow ? Press(2300, 205) : "") + Presses(2400, {190, 190, 190, 190}) + Shot(2950, "added");
        const std::string out = Run(script + At(3100, "dsp log") + At(3200, "end"));
        // Slot 1's ADD_CONNECTION to LFO 1's AM input; the source port is the ninth byte.
        EXPECT_EQ(1, Sent(out, std::string("8f 01 00 00 00 01 35 00 ") + c.port + " 03", 2400)) << out;
        if (c.modePresses == 1 && c.xRow)
            ExpectGolden("added", "JoystickPageMode2XConnected", "mode 2's X row lists the connection");
    }
}

#endif

}  // namespace
