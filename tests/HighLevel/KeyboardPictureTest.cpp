// The keyboard picture: its pixels against the golden image, the separations that run the full
// height and those that start below the black keys, and a redraw that changes nothing.
#include <gtest/gtest.h>

#include <string>

#include "HighLevel/CKeyboardDialog.h"
#include "tests/LowLevel/DisplayGolden.h"

using namespace UC;
using namespace UC::DisplayTest;

namespace {

constexpr int kLeft = 30;
constexpr int kTop = 100;

class KeyboardPictureTest : public DisplayFixture
{
protected:
    void SetUp() override
    {
        DisplayFixture::SetUp();
        mKeyboard.SetPosition(Point{kLeft, kTop});
        mKeyboard.SetActive(true);
        mKeyboard.Draw();
    }
    // One row of the picture, '#' for black and '.' for white, from x to x2 (picture coordinates).
    static std::string KeyRow(int inY, int inX1, int inX2)
    {
        std::string row;
        for (int x = inX1; x <= inX2; ++x)
            row += At(kLeft + x, kTop + inY) == 0 ? '#' : (At(kLeft + x, kTop + inY) == 0x7FFF ? '.' : '?');
        return row;
    }

    CKeyboardDialog mKeyboard;
};

TEST_F(KeyboardPictureTest, ThePictureMatchesTheGoldenImage)
{
    ExpectGolden("KeyboardPicture");
}

TEST_F(KeyboardPictureTest, KeysAndSeparationsSitWhereTheRuleSaysAndNothingSpillsOut)
{
    EXPECT_EQ(0, Inked(0, 0, 319, kTop - 1)) << "nothing above the picture";
    EXPECT_EQ(0, Inked(0, kTop + 46, 319, 233)) << "nothing below it";
    EXPECT_EQ(0, Inked(kLeft + 261, kTop, 319, kTop + 45)) << "nothing right of its 261 columns";
    // Across the black keys: F sharp at 6, G sharp at 17, A sharp at 28, the full separation at 40
    // (B to C), C sharp at 46.
    EXPECT_EQ("#.....#######....#######....#######.....#.....######", KeyRow(10, 0, 51));
    // Below them only the separations, every ten columns.
    EXPECT_EQ("#.........#.........#.........#.........#.........#", KeyRow(35, 0, 50));
    for (int y = 0; y < 46; ++y) {
        EXPECT_EQ('#', KeyRow(y, 40, 40)[0]) << "the B-C separation at 40 runs the full height, y " << y;
        EXPECT_EQ('#', KeyRow(y, 260, 260)[0]) << "the right end, y " << y;
        EXPECT_EQ(y == 0 || y == 45 ? '#' : '.', KeyRow(y, 255, 255)[0]) << "inside the last C, y " << y;
    }
    EXPECT_EQ(".", KeyRow(30, 31, 31)) << "the A sharp key ends above y 30, where the separation at 30 goes on";
    EXPECT_EQ("#", KeyRow(30, 30, 30));
}

TEST_F(KeyboardPictureTest, ARedrawLeavesThePictureUnchanged)
{
    const std::vector<Colour> first = Screen();
    mKeyboard.Update();
    mKeyboard.Draw();
    EXPECT_TRUE(first == Screen());
}

}  // namespace
