// Shapes and pictures: their sizes, looks when disabled, tiling, the ring pictures, and clipping at the screen edge.
#include <gtest/gtest.h>

#include <vector>

#include "LowLevel/CLabel.h"
#include "LowLevel/CRawImage.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/TelephoneButton.h"
#include "LowLevel/WidgetImages.h"
#include "WidgetTestFixture.h"

namespace UC {
namespace WidgetTest {
namespace {

// Draws shapes and pictures into the screen memory and reads single pixels, colour counts or whole
// snapshots back. The usual path is to build a widget at a position, draw it, sample the screen,
// then change a state such as disabled and draw again over the old result. Paper repaints the
// background where two drawings must be compared from the same start. The screen is shared within
// a test, so shapes are placed apart or redrawn on purpose.
constexpr Colour kDark = 0x0842;

class WidgetShape : public WidgetFixture
{
};

// Both end points belong to the line: 41 - 5 + 1 = 37 pixels. Counting the whole screen and then
// the span alone shows that nothing was painted elsewhere, and 37 grey pixels show that the
// disabled line covers the old one.
TEST_F(WidgetShape, LineSpansItsEndPoints)
{
    CLine* line = Placed(new CLine(Point{5, 18}, Point{41, 18}, kRed), 0, 0);
    EXPECT_EQ(line->GetBounds().w, 37);
    EXPECT_EQ(line->GetBounds().h, 1);
    line->SetPosition(Point{5, 18});
    line->Draw();
    EXPECT_EQ(CountOf(kRed, 0, 0, kScreenWidth - 1, kScreenHeight - 1), 37);
    EXPECT_EQ(CountOf(kRed, 5, 18, 41, 18), 37);
    line->Disable();
    line->Draw();
    EXPECT_EQ(CountOf(kGrey, 5, 18, 41, 18), 37);
}

// Radius 9 has a ready-made ring picture. It fills with the second colour although no fill flag is
// given, and the outline colour is not used at all.
TEST_F(WidgetShape, RingPictureCirclePaintsItsSquareInTheColourBesideIt)
{
    Paper(kDark);
    CCircle* circle = Placed(new CCircle(9, kBlue, kRed, 0), 100, 100);
    // The pixel just left of the circle at its top row, set after placing and before drawing. Its
    // colour turns up in both corners of the 21 x 21 square from 99 to 119, so it is read while
    // drawing, and no background pixel is left there.
    DisplayTest::FrameBufferMemory()[99 + kScreenWidth * 100] = 0x1111;
    circle->Draw();
    EXPECT_EQ(circle->GetBounds().w, 19);
    EXPECT_EQ(At(99, 99), 0x1111);
    EXPECT_EQ(At(119, 119), 0x1111);
    EXPECT_EQ(At(109, 109), kRed);
    EXPECT_EQ(CountOf(kBlue, 98, 98, 120, 120), 0);
    // The ring is black and anti-aliased: the top of the ring is darker than the fill inside it.
    EXPECT_LT(At(109, 100) >> 10, 8u);
    EXPECT_EQ(CountOf(kDark, 99, 99, 119, 119), 0);
}

// There is no ring picture for radius 8, so the outline is drawn in its own colour and the middle
// keeps the background unless a fill is asked for. The top of the ring is at x 50 + 8 = 58.
TEST_F(WidgetShape, OtherRadiusDrawsAnAliasedRingFilledOnlyWhenAsked)
{
    CCircle* open = Placed(new CCircle(8, kBlue, kRed, 0), 50, 50);
    open->Draw();
    EXPECT_EQ(At(58, 50), kBlue);
    EXPECT_EQ(At(58, 58), kPaper);
    CCircle* filled = Placed(new CCircle(8, kBlue, kRed, kDrawFill), 100, 50);
    filled->Draw();
    EXPECT_EQ(At(108, 58), kRed);
    filled->Disable();
    filled->Draw();
    EXPECT_EQ(At(108, 50), kGrey);
}

TEST_F(WidgetShape, CirclesAtTheScreenEdgeClipLikeTheEngineDrawsThemInside)
{
    // The same circle drawn inside by the engine and over the left edge by the shape.
    CCircle* inside = Placed(new CCircle(8, kBlue, kRed, kDrawFill), 40, 100);
    inside->Draw();
    const std::vector<Colour> reference = Snapshot();
    Paper(kPaper);
    CCircle* edge = Placed(new CCircle(8, kBlue, kRed, kDrawFill), -5, 100);
    edge->Draw();
    const std::vector<Colour> clipped = Snapshot();
    for (int y = 95; y <= 125; ++y) {
        for (int x = 0; x <= 15; ++x) {
            // The two circles are 40 - (-5) = 45 pixels apart, so screen column 0 must match
            // column 45 of the reference. The range runs past the circle's right side, which also
            // checks that nothing spills over there.
            EXPECT_EQ(clipped[x + kScreenWidth * y], reference[x + 45 + kScreenWidth * y]) << x << ", " << y;
        }
    }
    AssertCapture capture;
    const struct
    {
        int16_t radius;
        int16_t x;
        // Mixes radii with and without a ring picture over several edges. The first circle is
        // wholly outside, from -20 to -4, and must draw nothing without raising a report.
        int16_t y;
    } edges[] = {{8, -20, -20}, {8, 310, 225}, {9, -4, 5}, {18, 300, 215}, {3, -6, -6}, {30, -40, 100}};
    for (const auto& c : edges) {
        Placed(new CCircle(c.radius, kBlue, kRed, kDrawFill), c.x, c.y)->Draw();
    }
    EXPECT_TRUE(capture.Nothing());
}

// Disabling turns the rectangle's frame grey and its fill white, but the rounded rectangle keeps
// its fill colour. The triangle's 25 pixels are the same ones before and after, repainted in
// white.
TEST_F(WidgetShape, DisabledRectanglesAndTriangles)
{
    CRectangle* rectangle = Placed(new CRectangle(Rect{0, 0, 30, 20}, kRed, kBlue, kDrawFrame | kDrawFill), 10, 10);
    rectangle->Disable();
    rectangle->Draw();
    EXPECT_EQ(At(10, 10), kGrey);
    EXPECT_EQ(At(20, 20), kWhite);
    CRoundedRectangle* rounded = Placed(new CRoundedRectangle(Rect{0, 0, 30, 20}, kBlue), 60, 10);
    rounded->Disable();
    rounded->Draw();
    EXPECT_EQ(At(75, 20), kBlue);
    CTriangle* triangle = Placed(new CTriangle(Rect{0, 0, 9, 9}, kRed, kTriangleRight), 110, 10);
    triangle->Draw();
    EXPECT_EQ(CountOf(kRed, 110, 10, 118, 18), 25);
    triangle->Disable();
    triangle->Draw();
    EXPECT_EQ(CountOf(kWhite, 110, 10, 118, 18), 25);
}

TEST_F(WidgetShape, RaisedRectangleUsesTheInsetLook)
{
    CRectangle* raised = Placed(new CRectangle(Rect{0, 0, 30, 20}, kRed, kBlue, kDrawFrame | kDrawFill), 10, 10);
    raised->SetRaised();
    raised->Draw();
    EXPECT_EQ(At(10, 10), kRed);
    EXPECT_EQ(At(20, 20), kBlue);
}

// The fill turns white while the outline stays red. The marks and the right edge at x 57 are off
// at first and appear on the next draw after their fields are set.
TEST_F(WidgetShape, DisabledRackSlotKeepsItsOutlineColour)
{
    CRackRectangle* slot = Placed(new CRackRectangle(kRed, kBlue, 3), 20, 20);
    slot->Disable();
    slot->Draw();
    EXPECT_EQ(At(30, 20), kRed);
    EXPECT_EQ(At(20, 50), kRed);
    EXPECT_EQ(At(21, 21), kRed);
    EXPECT_EQ(At(40, 50), kWhite);
    EXPECT_EQ(At(57, 50), kPaper);
    slot->mMarks = 1;
    slot->mRightEdge = 1;
    slot->Draw();
    EXPECT_EQ(At(30, 45), kRed);
    EXPECT_EQ(At(57, 50), kRed);
}

// A 32 x 32 picture whose every pixel is its own colour.
std::vector<Colour> Gradient(int inW, int inH)
{
    // Colours run from 0x0400 in row order, so a shifted or swapped pixel shows up as a wrong
    // value. A 32 x 32 picture ends at 0x07FF.
    std::vector<Colour> pixels(static_cast<size_t>(inW * inH));
    for (int i = 0; i < inW * inH; ++i) {
        pixels[i] = static_cast<Colour>(0x0400 + i);
    }
    return pixels;
}

TEST_F(WidgetShape, TextureTilesWholeTilesThenTheStripsAndTheCorner)
{
    const std::vector<Colour> pixels = Gradient(32, 32);
    // The image holds a pointer into the vector, which must therefore outlive the drawing.
    const Image image = {32, 32, pixels.data()};
    // 100 is 3 * 32 + 4 and 50 is 1 * 32 + 18, which leaves a strip on the right, one at the
    // bottom and a corner where they meet.
    CTexture* texture = Placed(new CTexture(Rect{0, 0, 100, 50}, &image), 10, 20);
    EXPECT_EQ(texture->mColumns, 3);
    EXPECT_EQ(texture->mRows, 1);
    EXPECT_EQ(texture->mRemainingWidth, 4);
    EXPECT_EQ(texture->mRemainingHeight, 18);
    texture->Draw();
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 100; ++x) {
            // Stops at the first wrong pixel instead of listing up to 5000 failures.
            ASSERT_EQ(At(10 + x, 20 + y), pixels[(y % 32) * 32 + (x % 32)]) << x << ", " << y;
        }
    }
    EXPECT_EQ(At(110, 20), kPaper);
    EXPECT_EQ(At(10, 70), kPaper);
}

// At -8, -3 the screen's corner must show column 8 of row 3, and the picture's last pixel lands on
// 20 - 8 - 1 = 11 and 10 - 3 - 1 = 6.
TEST_F(WidgetShape, PicturesOverTheEdgeShowTheirOwnPart)
{
    const std::vector<Colour> pixels = Gradient(20, 10);
    const Image image = {20, 10, pixels.data()};
    CRawImage* raw = Placed(new CRawImage(&image), -8, -3);
    raw->Draw();
    EXPECT_EQ(At(0, 0), pixels[3 * 20 + 8]);
    EXPECT_EQ(At(11, 6), pixels[9 * 20 + 19]);
    EXPECT_EQ(At(12, 6), kPaper);
    std::vector<AlphaPixel> alpha(20 * 10, MakeAlphaPixel(kBlue, 255));
    // This pixel lies off the screen at 310, 230. It would show up if the picture were aligned to
    // its far corner instead of being cut.
    alpha[9 * 20 + 19] = MakeAlphaPixel(kRed, 255);
    const AlphaImage alphaImage = {20, 10, alpha.data()};
    CRawImageAlpha* blended = Placed(new CRawImageAlpha(&alphaImage), 310, 230);
    blended->Draw();
    EXPECT_EQ(At(319, 233), kBlue);
    EXPECT_EQ(At(309, 233), kPaper);
}

// The box starts ticked, so part of its 7 x 7 inside is not white. With the value 2 all 49 pixels
// are white again, so drawing also wipes the old tick.
TEST_F(WidgetShape, CheckBoxTicksOnlyForExactlyOne)
{
    CCheckBox* box = Placed(new CCheckBox(kWhite), 10, 10);
    box->Draw();
    EXPECT_LT(CountOf(kWhite, 12, 12, 18, 18), 49);
    box->mChecked = 2;
    box->Draw();
    EXPECT_EQ(CountOf(kWhite, 12, 12, 18, 18), 49);
}

// The frame stays black and the inside takes the other colour; the frame colour ends up in the
// letter's pixels.
TEST_F(WidgetShape, BoxFrameColourSetterColoursItsText)
{
    CBox* box = Placed(new CBox("A", kSmallFontId), 10, 10);
    box->SetFrameColour(kRed);
    box->SetColour(kBlue);
    box->Draw();
    EXPECT_EQ(box->GetBounds().w, 13);
    EXPECT_EQ(box->GetBounds().h, 11);
    EXPECT_EQ(At(10, 10), 0x0000);
    EXPECT_EQ(At(11, 11), kBlue);
    EXPECT_GT(CountOf(kRed, 14, 12, 19, 19), 3);
    CBoxCadre* cadre = Placed(new CBoxCadre(Point{0, 0}), 40, 10);
    cadre->Draw();
    // The whole 15 x 13 box less a 9 x 7 opening leaves 132 pixels, a border 3 wide on each side.
    EXPECT_EQ(CountOf(0x2800, 40, 10, 54, 22), 15 * 13 - 9 * 7);
}

TEST_F(WidgetShape, TelephoneButtonPlacesItsIcon)
{
    std::vector<AlphaPixel> pixels(48 * 48, MakeAlphaPixel(kBlue, 255));
    const AlphaImage icon = {48, 48, pixels.data()};
    TelephoneButton* plain = Make<TelephoneButton>("MIDI", &icon, 79, 70, kRed, nullptr);
    // Centred with the half pixel dropped: (79 - 48) / 2 = 15.
    EXPECT_EQ(plain->mIcon->GetBounds().x, 15);
    EXPECT_EQ(plain->mIcon->GetBounds().y, 16);
    EXPECT_EQ(plain->mSubtitle, nullptr);
    EXPECT_EQ(plain->GetChildCount(), 3u);
    TelephoneButton* both = Make<TelephoneButton>("Velocity", &icon, 79, 70, kRed, "Aftert.");
    // Moving the button carries its parts along: the icon goes to 100 + 15. With a subtitle it
    // sits 26 below the button's top instead of 16, making room for the extra line.
    both->SetPosition(Point{100, 50});
    EXPECT_EQ(both->mIcon->GetBounds().x, 115);
    EXPECT_EQ(both->mIcon->GetBounds().y, 76);
    EXPECT_EQ(both->mSubtitle->GetBounds().y, 63);
    EXPECT_EQ(both->mTitle->GetBounds().w, 79);
    EXPECT_EQ(both->mTitle->GetBounds().h, 20);
    both->SetActive(true);
    both->Draw();
    // The middle of the icon: 115 + 24 and 76 + 24. The next sample is near the lower left corner,
    // where the active button shows its own colour.
    EXPECT_EQ(At(139, 100), kBlue);
    EXPECT_EQ(At(101, 115), kRed);
}

// Both are drawn on a repainted background and compared pixel by pixel, so no difference at all is
// accepted.
TEST_F(WidgetShape, ShadedRectangleIsTheEngineFrame)
{
    CShadedRectangle* shaded = Placed(new CShadedRectangle(Rect{0, 0, 60, 40}), 50, 50);
    shaded->Draw();
    const std::vector<Colour> drawn = Snapshot();
    Paper(kPaper);
    CDisplay::DrawFocusFrame(Rect{50, 50, 60, 40});
    EXPECT_TRUE(Changed(drawn, Snapshot()).empty());
}

TEST_F(WidgetShape, EveryPlaceholderHasItsStatedSize)
{
    const struct
    {
        WidgetImageId id;
        int width;
        int height;
    } sizes[] = {
        {kImageCheckMark, 7, 7},      {kImageScrollMarkSmall, 10, 5}, {kImageScrollMarkLarge, 14, 7},
        {kImageArrowRight, 7, 7},     {kImageArrowDown, 7, 7},        {kImageRing3, 7, 7},
        {kImageRing9, 19, 19},        {kImageRing18, 37, 37},         {kImageSongStop, 11, 11},
        {kImageSongPlay, 11, 11},     {kImageCloseMark, 8, 8},        {kImageEditFrameTop, 1, 3},
        {kImageEditFrameBottomRight, 9, 9},
    };
    for (const auto& c : sizes) {
        EXPECT_EQ(GetWidgetImage(c.id).width, c.width) << GetWidgetImage(c.id).name;
        EXPECT_EQ(GetWidgetImage(c.id).height, c.height) << GetWidgetImage(c.id).name;
    }
    for (int id = 0; id < kWidgetImageCount; ++id) {
        // The table is indexed by image id, so its rows must stay in the order of the ids.
        EXPECT_EQ(kWidgetImages[id].id, id);
    }
    // The radii with a ring picture, each 2 * radius + 1 wide, such as 37 for 18. A radius without
    // one gives null, which a caller has to check before use.
    for (int radius : {3, 4, 5, 6, 9, 11, 18}) {
        ASSERT_NE(GetRingImage(radius), nullptr);
        EXPECT_EQ(GetRingImage(radius)->width, 2 * radius + 1);
    }
    EXPECT_EQ(GetRingImage(8), nullptr);
}

}  // namespace
}  // namespace WidgetTest
}  // namespace UC
