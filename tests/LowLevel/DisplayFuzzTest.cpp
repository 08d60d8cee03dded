// Random primitives with random coordinates, sizes, angles and flags: the frame buffer is exactly
// one screen, so under the address sanitizer any write beyond it or beyond a caller's array faults.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "DisplayTestSupport.h"

using namespace UC;
using namespace UC::DisplayTest;

namespace {

// Calls the display primitives with pseudo-random arguments and leaves it to the address sanitizer
// to notice a stray access. DrawOne sets random colours, picks one of 32 choices and gives the
// primitive an array no larger than its arguments describe, so an overrun leaves the allocation. A
// failed assertion does not end the run: DrawnAssert counts it and draws the report, which
// exercises that path too. Display state such as the font, the temporary buffer and the screen
// stack carries over from call to call, and the test resets the last two after each seed.
class Fuzzer
{
public:
    // A seed repeats its sequence within one build only. The distribution's algorithm and the
    // order in which function arguments are evaluated are up to the implementation, so another
    // toolchain may draw different scenes from the same seed.
    explicit Fuzzer(uint32_t inSeed) : mRandom(inSeed) {}

    // Both ends are included, and inLow must not exceed inHigh.
    int32_t Between(int32_t inLow, int32_t inHigh)
    {
        return std::uniform_int_distribution<int32_t>(inLow, inHigh)(mRandom);
    }
    // Mostly near the screen, sometimes anywhere in 16 bits.
    int16_t Coordinate()
    {
        return static_cast<int16_t>(Between(0, 9) == 0 ? Between(-32768, 32767) : Between(-60, 380));
    }
    // Negative and zero sizes are wanted here: a primitive has to cope with them, not only with
    // sizes larger than the screen.
    int16_t Size() { return static_cast<int16_t>(Between(0, 9) == 0 ? Between(-32768, 32767) : Between(-5, 340)); }
    // Used where the caller must supply a pixel for each position: at most 48 * 48 = 2304 of them,
    // so the arrays stay small.
    int16_t SmallSize() { return static_cast<int16_t>(Between(-2, 48)); }
    Point AnyPoint() { return Point{Coordinate(), Coordinate()}; }
    Rect AnyRect() { return Rect{Coordinate(), Coordinate(), Size(), Size()}; }
    Colour AnyColour() { return static_cast<Colour>(Between(0, 0xFFFF)); }
    uint8_t Alpha() { return static_cast<uint8_t>(Between(0, 255)); }
    // Reaches beyond both ends of the valid turn, 0 to 255.
    int32_t Angle() { return Between(-20, 280); }
    std::string Text()
    {
        // The text may be empty. Its bytes run from 1 to 255, leaving out 0, so c_str() ends where
        // the string does, and codes that no font holds occur as well.
        std::string text(static_cast<size_t>(Between(0, 80)), ' ');
        for (char& c : text)
            c = static_cast<char>(Between(1, 255));
        return text;
    }

private:
    std::mt19937 mRandom;
};

int sAsserts = 0;

// Counts, and draws the report as the program would.
void DrawnAssert(const char* inText, const char* inFile, int inLine)
{
    ++sAsserts;
    // The reporter receives the text first, while the report takes it last.
    CDisplay::DrawAssertReport(inFile, inLine, inText);
}

class DisplayFuzzTest : public DisplayFixture
{
protected:
    void SetUp() override
    {
        DisplayFixture::SetUp();
        // Comes after the base set-up, so that a reporter installed there is replaced by the
        // counting one.
        CDisplay::SetAssertReporter(&DrawnAssert);
    }
};

void DrawOne(Fuzzer& io)
{
    CDisplay::SetForegroundColour(io.AnyColour());
    CDisplay::SetBackgroundColour(io.AnyColour());
    // Both ends count, so 31 is the default branch. The choices with two labels, alpha images and
    // text, come up twice as often as the others.
    switch (io.Between(0, 31)) {
    case 0:
        CDisplay::DrawHLine(io.Coordinate(), io.Coordinate(), io.Coordinate(), io.AnyColour());
        break;
    case 1:
        CDisplay::DrawVLine(io.Coordinate(), io.Coordinate(), io.Coordinate(), io.AnyColour());
        break;
    case 2:
        CDisplay::BlendPixel(io.Coordinate(), io.Coordinate(), io.AnyColour(), io.Alpha());
        break;
    case 3:
        CDisplay::BlendHLine(io.Coordinate(), io.Coordinate(), io.Coordinate(), io.AnyColour(), io.Alpha());
        break;
    case 4:
        CDisplay::DrawLine(io.AnyPoint(), io.AnyPoint());
        break;
    case 5:
        CDisplay::DrawAntialiasedLine(io.AnyPoint(), io.AnyPoint());
        break;
    case 6:
        CDisplay::DrawCircle(io.AnyPoint(), io.Size(), static_cast<uint32_t>(io.Between(0, 3)));
        break;
    case 7:
        CDisplay::FillDisc(io.AnyPoint(), io.Size());
        break;
    case 8:
        CDisplay::FillDiscBlended(io.AnyPoint(), io.Size(), io.Alpha());
        break;
    case 9:
        CDisplay::FillSector(io.AnyPoint(), io.Size(), io.Angle(), io.Angle());
        break;
    case 10:
        // Directions 0 to 3 are the ones the golden scene draws; -1 and 4 try the values just
        // outside them.
        CDisplay::DrawTriangle(io.AnyRect(), io.Between(-1, 4));
        break;
    case 11:
        CDisplay::DrawRectangle(io.AnyRect(), static_cast<uint32_t>(io.Between(0, 255)));
        break;
    case 12:
        CDisplay::DrawInsetRectangle(io.AnyRect(), static_cast<uint32_t>(io.Between(0, 255)));
        break;
    case 13:
        CDisplay::FillRectBlended(io.AnyRect(), io.Alpha());
        break;
    case 14:
        CDisplay::DrawFocusFrame(io.AnyRect());
        break;
    case 15:
    case 16: {
        const Rect rect = {io.Coordinate(), io.Coordinate(), io.SmallSize(), io.SmallSize()};
        // One negative side makes the product negative, which max turns into an empty array whose
        // data() may be null. Two negative sides give a small positive count, such as -2 * -1 = 2,
        // which does no harm as the array is merely longer than needed.
        std::vector<AlphaPixel> pixels(static_cast<size_t>(std::max(rect.w * rect.h, 0)));
        for (AlphaPixel& pixel : pixels)
            pixel = static_cast<AlphaPixel>(io.Between(0, 0x7FFFFFFF));
        if (io.Between(0, 1))
            CDisplay::DrawAlphaImage(rect, pixels.data());
        else
            CDisplay::DrawAlphaMask(rect, pixels.data(), io.AnyColour());
        break;
    }
    case 17: {
        const uint16_t w = static_cast<uint16_t>(io.Between(0, 20));
        const uint16_t h = static_cast<uint16_t>(io.Between(0, 20));
        // Holds a single w by h image, whatever the count passed below, which runs from -3 to 40.
        std::vector<AlphaPixel> pixels(static_cast<size_t>(w) * h, MakeAlphaPixel(io.AnyColour(), io.Alpha()));
        CDisplay::DrawImageStrip(io.AnyPoint(), AlphaImage{w, h, pixels.data()}, io.Between(-3, 40), io.Between(0, 1),
                                 io.Between(0, 1), io.AnyColour());
        break;
    }
    case 18: {
        const Rect rect = {io.Coordinate(), io.Coordinate(), io.SmallSize(), io.SmallSize()};
        std::vector<Colour> pixels(static_cast<size_t>(std::max(rect.w * rect.h, 0)), io.AnyColour());
        CDisplay::DrawRawImage(rect, pixels.data());
        break;
    }
    case 19: {
        const uint16_t w = static_cast<uint16_t>(io.Between(0, 40));
        const uint16_t h = static_cast<uint16_t>(io.Between(0, 40));
        std::vector<Colour> pixels(static_cast<size_t>(w) * h, io.AnyColour());
        // The rectangle is drawn independently of the image size, so it may be larger than the
        // pixels supplied.
        CDisplay::DrawImage(io.AnyRect(), Image{w, h, pixels.data()});
        break;
    }
    case 20: {
        const uint16_t w = static_cast<uint16_t>(io.Between(0, 40));
        const uint16_t h = static_cast<uint16_t>(io.Between(0, 40));
        // Each row is padded to whole bytes: a width of 9 takes (9 + 7) / 8 = 2 bytes, and a width
        // of 0 takes none.
        std::vector<uint8_t> bits(static_cast<size_t>((w + 7) / 8) * h, static_cast<uint8_t>(io.Between(0, 255)));
        CDisplay::DrawBitmap(io.AnyPoint(), Bitmap1{w, h, bits.data()}, io.Between(0, 1));
        break;
    }
    case 21: {
        const int16_t h = static_cast<int16_t>(io.Between(0, 12));
        // The row length follows the current font, not the glyph's own width. That width goes up
        // to 40, past the 8 or 16 columns such a row holds, so the reader has to stop at the row's
        // end.
        std::vector<uint8_t> bits(static_cast<size_t>(h) * Font::GetCurrentByteWidth(), 0xA5);
        CDisplay::DrawGlyph(io.AnyPoint(), Glyph{static_cast<int16_t>(io.Between(-3, 40)), h, bits.data()},
                            io.Between(0, 1));
        break;
    }
    case 22:
    case 23: {
        // Ids 0 and 3 have no font. The choice also sets the row length that later glyph calls
        // work with.
        CDisplay::SetFont(static_cast<uint32_t>(io.Between(0, 3)));
        const std::string text = io.Text();
        CDisplay::DrawText(io.AnyPoint(), text.c_str(), static_cast<uint32_t>(io.Between(0, 255)));
        break;
    }
    case 24:
        CDisplay::DrawSoftDot(io.Coordinate(), io.Coordinate(), io.AnyColour());
        break;
    case 25:
        CDisplay::DrawMarkerSquare(io.Coordinate(), io.Coordinate(), io.Between(0, 1), io.AnyColour(), io.AnyColour());
        CDisplay::DrawMarkerDot(io.Coordinate(), io.Coordinate(), io.Between(0, 1), io.AnyColour(), io.AnyColour());
        break;
    case 26:
        // Saves and restores are picked independently, so the stack sees restores with nothing
        // saved as well as long runs of saves.
        CDisplay::SaveScreen(io.AnyRect());
        break;
    case 27:
        CDisplay::RestoreScreen();
        break;
    case 28: {
        Rect rect = io.AnyRect();
        // The length has no relation to the rectangle, so the copy must be bounded by the size it
        // is given; 0 is possible too.
        std::vector<Colour> area(static_cast<size_t>(io.Between(0, 3000)));
        if (io.Between(0, 1))
            CDisplay::CopyRectToBuffer(rect, area.data(), static_cast<int32_t>(area.size()));
        else
            CDisplay::CopyBufferToRect(rect, area.data(), static_cast<int32_t>(area.size()));
        break;
    }
    case 29:
        // The mode stays as set until this choice comes up again, so the primitives in between are
        // tried with the temporary buffer on and off.
        CDisplay::UseTempScreenBuffer(io.Between(0, 1));
        CDisplay::FlushTempBufferToFramebuffer(io.Coordinate(), io.Coordinate());
        break;
    case 30: {
        Point position = {0, 0};
        Font::AlignText(io.Text().c_str(), static_cast<uint32_t>(io.Between(0, 3)), io.AnyRect(), position,
                        static_cast<uint32_t>(io.Between(0, 127)), io.Coordinate());
        break;
    }
    default:
        CDisplay::DrawErrorReport("v", io.Between(0, 1) ? "extra" : nullptr, "a/b.cpp", io.Between(-5, 99999),
                                  io.Text().c_str());
        break;
    }
}

}  // namespace

TEST_F(DisplayFuzzTest, RandomPrimitivesNeverLeaveTheBuffers)
{
    for (uint32_t seed : {1u, 2u, 3u}) {
        Fuzzer fuzzer(seed);
        for (int i = 0; i < 6000; ++i)
            DrawOne(fuzzer);
        // Each seed starts with drawing directed at the frame buffer and an empty stack; the
        // checks after the loop rely on the same state.
        CDisplay::UseTempScreenBuffer(false);
        CDisplay::ResetScreenStack();
    }
    // Still a working engine afterwards.
    CDisplay::SetBackgroundColour(0x0001);
    CDisplay::DrawRectangle({0, 0, 320, 234}, kDrawFill);
    // CountOf takes inclusive corners, so 319 and 233 cover the whole 320 by 234 screen.
    EXPECT_EQ(CountOf(0x0001, 0, 0, 319, 233), kScreenPixels);
    EXPECT_EQ(CDisplay::SaveScreen({0, 0, 320, 234}), 0);
    EXPECT_EQ(CDisplay::RestoreScreen(), 0);
    // Guards against a run that passes only because its arguments were too tame.
    EXPECT_GT(sAsserts, 0) << "the random calls reached the assertion paths";
}
