// The JOYSTK page on the simulated board, through the runner: switch 130 steps the joystick mode and
// shows the page, switch 133 shows it as it is, and each mode's rows list that mode's axis outputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "tests/Board/RunnerSessionFixture.h"

namespace {

#ifdef RZ_RZBOARD

// The page stands under the menu bar: the X/Y view at (25, 65) of the page, the mode indicator at
// (240, 55).
constexpr int kPageTop = 18;
constexpr int kFieldLeft = 25;
constexpr int kFieldTop = kPageTop + 65;
constexpr int kFieldSize = 108;
constexpr int kIndicatorLeft = 240;
constexpr int kIndicatorTop = kPageTop + 55;
// The current mode's disc, the other two, and the marker's fill (the default skin's live colour).
constexpr UC::Colour kCurrentDisc = 0x631A;
constexpr UC::Colour kOtherDisc = 0x7DEF;
constexpr UC::Colour kMarkerFill = 0x3A78;

class JoystickPageOnTheBoardTest : public RunnerSessionFixture
{
protected:
    // The colour at the centre of disc inDisc (0 to 2) of the mode indicator.
    UC::Colour Disc(const std::string& inShot, int inDisc) const
    {
        const std::vector<UC::Colour> screen = ReadShot(inShot);
        return screen.size() == 320u * 234u ? screen[(kIndicatorTop + 5) * 320 + kIndicatorLeft + 5 + 20 * inDisc] : 0xFFFF;
    }
    void ExpectCurrentDisc(const std::string& inShot, int inDisc) const
    {
        for (int disc = 0; disc < 3; ++disc)
            EXPECT_EQ(disc == inDisc ? kCurrentDisc : kOtherDisc, Disc(inShot, disc)) << inShot << " disc " << disc + 1;
    }
    // The marker's centre on the screen: the middle of the box of its fill inside the field, (-1, -1)
    // when there is none.
    std::pair<int, int> Marker(const std::string& inShot) const
    {
        const std::vector<UC::Colour> screen = ReadShot(inShot);
        int left = 320, right = -1, top = 234, bottom = -1;
        for (int y = kFieldTop; y < kFieldTop + kFieldSize && screen.size() == 320u * 234u; ++y)
            for (int x = kFieldLeft; x < kFieldLeft + kFieldSize; ++x)
                if (screen[y * 320 + x] == kMarkerFill) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return right < 0 ? std::make_pair(-1, -1) : std::make_pair((left + right) / 2, (top + bottom) / 2);
    }
    // A panel word of a joystick axis with the 12-bit reading inRaw / 4.
    static std::string Axis(int inMs, int inId, int inRaw)
    {
        const int reading = inRaw / 4;
        return At(inMs, "panel " + std::to_string(inId) + " " + std::to_string(reading >> 8) + " " +
                            std::to_string(reading & 0xFF));
    }
};

constexpr int kAxisY = 21;
constexpr int kAxisX = 22;
// The marker at rest, in the middle of the field.
constexpr int kRestX = kFieldLeft + kFieldSize / 2;
constexpr int kRestY = kFieldTop + kFieldSize / 2;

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
    // The disc of the mode in effect is the light grey one, the other two are salmon.
    ExpectCurrentDisc("JoyMode2", 1);
    ExpectCurrentDisc("JoyMode3", 2);
    ExpectCurrentDisc("JoyMode1", 0);
}

