// Golden images: a fixed scene of text in both fonts and the primitives, and an exception screen,
// rendered into the frame-buffer double and compared pixel for pixel with the PNG files in golden/.
// Where libpng is missing (the ARM build) the same pixels are compared through their digest.
// RZ_UPDATE_GOLDEN=1 writes the images and digests anew.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "DisplayGolden.h"
#include "LowLevel/CSynthException.h"
#include "LowLevel/FixedSine.h"
#include "LowLevel/SkinColours.h"

using namespace UC;
using namespace UC::DisplayTest;

namespace {

// Draws two fixed pictures and hands each to ExpectGolden under the name of its stored files. The
// scene is built on a cleared screen by DrawTextBlock, DrawRectangles and DrawShapes, with a text
// bar drawn last. Colours and font stay set from one call to the next and later shapes blend over
// earlier ones, so moving a call or changing a coordinate can alter the pixels and then needs new
// golden files.
class DisplayGoldenTest : public DisplayFixture
{
};

// A 4 by 4 dot in one colour: alpha 40 in the corners, 120 along the edges and 255 in the middle
// four, so a single image covers faint, medium and full blending.
const AlphaPixel kDotPixels[16] = {
    MakeAlphaPixel(0x001F, 40),  MakeAlphaPixel(0x001F, 120), MakeAlphaPixel(0x001F, 120), MakeAlphaPixel(0x001F, 40),
    MakeAlphaPixel(0x001F, 120), MakeAlphaPixel(0x001F, 255), MakeAlphaPixel(0x001F, 255), MakeAlphaPixel(0x001F, 120),
    MakeAlphaPixel(0x001F, 120), MakeAlphaPixel(0x001F, 255), MakeAlphaPixel(0x001F, 255), MakeAlphaPixel(0x001F, 120),
    MakeAlphaPixel(0x001F, 40),  MakeAlphaPixel(0x001F, 120), MakeAlphaPixel(0x001F, 120), MakeAlphaPixel(0x001F, 40),
};

void DrawTextBlock()
{
    CDisplay::SetFont(kLargeFontId);
    CDisplay::SetForegroundColour(Palette::kBlack);
    CDisplay::DrawText({4, 2}, "Program 042: Warm Pad", 0);
    CDisplay::SetForegroundColour(Palette::kDarkRed);
    // The literal is split after \x1f because a hex escape takes in every hex digit that follows,
    // and the 4 would become part of the code.
    CDisplay::DrawText({4, 14}, "jumpy Quartz {x} 3\x1f" "4 & 50%", 0);
    CDisplay::SetFont(kSmallFontId);
    CDisplay::SetForegroundColour(Palette::kBlack);
    // This row and the next two draw codes 32 to 126, and the fourth draws 1 to 31. Together they
    // show the small font's whole range but for code 0, which would end the string.
    CDisplay::DrawText({4, 28}, " !\"#$%&'()*+,-./0123456789:;<=>?", 0);
    CDisplay::DrawText({4, 37}, "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_", 0);
    CDisplay::DrawText({4, 46}, "`abcdefghijklmnopqrstuvwxyz{|}~", 0);
    CDisplay::DrawText({4, 55},
                       "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10\x11\x12\x13\x14\x15\x16"
                       "\x17\x18\x19\x1a\x1b\x1c\x1d\x1e\x1f",
                       0);
    CDisplay::SetForegroundColour(Palette::kWhite);
    // Set for the opaque text, which fills in its background.
    CDisplay::SetBackgroundColour(Palette::kBlue);
    CDisplay::DrawText({4, 64}, "Opaque: Cutoff 127%", kTextOpaque);
    CDisplay::SetForegroundColour(Palette::kBlack);
    // Split for the same reason as above: the 2 would otherwise join the escape.
    CDisplay::DrawText({200, 64}, "Tempo\x1f" "2  \x1e Next", 0);
    CDisplay::DrawText({300, 132}, "VERT", kTextVertical);
    CDisplay::DrawText({236, 206}, "Wrapping text goes on below", kTextWrap);
}

void DrawRectangles()
{
    CDisplay::SetForegroundColour(Palette::kBlack);
    // The boxes stand 44 apart and are 40 wide, leaving 4 columns between them, and each tries
    // another mix of frame, fill, rounding and inset.
    CDisplay::DrawRectangle({4, 76, 40, 24}, kDrawFrame);
    CDisplay::SetBackgroundColour(Palette::kLightYellow);
    CDisplay::DrawRectangle({48, 76, 40, 24}, kDrawFrame | kDrawFill);
    CDisplay::SetBackgroundColour(gHomeColor);
    CDisplay::DrawRectangle({92, 76, 40, 24}, kDrawFill | kDrawRounded);
    CDisplay::SetBackgroundColour(Palette::kRed);
    // Red is the background here, but no fill is asked for.
    CDisplay::DrawRectangle({136, 76, 40, 24}, kDrawFrame | kDrawRounded);
    CDisplay::SetBackgroundColour(Palette::kPaleGrey);
    CDisplay::DrawInsetRectangle({180, 76, 40, 24}, kDrawFill | kDrawRounded);
    CDisplay::SetForegroundColour(Palette::kDarkGrey);
    CDisplay::SetBackgroundColour(Palette::kLightGreen);
    CDisplay::DrawInsetRectangle({224, 76, 40, 24}, kDrawFrame | kDrawFill);
    CDisplay::SetBackgroundColour(Palette::kGreen);
    CDisplay::DrawRectangle({268, 76, 48, 24}, kDrawFill);
    CDisplay::SetBackgroundColour(Palette::kWhite);
    // Must follow the green rectangle, as the blend mixes with what is already there: columns 276
    // to 307 lie inside its 268 to 315.
    CDisplay::FillRectBlended({276, 80, 32, 16}, 160);
}

void DrawShapes()
{
    CDisplay::SetBackgroundColour(Palette::kDarkRed);
    for (int direction = 0; direction < 4; ++direction)
        CDisplay::DrawTriangle({static_cast<int16_t>(4 + 14 * direction), 106, 11, 11}, direction);
    CDisplay::SetForegroundColour(Palette::kBlack);
    CDisplay::SetBackgroundColour(Palette::kLightBlue);
    CDisplay::DrawCircle({76, 124}, 14, kDrawFill);
    CDisplay::SetBackgroundColour(Palette::kGreen);
    CDisplay::FillDisc({106, 124}, 11);
    CDisplay::SetBackgroundColour(Palette::kRed);
    // The centres are 14 apart with radii of 11, so this disc overlaps the green one in columns
    // 109 to 117, and the blend is seen over both disc and bare screen.
    CDisplay::FillDiscBlended({120, 124}, 11, 128);
    CDisplay::SetBackgroundColour(Palette::kYellow);
    // The first angle is larger than the second, which tries a range that passes through zero.
    CDisplay::FillSector({152, 124}, 14, 224, 96);
    CDisplay::DrawCircle({152, 124}, 14, 0);
    // Steps of 32 give eight spokes, all of them horizontal, vertical or exactly diagonal.
    for (int angle = 0; angle < 256; angle += 32)
        CDisplay::DrawLine({188, 124}, CDisplay::PointOnCircle(angle, {188, 124}, 16));
    // Starting at 8 keeps each spoke off the axes and diagonals, since 8 + 32n is never a multiple
    // of 32; these are the slopes where antialiasing has partly covered pixels to draw.
    for (int angle = 8; angle < 256; angle += 32)
        CDisplay::DrawAntialiasedLine({226, 124}, CDisplay::PointOnCircle(angle, {226, 124}, 16));
    CDisplay::DrawFocusFrame({254, 108, 40, 32});
    CDisplay::DrawImageStrip({4, 146}, AlphaImage{4, 4, kDotPixels}, 6, false, false, 0);
    CDisplay::DrawImageStrip({32, 146}, AlphaImage{4, 4, kDotPixels}, 3, true, true, Palette::kRed);
    CDisplay::DrawMarkerSquare(44, 146, false, Palette::kBlack, Palette::kYellow);
    CDisplay::DrawMarkerSquare(54, 146, true, Palette::kBlack, Palette::kYellow);
    CDisplay::DrawMarkerDot(68, 149, false, Palette::kBlack, Palette::kRed);
    CDisplay::DrawMarkerDot(78, 149, true, Palette::kBlack, Palette::kRed);
    for (int i = 0; i < 5; ++i)
        CDisplay::DrawSoftDot(static_cast<int16_t>(92 + 8 * i), 149, Palette::kBlue);
    // Nine columns need two bytes per row, so five rows take ten bytes.
    static const uint8_t kBitmap[] = {0xFF, 0x80, 0x81, 0x80, 0xBD, 0x80, 0x81, 0x80, 0xFF, 0x80};
    CDisplay::SetBackgroundColour(Palette::kLavender);
    CDisplay::DrawBitmap({140, 145}, Bitmap1{9, 5, kBitmap}, false);
    // The row comes first, then the two end columns; DrawVLine below takes the column first, then
    // the two end rows.
    CDisplay::DrawHLine(160, 4, 315, Palette::kDarkGrey);
    CDisplay::DrawVLine(316, 160, 200, Palette::kDarkGrey);
}

}  // namespace

TEST_F(DisplayGoldenTest, SceneOfTextAndPrimitives)
{
    CDisplay::ClearScreen();
    DrawTextBlock();
    DrawRectangles();
    DrawShapes();
    CDisplay::SetFont(kLargeFontId);
    CDisplay::SetForegroundColour(Palette::kBlack);
    CDisplay::SetBackgroundColour(gPresetColor);
    CDisplay::DrawRectangle({0, 170, 236, 30}, kDrawFill);
    CDisplay::DrawText({6, 180}, "A12 Init Program", 0);
    // Shows that the scene keeps to arguments the primitives accept, so no assertion report has
    // been drawn into the picture.
    EXPECT_TRUE(ReportedAsserts().empty());
    ExpectGolden("DisplayScene");
}

TEST_F(DisplayGoldenTest, ExceptionScreen)
{
    const CSynthException exception("../../LowLevel/CFPGAManager.cpp", 214, "CFPGAManager: CAN'T LOAD FPGAUI");
    // The screen is not cleared here, so wherever Display leaves pixels alone the picture holds
    // what the fixture's set-up put there.
    CSynthException::Display(exception, "Initialising HighLevel");
    ExpectGolden("DisplayException");
}
