// The 2D ENV page on the simulated board, through the runner: point edit on the path (the message,
// point 1 red, the encoder choosing the point), the joystick moving the selected point and given back
// to the program's joystick module by Exit and by a program load, and the page's moves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/Board/RunnerSessionFixture.h"

namespace {

#ifdef RZ_RZBOARD

// The path's top-left corner on the screen: the part at (3, 4) of the page under the menu bar, the
// path at (64, 32) of the part.
constexpr int kPathLeft = 3 + 64;
constexpr int kPathTop = 18 + 4 + 32;
// Point 1 of the default program: horizontal and vertical value 3072, at offsets 27 and 59.
constexpr int kPointOneX = 27;
constexpr int kPointOneY = 59;
constexpr UC::Colour kRed = 0x7C00;
// The parameter messages of the 2D envelope (module 71) and of the joystick module (66) of slot 1.
constexpr const char* kEnvelopeMessage = "d4 01 47";
constexpr const char* kJoystickMessage = "d4 01 42";

class EnvelopePageOnTheBoardTest : public RunnerSessionFixture
{
protected:
    // Boots, leaves the owner dialog, opens the program group and the 2D ENV page (row A focused).
    std::string Session(const std::string& inScript)
    {
        const std::string out = Run(BootScript() + Press(1600, 170) + Press(1700, 162) + inScript);
        EXPECT_EQ(std::string::npos, out.find("Sanitizer")) << out;
        return out;
    }
    // Down from row A to the path, Enter: point edit.
    static std::string EditPath(int inMs) { return Presses(inMs, {205, 190}); }
    // The joystick's horizontal axis fully right (a raw value beyond its range).
    static std::string AxisRight(int inMs) { return At(inMs, "panel 22 15 255"); }
    static std::string AxisMiddle(int inMs) { return At(inMs, "panel 22 8 0"); }
    static std::string EncoderTurn(int inMs) { return At(inMs, "panel 64 1 0"); }
    UC::Colour PixelOfShot(const std::string& inShot, int inX, int inY) const
    {
        const std::vector<UC::Colour> screen = ReadShot(inShot);
        return screen.size() == 320u * 234u ? screen[inY * 320 + inX] : 0xFFFF;
    }
};

TEST_F(EnvelopePageOnTheBoardTest, EnterOnThePathEditsPointOneWhichTheJoystickMovesToTheRightEdge)
{
    const std::string out = Session(EditPath(2000) + At(2300, "valuepopup") + Shot(2350, "EnvBoardPointEdit") +
                                    AxisRight(2400) + Shot(2500, "EnvBoardPointMoved") + At(2600, "dsp log") +
                                    At(2700, "end"));
    const std::vector<std::string> popups = Lines(out, "value popup: ");
    ASSERT_EQ(1u, popups.size()) << out;
    EXPECT_NE(std::string::npos, popups[0].find("shown \"Use Joystick to move points\"")) << popups[0];
    ExpectGolden("EnvBoardPointEdit", "EnvBoardPointEdit", "point 1 red, the message in the value popup");
    EXPECT_EQ(kRed, PixelOfShot("EnvBoardPointEdit", kPathLeft + kPointOneX + 4, kPathTop + kPointOneY));
    // The stick at its top sets (71, 11), point 1's horizontal value, and the red marker reaches 69.
    EXPECT_LE(1, Sent(out, kEnvelopeMessage, 2400)) << out;
    EXPECT_EQ(0, Sent(out, kJoystickMessage, 2400)) << out;
    EXPECT_EQ(kRed, PixelOfShot("EnvBoardPointMoved", kPathLeft + 69 + 4, kPathTop + kPointOneY));
    EXPECT_NE(kRed, PixelOfShot("EnvBoardPointMoved", kPathLeft + kPointOneX + 4, kPathTop + kPointOneY));
}

TEST_F(EnvelopePageOnTheBoardTest, TheEncoderReachesPointFiveAndAFifthTurnKeepsIt)
{
    std::string script = EditPath(2000);
    for (int turn = 0; turn < 4; ++turn)
        script += EncoderTurn(2300 + 100 * turn);
    script += Shot(2750, "EnvBoardPointFive") + EncoderTurn(2800) + Shot(2950, "fifthTurn") + At(3000, "end");
    Session(script);
    ExpectGolden("EnvBoardPointFive", "EnvBoardPointFive", "point 5 red, point 1 ivory");
    const Screen four = PageArea(ReadShot("EnvBoardPointFive"));
    ASSERT_FALSE(four.empty());
    EXPECT_TRUE(four == PageArea(ReadShot("fifthTurn")));
}

TEST_F(EnvelopePageOnTheBoardTest, ExitAndAProgramLoadGiveTheJoystickBackToTheProgram)
{
    // Exit: the stick drives the joystick module (66, 8) again.
    const std::string exited = Session(EditPath(2000) + AxisRight(2300) + Press(2400, 189) + AxisMiddle(2600) +
                                       At(2800, "dsp log") + At(2900, "end"));
    EXPECT_LE(1, Sent(exited, kEnvelopeMessage, 2300)) << exited;
    EXPECT_LE(1, Sent(exited, kJoystickMessage, 2600)) << exited;
    EXPECT_EQ(0, Sent(exited, kEnvelopeMessage, 2600)) << exited;

    // A program load during the edit updates the page, which ends the point edit.
    const std::string loaded =
        Session(EditPath(2000) + At(2300, "preset 1") + AxisRight(2800) + At(3000, "dsp log") + At(3100, "end"));
    EXPECT_NE(std::string::npos, loaded.find("current preset 1")) << loaded;
    EXPECT_LE(1, Sent(loaded, kJoystickMessage, 2800)) << loaded;
    EXPECT_EQ(0, Sent(loaded, kEnvelopeMessage, 2800)) << loaded;
}

TEST_F(EnvelopePageOnTheBoardTest, TheJoystickMovingThePointsKeepsTheRunWhole)
{
    // The sanitizer builds watch this one: the IO thread sets the selected point's parameters while the
    // UI thread redraws the path and the encoder moves the selection.
    std::string script = EditPath(2000);
    for (int step = 0; step < 40; ++step) {
        const int at = 2200 + 20 * step;
        script += At(at, "panel " + std::to_string(step % 2 == 0 ? 22 : 21) + " " + std::to_string(step % 16) + " " +
                             std::to_string((step * 37) % 256));
        if (step % 8 == 7)
            script += EncoderTurn(at + 10);
    }
    const std::string out = Session(script + At(3100, "dsp log") + At(3200, "print moves done") + At(3300, "end"));
    EXPECT_NE(std::string::npos, out.find("moves done")) << out;
    EXPECT_LE(10, Sent(out, kEnvelopeMessage, 2200)) << out;
}

TEST_F(EnvelopePageOnTheBoardTest, LeftFromTheTimesAndTheScaleReachesRowDAndTheTriggerRow)
{
    // Row A, down to the path, down to row C, right to T3->4, up to T2->3, left: row D; Enter opens its
    // popup. Then from row D: right to row C, right to T3->4, down to T4->5, T5->1 and the scale,
    // left: the trigger row; Enter opens its popup.
    Session(Presses(2000, {205, 205, 207, 204, 206, 190}) + Shot(2700, "EnvBoardRowD") + Press(2800, 189) +
            Presses(3000, {207, 207, 205, 205, 205, 206, 190}) + Shot(3800, "EnvBoardTriggerRow") + At(3900, "end"));
    ExpectGolden("EnvBoardRowD", "EnvBoardRowD", "the connection popup under row D");
    ExpectGolden("EnvBoardTriggerRow", "EnvBoardTriggerRow", "the connection popup under the trigger row");
}

#endif

}  // namespace