// The stick's two axes over their raw ranges: control 21 (Y, inverted, 2304 to 12544) moves the marker
// up and down, control 22 (X, 2432 to 13568) across, in mode 1 and, after 130, in mode 2 over that
// mode's own values. The marker travels 27 pixels each way from the middle.
TEST_F(JoystickPageOnTheBoardTest, TheYWordsMoveTheMarkerUpAndDownAsTheXWordsMoveItAcross)
{
    const struct
    {
        int id, raw;
        int x, y;  // the marker's centre on the screen afterwards
    } words[] = {
        {kAxisY, 7424, kRestX, kRestY},            // the middle of Y's range
        {kAxisY, 2304, kRestX, kRestY - 27},       // its top
        {kAxisY, 4864, kRestX, kRestY - 13},       // a quarter of the way down
        {kAxisY, 12544, kRestX, kRestY + 27},      // its bottom
        {kAxisY, 0, kRestX, kRestY - 27},          // beyond the top
        {kAxisX, 13568, kRestX + 27, kRestY - 27}, // X right, Y stays
        {kAxisY, 16380, kRestX + 27, kRestY + 27}, // beyond the bottom
        {kAxisX, 2432, kRestX - 27, kRestY + 27},  // X left
        {kAxisX, 8000, kRestX, kRestY + 27},       // X back to the middle
    };
    // The UI thread takes the panel's words at its own ticks: each shot waits 150 ms for the redraw.
    std::string script = BootScript() + Press(2000, 133) + Shot(2200, "rest");
    int ms = 2300;
    for (size_t i = 0; i < std::size(words); ++i, ms += 200)
        script += Axis(ms, words[i].id, words[i].raw) + Shot(ms + 150, "word" + std::to_string(i));
    // Mode 2 starts from its own values at rest; its Y and X words move the marker as mode 1's did.
    script += Press(ms, 130) + Shot(ms + 200, "mode2") + Axis(ms + 300, kAxisY, 2304) + Shot(ms + 450, "mode2Up") +
              Axis(ms + 500, kAxisX, 13568) + Shot(ms + 650, "mode2UpRight") + At(ms + 700, "dsp log") +
              At(ms + 800, "end");
    const std::string out = Run(script);
    EXPECT_EQ(std::make_pair(kRestX, kRestY), Marker("rest")) << out;
    for (size_t i = 0; i < std::size(words); ++i)
        EXPECT_EQ(std::make_pair(words[i].x, words[i].y), Marker("word" + std::to_string(i)))
            << "control " << words[i].id << " raw " << words[i].raw;
    EXPECT_EQ(std::make_pair(kRestX, kRestY), Marker("mode2"));
    ExpectCurrentDisc("mode2", 1);
    EXPECT_EQ(std::make_pair(kRestX, kRestY - 27), Marker("mode2Up"));
    EXPECT_EQ(std::make_pair(kRestX + 27, kRestY - 27), Marker("mode2UpRight"));
    ExpectGolden("word6", "JoystickPageRightDown", "mode 1, the marker right and down");
    ExpectGolden("mode2UpRight", "JoystickPageMode2RightUp", "mode 2, the marker right and up");
    // Each Y word of mode 2 reaches the DSPs as module 66's Y2 (slot 1, parameter 6).
    EXPECT_EQ(1, Sent(out, "d4 01 42 01 06", ms + 300)) << out;
}

// What a first word does on a fresh start: each axis's filter starts from the value 0, so a first
// word that scales to 0 is taken as no move. On the inverted Y axis that is the word at or beyond the
// bottom of its range (raw 16380, the bytes 15 255), on X the word at or beyond its left end (raw 0);
// the same bytes on X (full right) and 0 0 on Y (full up) move the marker at once.
TEST_F(JoystickPageOnTheBoardTest, AFirstWordThatScalesToZeroIsNoMoveOnEitherAxis)
{
    Run(BootScript() + Press(2000, 133) + Axis(2200, kAxisY, 16380) + Axis(2210, kAxisX, 0) + Shot(2400, "zeros") +
        Axis(2500, kAxisY, 0) + Axis(2510, kAxisX, 16380) + Shot(2700, "fulls") + Axis(2800, kAxisY, 16380) +
        Axis(2810, kAxisX, 0) + Shot(3000, "zerosAgain") + At(3100, "end"));
    EXPECT_EQ(std::make_pair(kRestX, kRestY), Marker("zeros"));
    EXPECT_EQ(std::make_pair(kRestX + 27, kRestY - 27), Marker("fulls"));
    EXPECT_EQ(std::make_pair(kRestX - 27, kRestY + 27), Marker("zerosAgain"));
}

// The first X word of a mode, before any Y word, sends the pair with the Y the program holds (8128 in
// the default program), in mode 1 after boot and in mode 2 after 130.
TEST_F(JoystickPageOnTheBoardTest, TheFirstXWordSendsTheYThatTheProgramHolds)
{
    const std::string out = Run(BootScript() + Axis(2000, kAxisX, 13568) + Press(2200, 130) +
                                Axis(2500, kAxisX, 2432) + At(2700, "dsp log") + At(2800, "end"));
    EXPECT_EQ(1, Sent(out, "a4 01 00 00 80 3f c0 1f", 2000)) << "mode 1, X right: " << out;
    EXPECT_EQ(1, Sent(out, "a4 01 01 00 00 00 c0 1f", 2500)) << "mode 2, X left: " << out;
    EXPECT_EQ(0, Sent(out, "a4 01 01 00 00 00 00 00", 2000));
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
