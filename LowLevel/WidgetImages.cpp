// The widgets' built-in pictures: plain placeholders drawn in code at their exact sizes, one table row each.
#include "LowLevel/WidgetImages.h"

#include <array>

#include "LowLevel/CDrawState.h"
#include "LowLevel/FocusFramePieces.h"
#include "LowLevel/SkinColours.h"


namespace UC {

namespace {

// Builds the widgets' pictures at compile time, lists them in one table indexed by picture id, and
// draws them. The small constexpr generators each return a pixel array, and a table row joins that
// array's bare pointer with its size and pixel kind. The editing frame is the exception: its
// pixels live in writable storage that GetWidgetImage fills on its first call, so those pictures
// must be fetched through it and not straight from the table. The lookups pick a row by id, radius
// or font height, and the draw functions cast the row's pointer to the pixel type they need and,
// except for masks and strips, clip to the screen.
constexpr Colour kBlack = Palette::kBlack;
constexpr Colour kRed = Palette::kRed;
constexpr Colour kGreen = Palette::kGreen;
constexpr Colour kDarkGrey = Palette::kDarkGrey;
// The line of the editing frame.
constexpr Colour kEditLine = MakeColour(24, 5, 5);

// Rows lie one after the other without padding, so pixel (x, y) is element y * W + x. The draw
// functions rely on this when they pass the picture's width as the stride.
template <int W, int H>
using AlphaPicture = std::array<AlphaPixel, W * H>;

// The alpha must already lie in 0..255. It is cast to unsigned without a clamp, so a negative
// value would turn into a huge one. FillEditFramePieces reads the alpha back from the low eight
// bits.
constexpr AlphaPixel MakePixel(Colour inColour, int32_t inAlpha)
{
    return MakeAlphaPixel(inColour, static_cast<uint32_t>(inAlpha));
}

// Coverage of a pixel by a shape, counted on a 4 x 4 grid of samples; coordinates in eighths of a pixel.
template <class Inside>
constexpr int32_t Coverage(int32_t inX, int32_t inY, Inside inInside)
{
    // The four samples of an axis sit at 1, 3, 5 and 7 eighths into the pixel, evenly spread and
    // clear of its borders, so two neighbouring pixels share no sample.
    int32_t count = 0;
    for (int32_t a = 0; a < 4; ++a) {
        for (int32_t b = 0; b < 4; ++b) {
            count += inInside(inX * 8 + 2 * a + 1, inY * 8 + 2 * b + 1) ? 1 : 0;
        }
    }
    // Maps 0..16 hits onto 0..255, rounding down: 16 hits give 255, 8 give 127 and a single hit
    // gives 15. Multiplying before dividing keeps the steps between; the other order would leave
    // only 0 and multiples of 15.
    return count * 255 / 16;
}

// Squared distance, in sixty-fourths of a pixel, from a sample to the segment (ax, ay)-(bx, by) in eighths.
constexpr int64_t SegmentDistance2(int64_t inX, int64_t inY, int64_t inAx, int64_t inAy, int64_t inBx, int64_t inBy)
{
    // Works without square roots or fractions by keeping everything scaled by the squared length.
    // The two end points must differ, because that length is the divisor at the end.
    const int64_t dx = inBx - inAx;
    const int64_t dy = inBy - inAy;
    const int64_t length2 = dx * dx + dy * dy;
    // The position of the sample's foot along the segment, scaled so that 0 is the first end and
    // length2 the second. The clamp holds it between the ends, which makes the distance past an
    // end the distance to that end point and so gives a stroke round ends.
    int64_t t = (inX - inAx) * dx + (inY - inAy) * dy;
    t = t < 0 ? 0 : (t > length2 ? length2 : t);
    // The offsets still carry the factor length2, so their squares carry it twice and the division
    // removes both. For the tick's long stroke length2 is 30 * 30 + 40 * 40 = 2500; an offset of
    // 56 eighths then becomes 140000, whose square no longer fits 32 bits, hence int64_t
    // throughout.
    const int64_t px = inAx * length2 + t * dx - inX * length2;
    const int64_t py = inAy * length2 + t * dy - inY * length2;
    return (px * px + py * py) / (length2 * length2);
}

// Coverage of pixel (x, y) by the ring of a circle of radius R: from one pixel inside the radius to
// half a pixel outside it.
template <int R>
constexpr int32_t RingCoverage(int32_t inX, int32_t inY)
{
    // The centre is the middle of pixel R, which is also the middle of a box of 2 * R + 1 pixels,
    // and the outer radius just touches the box's edges. For R = 3 the box is 56 eighths wide, the
    // centre is 28, and the ring runs from 16 to 28.
    const int32_t centre = R * 8 + 4;
    const int32_t inner = R * 8 - 8;
    const int32_t outer = R * 8 + 4;
    return Coverage(inX, inY, [&](int32_t sx, int32_t sy) {
        // Compares squares, so no root is needed. With R = 3, all 16 samples of pixel (3, 0) fall
        // in the ring, giving 255; of pixel (3, 1) only the upper two rows of samples do, giving
        // 127; pixel (3, 2) gets 0.
        const int32_t d2 = (sx - centre) * (sx - centre) + (sy - centre) * (sy - centre);
        return d2 >= inner * inner && d2 <= outer * outer;
    });
}

// A black anti-aliased ring, transparent inside and outside.
template <int R>
constexpr AlphaPicture<2 * R + 1, 2 * R + 1> MakeRing()
{
    // R is the radius in whole pixels, so the side is always odd: 7 for R = 3, 37 for R = 18.
    // GetRingImage searches the table by exactly this width.
    AlphaPicture<2 * R + 1, 2 * R + 1> pixels{};
    for (int32_t y = 0; y < 2 * R + 1; ++y) {
        for (int32_t x = 0; x < 2 * R + 1; ++x) {
            pixels[y * (2 * R + 1) + x] = MakePixel(kBlack, RingCoverage<R>(x, y));
        }
    }
    return pixels;
}

// The same ring as an 8-bit coverage mask.
template <int R>
constexpr std::array<uint8_t, (2 * R + 1) * (2 * R + 1)> MakeRingMask()
{
    // Holds the bare coverage without a colour, so one mask serves every colour; DrawWidgetMask
    // supplies the colour when it draws.
    std::array<uint8_t, (2 * R + 1) * (2 * R + 1)> mask{};
    for (int32_t y = 0; y < 2 * R + 1; ++y) {
        for (int32_t x = 0; x < 2 * R + 1; ++x) {
            mask[y * (2 * R + 1) + x] = static_cast<uint8_t>(RingCoverage<R>(x, y));
        }
    }
    return mask;
}

// Placeholder artwork of a control picture: an opaque panel of a fill colour in a one-pixel frame.
template <int W, int H>
constexpr AlphaPicture<W, H> MakePanel(Colour inFill, Colour inFrame)
{
    // Every pixel gets alpha 255, corners included, so nothing behind the panel shows through. W
    // and H have to match the size written in the picture's table row, because the row keeps only
    // a pointer.
    AlphaPicture<W, H> pixels{};
    for (int32_t y = 0; y < H; ++y) {
        for (int32_t x = 0; x < W; ++x) {
            const bool edge = x == 0 || y == 0 || x == W - 1 || y == H - 1;
            pixels[y * W + x] = MakePixel(edge ? inFrame : inFill, 255);
        }
    }
    return pixels;
}

// The same panel as plain colours without alpha. Its table row must say kRawPicture and it goes
// through DrawWidgetRaw; DrawWidgetImage would read the colours as alpha pixels.
template <int W, int H>
constexpr std::array<Colour, W * H> MakeRawPanel(Colour inFill, Colour inFrame)
{
    std::array<Colour, W * H> pixels{};
    for (int32_t y = 0; y < H; ++y) {
        for (int32_t x = 0; x < W; ++x) {
            // In a panel two pixels wide each column is an edge, so the 2 x 28 and 2 x 50 strips
            // come out entirely in the frame colour.
            const bool edge = x == 0 || y == 0 || x == W - 1 || y == H - 1;
            pixels[y * W + x] = edge ? inFrame : inFill;
        }
    }
    return pixels;
}

// The shading laid over a cap: light along the top rows, dark along the bottom ones.
template <int W, int H>
constexpr AlphaPicture<W, H> MakeShading()
{
    // Both ramps are tuned to low pictures. At the height of 9 in use, rows 0 to 3 are white with
    // alpha 100, 70, 40 and 10, and rows 4 to 8 are black with alpha 0, 40, 80, 120 and 160. From
    // a height of 10 on, row 4 would still count as light and get 100 - 120 = -20, outside what
    // MakePixel accepts.
    AlphaPicture<W, H> pixels{};
    for (int32_t y = 0; y < H; ++y) {
        for (int32_t x = 0; x < W; ++x) {
            pixels[y * W + x] = y < H / 2 ? MakePixel(Palette::kWhite, 100 - 30 * y) : MakePixel(kBlack, 40 * (y - H / 2));
        }
    }
    return pixels;
}

// Placeholder knob face: an anti-aliased disc of one colour.
template <int R>
constexpr AlphaPicture<2 * R + 1, 2 * R + 1> MakeKnobFace(Colour inFace)
{
    // The disc has the same centre and outer radius as the ring of the same R, R * 8 + 4 eighths,
    // so a ring mask laid at the same position covers its rim exactly. Only the rim is partly
    // transparent.
    AlphaPicture<2 * R + 1, 2 * R + 1> pixels{};
    for (int32_t y = 0; y < 2 * R + 1; ++y) {
        for (int32_t x = 0; x < 2 * R + 1; ++x) {
            const int32_t alpha = Coverage(x, y, [](int32_t sx, int32_t sy) {
                const int32_t centre = R * 8 + 4;
                return (sx - centre) * (sx - centre) + (sy - centre) * (sy - centre) <= (R * 8 + 4) * (R * 8 + 4);
            });
            pixels[y * (2 * R + 1) + x] = MakePixel(inFace, alpha);
        }
    }
    return pixels;
}

// Placeholder drawbar digit: a 9 x 9 frame holding as many dots as the digit counts.
constexpr std::array<uint8_t, 18> MakeDigit(int32_t inDigit)
{
    // Nine rows of two bytes each, because nine columns need one bit more than a byte holds.
    // DrawWidgetBitmap derives the same row length from the width.
    std::array<uint8_t, 18> bits{};
    // The leftmost pixel is the top bit of a byte. Column 8 is therefore bit 0x80 of the row's
    // second byte.
    auto set = [&bits](int32_t inX, int32_t inY) {
        bits[inY * 2 + inX / 8] = static_cast<uint8_t>(bits[inY * 2 + inX / 8] | (0x80 >> (inX % 8)));
    };
    // One pass draws all four sides, since the picture is square; the corners are simply set
    // twice.
    for (int32_t i = 0; i < 9; ++i) {
        set(i, 0);
        set(i, 8);
        set(0, i);
        set(8, i);
    }
    // Dots go four to a row, at columns 2, 4, 6 and 7 of rows 3 and 6. The fourth is pulled in
    // from 8 to 7 because column 8 is the frame, where it would vanish. Digit 5 thus has four dots
    // in the upper row and one at (2, 6). Eight is the limit: a ninth dot would land in row 9,
    // beyond the 18 bytes.
    for (int32_t i = 0; i < inDigit; ++i) {
        set(2 + (i % 4) * 2 - (i % 4 == 3 ? 1 : 0), 3 + (i / 4) * 3);
    }
    return bits;
}

// A black tick, 7 x 7.
constexpr AlphaPicture<7, 7> MakeCheckMark()
{
    // The tick is two strokes that meet at (22, 46), in eighths of a pixel within a 56 x 56 box: a
    // short one down from the left and a long one up to the right.
    AlphaPicture<7, 7> pixels{};
    for (int32_t y = 0; y < 7; ++y) {
        for (int32_t x = 0; x < 7; ++x) {
            const int32_t alpha = Coverage(x, y, [](int32_t sx, int32_t sy) {
                // Half the stroke's width is 6 eighths, so a stroke is one and a half pixels
                // thick. It is squared because SegmentDistance2 returns a squared distance.
                constexpr int64_t kHalfWidth2 = 6 * 6;
                return SegmentDistance2(sx, sy, 6, 28, 22, 46) <= kHalfWidth2 ||
                       SegmentDistance2(sx, sy, 22, 46, 52, 6) <= kHalfWidth2;
            });
            pixels[y * 7 + x] = MakePixel(kBlack, alpha);
        }
    }
    return pixels;
}

// A black down-pointing triangle that fills its box, half transparent.
template <int W, int H>
constexpr AlphaPicture<W, H> MakeScrollMark()
{
    // Starts fully transparent, and only the triangle is written. Row y loses y pixels on either
    // side: the 10 x 5 mark has rows of 10, 8, 6, 4 and 2 pixels. A height of half the width makes
    // the point end in the last row.
    AlphaPicture<W, H> pixels{};
    for (int32_t y = 0; y < H; ++y) {
        for (int32_t x = y; x < W - y; ++x) {
            pixels[y * W + x] = MakePixel(kBlack, 160);
        }
    }
    return pixels;
}

// A 7 x 7 arrow of one-bits, pointing right or down.
constexpr std::array<uint8_t, 7> MakeArrow(bool inDown)
{
    // One byte holds a row, as seven columns fit in it, with the leftmost pixel in the top bit.
    std::array<uint8_t, 7> bits{};
    for (int32_t i = 0; i < 7; ++i) {
        // The lengths over the seven lines are 0, 1, 2, 3, 2, 1, 0, and each line sets one pixel
        // more than its length, starting at position 2.
        const int32_t length = i < 6 - i ? i : 6 - i;
        for (int32_t j = 2; j <= 2 + length; ++j) {
            // The down arrow is the right arrow with rows and columns exchanged. Pointing right,
            // the middle row is 0x3C, columns 2 to 5; pointing down, row 2 is the wide base 0xFE
            // and row 5 the single tip pixel 0x10.
            const int32_t row = inDown ? j : i;
            const int32_t column = inDown ? i : j;
            bits[row] = static_cast<uint8_t>(bits[row] | (0x80 >> column));
        }
    }
    return bits;
}

// The songs menu's stop mark: a red square with a shadow.
constexpr AlphaPicture<11, 11> MakeStopIcon()
{
    AlphaPicture<11, 11> pixels{};
    for (int32_t y = 0; y < 11; ++y) {
        for (int32_t x = 0; x < 11; ++x) {
            // The square covers 1..8 and its shadow is the same square moved by two pixels, to
            // 3..10. The square is tested first, so the shadow shows only as an L along the right
            // and bottom sides. The remaining pixels stay transparent.
            if (x >= 1 && x <= 8 && y >= 1 && y <= 8) {
                pixels[y * 11 + x] = MakePixel(kRed, 255);
            } else if (x >= 3 && x <= 10 && y >= 3 && y <= 10) {
                pixels[y * 11 + x] = MakePixel(kBlack, 90);
            }
        }
    }
    return pixels;
}

// The songs menu's play mark: a green right-pointing triangle.
constexpr AlphaPicture<11, 11> MakePlayIcon()
{
    // Rows 0 and 10 and the first two columns stay transparent, as does everything right of the
    // slanted sides.
    AlphaPicture<11, 11> pixels{};
    for (int32_t y = 1; y <= 9; ++y) {
        // Rows 1 to 9 are 1, 3, 5, 7, 9, 7, 5, 3 and 1 pixels long. The middle row, y = 5, has
        // length 4 and runs from column 2 to column 10, the last one of the picture.
        const int32_t length = y - 1 < 9 - y ? y - 1 : 9 - y;
        for (int32_t x = 2; x <= 2 + 2 * length && x < 11; ++x) {
            pixels[y * 11 + x] = MakePixel(kGreen, 255);
        }
    }
    return pixels;
}

// The close mark of a focused popup: a dark disc with a red cross.
constexpr AlphaPicture<8, 8> MakeCloseMark()
{
    AlphaPicture<8, 8> pixels{};
    for (int32_t y = 0; y < 8; ++y) {
        for (int32_t x = 0; x < 8; ++x) {
            // The two diagonals of the box, cut to columns 2 to 5 so that the cross stays inside
            // the disc. Its pixels are fully opaque and replace the disc there.
            const bool cross = (x == y || x == 7 - y) && x >= 2 && x <= 5;
            const int32_t alpha = Coverage(x, y, [](int32_t sx, int32_t sy) {
                // The centre, 32 eighths, is the corner shared by the four middle pixels, as the
                // side is even. The radius of 30 eighths leaves a quarter of a pixel to the box's
                // edge.
                return (sx - 32) * (sx - 32) + (sy - 32) * (sy - 32) <= 30 * 30;
            });
            pixels[y * 8 + x] = cross ? MakePixel(kRed, 255) : MakePixel(kDarkGrey, alpha);
        }
    }
    return pixels;
}

// The table takes these arrays by pointer, so they need static storage, and the pointer loses the
// size. Whoever changes a template argument here must change width and height in the matching
// table row too, or the draw functions walk the pixels with a wrong stride or past the end.
constexpr auto kCheckMarkPixels = MakeCheckMark();
constexpr auto kScrollMarkSmallPixels = MakeScrollMark<10, 5>();
constexpr auto kScrollMarkLargePixels = MakeScrollMark<14, 7>();
constexpr auto kArrowRightBits = MakeArrow(false);
constexpr auto kArrowDownBits = MakeArrow(true);
// The radii 3, 4, 5, 6, 9, 11 and 18 are all there is. A new one needs a row between the
// kImageRing3 and kImageRing18 ids to be found by GetRingImage, and the same holds for the masks
// and GetKnobRingMask.
constexpr auto kRing3Pixels = MakeRing<3>();
constexpr auto kRing4Pixels = MakeRing<4>();
constexpr auto kRing5Pixels = MakeRing<5>();
constexpr auto kRing6Pixels = MakeRing<6>();
constexpr auto kRing9Pixels = MakeRing<9>();
constexpr auto kRing11Pixels = MakeRing<11>();
constexpr auto kRing18Pixels = MakeRing<18>();
constexpr auto kStopPixels = MakeStopIcon();
constexpr auto kKnobRing3 = MakeRingMask<3>();
constexpr auto kKnobRing4 = MakeRingMask<4>();
constexpr auto kKnobRing5 = MakeRingMask<5>();
constexpr auto kKnobRing6 = MakeRingMask<6>();
constexpr auto kKnobRing9 = MakeRingMask<9>();
constexpr auto kKnobRing11 = MakeRingMask<11>();
constexpr auto kKnobRing18 = MakeRingMask<18>();

// Normal caps use this fill in a dark grey frame. The greyed pictures swap both colours but keep
// the size, so either can be drawn at the same position.
constexpr Colour kCapFill = Palette::kLightGrey;
constexpr Colour kCapGrey = 0x5AD6;
constexpr Colour kCapGreyFrame = 0x6739;
constexpr auto kProgramTrack = MakePanel<8, 50>(kBlack, kDarkGrey);
constexpr auto kProgramCap = MakePanel<19, 12>(kCapFill, kDarkGrey);
constexpr auto kProgramCapGrey = MakePanel<19, 12>(kCapGrey, kCapGreyFrame);
constexpr auto kArpeggioTrackGrey = MakePanel<8, 58>(kCapGrey, kCapGreyFrame);
constexpr auto kWexaTrackVertical = MakePanel<6, 49>(kBlack, kDarkGrey);
constexpr auto kWexaTrackHorizontal = MakePanel<49, 7>(kBlack, kDarkGrey);
constexpr auto kWexaCapVertical = MakePanel<10, 11>(kCapFill, kDarkGrey);
constexpr auto kWexaCapVerticalGrey = MakePanel<10, 11>(kCapGrey, kCapGreyFrame);
constexpr auto kWexaCapHorizontal = MakePanel<11, 10>(kCapFill, kDarkGrey);
constexpr auto kWexaSmallStrip = MakeRawPanel<2, 28>(kBlack, kDarkGrey);
constexpr auto kWexaSmallCapVertical = MakeRawPanel<6, 5>(kCapFill, kDarkGrey);
constexpr auto kWexaSmallCapHorizontal = MakeRawPanel<5, 6>(kCapFill, kDarkGrey);
constexpr auto kSmallTrack = MakePanel<32, 4>(kBlack, kDarkGrey);
constexpr auto kSmallCap = MakePanel<6, 9>(kCapFill, kDarkGrey);
constexpr auto kZR46Track = MakePanel<7, 45>(kBlack, kDarkGrey);
constexpr auto kZR46Shading = MakeShading<15, 9>();
constexpr auto kProgramSmallStrip = MakeRawPanel<2, 50>(kBlack, kDarkGrey);
constexpr auto kProgramSmallCap = MakeRawPanel<6, 5>(kCapFill, kDarkGrey);
constexpr Colour kTovrinFace = MakeColour(6, 6, 6);
constexpr Colour kPelkFace = MakeColour(22, 22, 20);
constexpr auto kTovrinKnob3 = MakeKnobFace<3>(kTovrinFace);
constexpr auto kTovrinKnob5 = MakeKnobFace<5>(kTovrinFace);
constexpr auto kTovrinKnob6 = MakeKnobFace<6>(kTovrinFace);
constexpr auto kPelkKnob3 = MakeKnobFace<3>(kPelkFace);
constexpr auto kPelkKnob5 = MakeKnobFace<5>(kPelkFace);
constexpr auto kPelkKnob6 = MakeKnobFace<6>(kPelkFace);
// Element 0 is digit 1; there is no picture for zero.
constexpr std::array<uint8_t, 18> kDrawbarDigits[8] = {MakeDigit(1), MakeDigit(2), MakeDigit(3), MakeDigit(4),
                                                       MakeDigit(5), MakeDigit(6), MakeDigit(7), MakeDigit(8)};
constexpr auto kStepMark = MakePanel<6, 4>(Palette::kWhite, kBlack);
constexpr auto kStepMarkOut = MakePanel<6, 4>(kCapFill, kDarkGrey);
constexpr auto kStepMarkLarge = MakePanel<9, 4>(Palette::kWhite, kBlack);
constexpr auto kStepMarkLargeOut = MakePanel<9, 4>(kCapFill, kDarkGrey);
constexpr auto kPlayPixels = MakePlayIcon();
constexpr auto kCloseMarkPixels = MakeCloseMark();

// A template's 24 x 24 preset-bar picture: a placeholder frame filled with the template's own colour.
constexpr AlphaPicture<24, 24> MakeTemplatePicture(Colour inFill)
{
    // The frame is one pixel of black and the whole picture is opaque.
    AlphaPicture<24, 24> pixels{};
    for (int32_t y = 0; y < 24; ++y) {
        for (int32_t x = 0; x < 24; ++x) {
            const bool edge = x == 0 || y == 0 || x == 23 || y == 23;
            pixels[y * 24 + x] = MakePixel(edge ? kBlack : inFill, 255);
        }
    }
    return pixels;
}
constexpr auto kTemplateKalvexPixels = MakeTemplatePicture(MakeColour(8, 8, 20));
constexpr auto kTemplateWexaPixels = MakeTemplatePicture(MakeColour(2, 11, 18));
constexpr auto kTemplateZR46Pixels = MakeTemplatePicture(MakeColour(13, 13, 12));
constexpr auto kTemplateDravikPixels = MakeTemplatePicture(MakeColour(9, 9, 9));
constexpr auto kTemplateTV3Pixels = MakeTemplatePicture(MakeColour(15, 15, 12));
constexpr const char* kTemplateUsers = "Template::GetPicture, CPresetBar";

// The editing look of the focus frame: the engine's pieces with their line (the strong pixels of
// each piece) in dark red and the shadow black; filled on first use.
constexpr int32_t kLineAlpha = 150;
// Room for the largest frame piece, the 9 x 9 bottom right corner. Smaller pieces use only the
// start of their row of storage.
constexpr int32_t kLargestPiece = 9 * 9;
constexpr int32_t kFramePieceCount = 8;
// The order is a contract: it must match the order of the editing frame ids from
// kImageEditFrameTop on and the storage index in each table row, because GetFramePiece uses one
// number for all three.
const AlphaImage* const kFramePieces[kFramePieceCount] = {
    &kFocusFrameTop,     &kFocusFrameBottom,   &kFocusFrameLeft,       &kFocusFrameRight,
    &kFocusFrameTopLeft, &kFocusFrameTopRight, &kFocusFrameBottomLeft, &kFocusFrameBottomRight,
};
// All zero, and so transparent, until FillEditFramePieces has run. The table holds pointers into
// this array, so filling it later needs no change to the table.
AlphaPixel sEditFramePixels[kFramePieceCount][kLargestPiece];

// Recolours copies of the engine's pieces and leaves the originals alone. The result is only there
// so that the call can initialise a static variable, which makes it run once.
bool FillEditFramePieces()
{
    for (int32_t piece = 0; piece < kFramePieceCount; ++piece) {
        const AlphaImage& image = *kFramePieces[piece];
        // The second limit cuts a piece that is larger than the storage instead of running into
        // the next piece. Pixels are copied in sequence, so the size in the table row must equal
        // the engine piece's own size.
        for (int32_t i = 0; i < image.w * image.h && i < kLargestPiece; ++i) {
            const uint32_t alpha = image.pixels[i] & 0xFF;
            // The alpha is kept and only the colour is chosen: alpha 150 becomes dark red at 150,
            // alpha 149 becomes black at 149. The editing frame therefore keeps the shape and
            // softness of the normal one.
            sEditFramePixels[piece][i] = MakePixel(static_cast<int32_t>(alpha) >= kLineAlpha ? kEditLine : kBlack,
                                                   static_cast<int32_t>(alpha));
        }
    }
    return true;
}

// Texts for the last field of a table row, which names the widgets that use the picture; they are
// shared where several rows have the same users.
constexpr const char* kFrameUsers = "CHilitePopup";
constexpr const char* kMenuUsers = "CPopupMenu, CSimpleMenu";
constexpr const char* kProgramSliderUsers = "CProgramBitmapSlider, CArpeggioBitmapSlider";
constexpr const char* kZR46SliderUsers = "CZR46BitmapSlider, CTV3Slider";

// The home page's pictures of the instrument: a framed panel crossed by its diagonals, one tint each.
template <int W, int H>
constexpr AlphaPicture<W, H> MakeHomePicture(Colour inTint)
{
    AlphaPicture<W, H> pixels{};
    for (int32_t y = 0; y < H; ++y) {
        for (int32_t x = 0; x < W; ++x) {
            // The frame is two pixels wide here, not one as in MakePanel.
            const bool frame = x < 2 || y < 2 || x >= W - 2 || y >= H - 2;
            // Zero on the diagonal from the top left corner; d2 is zero on the one from the top
            // right. Multiplying by W and H instead of dividing keeps the test exact in whole
            // numbers.
            const int32_t d1 = x * H - y * W;
            const int32_t d2 = x * H + y * W - W * H;
            // The limit W makes the line about W / H pixels wide on either side, so that a flat
            // diagonal has no gaps between rows. At 192 x 168, row 84 has d1 = -168, 0 and 168 at
            // columns 95, 96 and 97, all within 192, while column 94 gives -336 and is left out.
            const bool cross = (d1 > -W && d1 < W) || (d2 > -W && d2 < W);
            // The tint is drawn at alpha 96, so the background shows through between the opaque
            // lines.
            pixels[y * W + x] = frame || cross ? MakePixel(kDarkGrey, 255) : MakePixel(inTint, 96);
        }
    }
    return pixels;
}

// The three home page rows of the table write 192 and 168 as numbers, so a change here has to be
// repeated there.
constexpr int kHomeWidth = 192;
constexpr int kHomeHeight = 168;
constexpr auto kHomeDesktopPixels = MakeHomePicture<kHomeWidth, kHomeHeight>(Palette::kLightBlue);
constexpr auto kHomeKeyboardPixels = MakeHomePicture<kHomeWidth, kHomeHeight>(Palette::kLightGreen);
constexpr auto kHomeDravikPixels = MakeHomePicture<kHomeWidth, kHomeHeight>(Palette::kLightYellow);
// The QRX logo of the program pages' right-hand menu, a placeholder drawn the same way.
constexpr auto kQrxLogoPixels = MakeHomePicture<49, 37>(Palette::kLightBlue);

// A rounded lower corner of the preset bar, 5 x 5: black outside the quarter circle, clear inside.
constexpr AlphaPicture<5, 5> MakeBarCorner(bool inRight)
{
    AlphaPicture<5, 5> pixels{};
    for (int32_t y = 0; y < 5; ++y) {
        for (int32_t x = 0; x < 5; ++x) {
            // Mirrors the column so that one formula serves both corners: the circle's centre is
            // the top right pixel for the left corner and the top left pixel for the right one.
            const int32_t dx = inRight ? x : 4 - x;
            // A hard edge without anti-aliasing. Counted from the centre's side, row 0 is all
            // clear, rows 1 and 2 are black only at dx = 4, row 3 from dx = 3 on (9 + 9 = 18), and
            // row 4 from dx = 1 on (1 + 16 = 17).
            pixels[y * 5 + x] = MakePixel(kBlack, dx * dx + y * y > 16 ? 255 : 0);
        }
    }
    return pixels;
}
constexpr auto kBarCornerLeft = MakeBarCorner(false);
constexpr auto kBarCornerRight = MakeBarCorner(true);

// The rack page's screw head: a grey 5 x 5 square in a dark frame.
constexpr auto kRackScrewPixels = MakeRawPanel<5, 5>(Palette::kLightGrey, kDarkGrey);

// The settings pages' icons (a 32 x 32 one on each launcher button, a 16 x 12 one in each tab's
// header) and the calibration's 60 x 20 ribbon hint: framed panels, one tint each.
constexpr auto kSettingsMidiPixels = MakePanel<32, 32>(Palette::kLightBlue, kDarkGrey);
constexpr auto kSettingsSystem1Pixels = MakePanel<32, 32>(Palette::kLightGreen, kDarkGrey);
constexpr auto kSettingsSystem2Pixels = MakePanel<32, 32>(Palette::kLightYellow, kDarkGrey);
constexpr auto kSettingsVelocityPixels = MakePanel<32, 32>(Palette::kLavender, kDarkGrey);
constexpr auto kSettingsResetPixels = MakePanel<32, 32>(Palette::kLightRed, kDarkGrey);
// These are drawn again at 16 x 12 with the tint of the launcher icon they belong to, and not
// scaled down from it. Both system tabs share one header picture.
constexpr auto kSettingsHeaderMidiPixels = MakePanel<16, 12>(Palette::kLightBlue, kDarkGrey);
constexpr auto kSettingsHeaderSystemPixels = MakePanel<16, 12>(Palette::kLightGreen, kDarkGrey);
constexpr auto kSettingsHeaderVelocityPixels = MakePanel<16, 12>(Palette::kLavender, kDarkGrey);
constexpr auto kRibbonHintPixels = MakePanel<60, 20>(Palette::kLightRed, kDarkGrey);
constexpr const char* kSettingsUsers = "GlobalSettingsDialog and its tabs";

// The point markers of the joystick point editors: 12 x 12 anti-aliased discs of one colour, and the
// PERF page's picture, a framed placeholder panel.
constexpr Colour kPointIvory = MakeColour(31, 31, 28);
constexpr Colour kPointPaleBlue = MakeColour(21, 25, 31);
constexpr Colour kPointRed = Palette::kRed;
// The side of the marker in pixels. The table rows of the three markers repeat it as 12.
constexpr int kPointDisc = 12;

// Takes a diameter, where MakeKnobFace takes a radius, and so also allows even sizes.
template <int D>
constexpr AlphaPicture<D, D> MakeDisc(Colour inColour)
{
    AlphaPicture<D, D> pixels{};
    for (int32_t y = 0; y < D; ++y) {
        for (int32_t x = 0; x < D; ++x) {
            const int32_t alpha = Coverage(x, y, [](int32_t sx, int32_t sy) {
                // Half of D * 8 eighths, used both as centre and as radius, so the disc touches
                // all four sides. For D = 12 that is 48, the corner between the four middle
                // pixels, and the marker is symmetrical about it.
                const int32_t centre = D * 4;
                return (sx - centre) * (sx - centre) + (sy - centre) * (sy - centre) <= centre * centre;
            });
            pixels[y * D + x] = MakePixel(inColour, alpha);
        }
    }
    return pixels;
}
constexpr auto kPointDiscIvory = MakeDisc<kPointDisc>(kPointIvory);
constexpr auto kPointDiscPaleBlue = MakeDisc<kPointDisc>(kPointPaleBlue);
constexpr auto kPointDiscRed = MakeDisc<kPointDisc>(kPointRed);
constexpr auto kPerformancePixels = MakeHomePicture<176, 60>(Palette::kLightGreen);
constexpr const char* kPointEditorUsers = "CProgramJoystickLeftDialog, CKalvexJoyMixer, GlobalSettingsVelocityAftertouchDialog";

// The Wexa and Dravik rack panels: the picture of the Wexa panel's two lower corners, crossed like
// the home pictures, and the Dravik panel's texture tile, a dark brown tile in a darker frame.
constexpr auto kWexaPanelCornerPixels = MakeHomePicture<54, 40>(Palette::kLightBlue);
constexpr auto kDravikTexturePixels = MakeRawPanel<8, 8>(0x2108, 0x1084);

// The frequency-shifter page's 24 x 24 picture: a framed, crossed placeholder drawn in code.
constexpr auto kFrequencyShifterPixels = MakeHomePicture<24, 24>(Palette::kLightGrey);
// The single-module pages' 24 x 24 family pictures: framed, crossed placeholders, one tint each.
constexpr auto kFamilyDravikPixels = MakeHomePicture<24, 24>(Palette::kLightYellow);
constexpr auto kFamilyWexaPixels = MakeHomePicture<24, 24>(Palette::kLightBlue);
constexpr auto kFamilyZR46Pixels = MakeHomePicture<24, 24>(Palette::kLightRed);
constexpr auto kFamilyTovrinPixels = MakeHomePicture<24, 24>(Palette::kLightGreen);

}  // namespace

// Each row must stand at the index equal to its id, since the lookups index or step through the
// table by id. The fifth field says what the untyped data pointer leads to: alpha pixels, plain
// colours, one-bit rows or coverage bytes. Nothing checks it against the array, so kind, size and
// data have to be kept in step by hand. The editing frame rows point into storage that is filled
// at run time.
const WidgetImage kWidgetImages[kWidgetImageCount] = {
    {kImageCheckMark, "check mark", 7, 7, kAlphaPicture, kCheckMarkPixels.data(), "CCheckBox, CPopupMenu, CSimpleMenu, CMacroPopup"},
    {kImageScrollMarkSmall, "scroll mark, small font", 10, 5, kAlphaPicture, kScrollMarkSmallPixels.data(), kMenuUsers},
    {kImageScrollMarkLarge, "scroll mark, large font", 14, 7, kAlphaPicture, kScrollMarkLargePixels.data(), kMenuUsers},
    {kImageArrowRight, "submenu arrow, closed", 7, 7, kOneBitBitmap, kArrowRightBits.data(), "CPopupMenu"},
    {kImageArrowDown, "submenu arrow, open", 7, 7, kOneBitBitmap, kArrowDownBits.data(), "CPopupMenu"},
    {kImageRing3, "circle ring, radius 3", 7, 7, kAlphaPicture, kRing3Pixels.data(), "CCircle"},
    {kImageRing4, "circle ring, radius 4", 9, 9, kAlphaPicture, kRing4Pixels.data(), "CCircle"},
    {kImageRing5, "circle ring, radius 5", 11, 11, kAlphaPicture, kRing5Pixels.data(), "CCircle"},
    {kImageRing6, "circle ring, radius 6", 13, 13, kAlphaPicture, kRing6Pixels.data(), "CCircle"},
    {kImageRing9, "circle ring, radius 9", 19, 19, kAlphaPicture, kRing9Pixels.data(), "CCircle"},
    {kImageRing11, "circle ring, radius 11", 23, 23, kAlphaPicture, kRing11Pixels.data(), "CCircle"},
    {kImageRing18, "circle ring, radius 18", 37, 37, kAlphaPicture, kRing18Pixels.data(), "CCircle"},
    {kImageSongStop, "song playing (stop)", 11, 11, kAlphaPicture, kStopPixels.data(), "CSongsMenu"},
    {kImageSongPlay, "song not playing (play)", 11, 11, kAlphaPicture, kPlayPixels.data(), "CSongsMenu"},
    {kImageCloseMark, "popup close mark", 8, 8, kAlphaPicture, kCloseMarkPixels.data(), kFrameUsers},
    {kImageEditFrameTop, "editing frame, top edge", 1, 3, kAlphaPicture, sEditFramePixels[0], kFrameUsers},
    {kImageEditFrameBottom, "editing frame, bottom edge", 1, 5, kAlphaPicture, sEditFramePixels[1], kFrameUsers},
    {kImageEditFrameLeft, "editing frame, left edge", 3, 1, kAlphaPicture, sEditFramePixels[2], kFrameUsers},
    {kImageEditFrameRight, "editing frame, right edge", 5, 1, kAlphaPicture, sEditFramePixels[3], kFrameUsers},
    {kImageEditFrameTopLeft, "editing frame, top left corner", 7, 7, kAlphaPicture, sEditFramePixels[4], kFrameUsers},
    {kImageEditFrameTopRight, "editing frame, top right corner", 9, 7, kAlphaPicture, sEditFramePixels[5], kFrameUsers},
    {kImageEditFrameBottomLeft, "editing frame, bottom left corner", 7, 9, kAlphaPicture, sEditFramePixels[6], kFrameUsers},
    {kImageEditFrameBottomRight, "editing frame, bottom right corner", 9, 9, kAlphaPicture, sEditFramePixels[7], kFrameUsers},
    {kImageTemplateKalvex, "template picture, Kalvex", 24, 24, kAlphaPicture, kTemplateKalvexPixels.data(), kTemplateUsers},
    {kImageTemplateWexa, "template picture, Wexa", 24, 24, kAlphaPicture, kTemplateWexaPixels.data(), kTemplateUsers},
    {kImageTemplateZR46, "template picture, ZR46", 24, 24, kAlphaPicture, kTemplateZR46Pixels.data(), kTemplateUsers},
    {kImageTemplateDravik, "template picture, Dravik", 24, 24, kAlphaPicture, kTemplateDravikPixels.data(), kTemplateUsers},
    {kImageTemplateTV3, "template picture, TV3", 24, 24, kAlphaPicture, kTemplateTV3Pixels.data(), kTemplateUsers},
    {kImageProgramSliderTrack, "slider track", 8, 50, kAlphaPicture, kProgramTrack.data(), kProgramSliderUsers},
    {kImageProgramSliderCap, "slider cap", 19, 12, kAlphaPicture, kProgramCap.data(), kProgramSliderUsers},
    {kImageProgramSliderCapGrey, "slider cap, greyed", 19, 12, kAlphaPicture, kProgramCapGrey.data(), kProgramSliderUsers},
    {kImageArpeggioSliderTrackGrey, "slider track, greyed", 8, 58, kAlphaPicture, kArpeggioTrackGrey.data(), "CArpeggioBitmapSlider"},
    {kImageWexaSliderTrackVertical, "Wexa slider track, vertical", 6, 49, kAlphaPicture, kWexaTrackVertical.data(), "CWexaBitmapSlider"},
    {kImageWexaSliderTrackHorizontal, "Wexa slider track, horizontal", 49, 7, kAlphaPicture, kWexaTrackHorizontal.data(), "CWexaBitmapSlider"},
    {kImageWexaSliderCapVertical, "Wexa slider cap, vertical", 10, 11, kAlphaPicture, kWexaCapVertical.data(), "CWexaBitmapSlider"},
    {kImageWexaSliderCapVerticalGrey, "Wexa slider cap, vertical, greyed", 10, 11, kAlphaPicture, kWexaCapVerticalGrey.data(), "CWexaBitmapSlider"},
    {kImageWexaSliderCapHorizontal, "Wexa slider cap, horizontal", 11, 10, kAlphaPicture, kWexaCapHorizontal.data(), "CWexaBitmapSlider"},
    {kImageWexaSmallSliderStrip, "Wexa small slider strip", 2, 28, kRawPicture, kWexaSmallStrip.data(), "CWexaBitmapSliderSmall"},
    {kImageWexaSmallSliderCapVertical, "Wexa small slider cap, vertical", 6, 5, kRawPicture, kWexaSmallCapVertical.data(), "CWexaBitmapSliderSmall"},
    {kImageWexaSmallSliderCapHorizontal, "Wexa small slider cap, horizontal", 5, 6, kRawPicture, kWexaSmallCapHorizontal.data(), "CWexaBitmapSliderSmall"},
    {kImageSmallSliderTrack, "small slider track", 32, 4, kAlphaPicture, kSmallTrack.data(), "CBitmapSliderSmall"},
    {kImageSmallSliderCap, "small slider cap", 6, 9, kAlphaPicture, kSmallCap.data(), "CBitmapSliderSmall"},
    {kImageZR46SliderTrack, "ZR46 slider track", 7, 45, kAlphaPicture, kZR46Track.data(), kZR46SliderUsers},
    {kImageZR46SliderCapShading, "ZR46 slider cap shading", 15, 9, kAlphaPicture, kZR46Shading.data(), kZR46SliderUsers},
    {kImageProgramSmallSliderStrip, "small program slider strip", 2, 50, kRawPicture, kProgramSmallStrip.data(), "CProgramBitmapSliderSmall"},
    {kImageProgramSmallSliderCap, "small program slider cap", 6, 5, kRawPicture, kProgramSmallCap.data(), "CProgramBitmapSliderSmall"},
    {kImageTovrinKnob3, "Tovrin knob, radius 3", 7, 7, kAlphaPicture, kTovrinKnob3.data(), "CTovrinKnob"},
    {kImageTovrinKnob5, "Tovrin knob, radius 5", 11, 11, kAlphaPicture, kTovrinKnob5.data(), "CTovrinKnob"},
    {kImageTovrinKnob6, "Tovrin knob, radius 6", 13, 13, kAlphaPicture, kTovrinKnob6.data(), "CTovrinKnob"},
    {kImagePelkKnob3, "Pelk knob, radius 3", 7, 7, kAlphaPicture, kPelkKnob3.data(), "CPelkKnob"},
    {kImagePelkKnob5, "Pelk knob, radius 5", 11, 11, kAlphaPicture, kPelkKnob5.data(), "CPelkKnob"},
    {kImagePelkKnob6, "Pelk knob, radius 6", 13, 13, kAlphaPicture, kPelkKnob6.data(), "CPelkKnob"},
    {kImageKnobRing3, "knob ring mask, radius 3", 7, 7, kAlphaMask8, kKnobRing3.data(), "CKnob1"},
    {kImageKnobRing4, "knob ring mask, radius 4", 9, 9, kAlphaMask8, kKnobRing4.data(), "CKnob1"},
    {kImageKnobRing5, "knob ring mask, radius 5", 11, 11, kAlphaMask8, kKnobRing5.data(), "CKnob1"},
    {kImageKnobRing6, "knob ring mask, radius 6", 13, 13, kAlphaMask8, kKnobRing6.data(), "CKnob1"},
    {kImageKnobRing9, "knob ring mask, radius 9", 19, 19, kAlphaMask8, kKnobRing9.data(), "CKnob1"},
    {kImageKnobRing11, "knob ring mask, radius 11", 23, 23, kAlphaMask8, kKnobRing11.data(), "CKnob1"},
    {kImageKnobRing18, "knob ring mask, radius 18", 37, 37, kAlphaMask8, kKnobRing18.data(), "CKnob1"},
    {kImageDrawbarDigit1, "drawbar digit 1", 9, 9, kOneBitBitmap, kDrawbarDigits[0].data(), "DrawBar"},
    {kImageDrawbarDigit2, "drawbar digit 2", 9, 9, kOneBitBitmap, kDrawbarDigits[1].data(), "DrawBar"},
    {kImageDrawbarDigit3, "drawbar digit 3", 9, 9, kOneBitBitmap, kDrawbarDigits[2].data(), "DrawBar"},
    {kImageDrawbarDigit4, "drawbar digit 4", 9, 9, kOneBitBitmap, kDrawbarDigits[3].data(), "DrawBar"},
    {kImageDrawbarDigit5, "drawbar digit 5", 9, 9, kOneBitBitmap, kDrawbarDigits[4].data(), "DrawBar"},
    {kImageDrawbarDigit6, "drawbar digit 6", 9, 9, kOneBitBitmap, kDrawbarDigits[5].data(), "DrawBar"},
    {kImageDrawbarDigit7, "drawbar digit 7", 9, 9, kOneBitBitmap, kDrawbarDigits[6].data(), "DrawBar"},
    {kImageDrawbarDigit8, "drawbar digit 8", 9, 9, kOneBitBitmap, kDrawbarDigits[7].data(), "DrawBar"},
    {kImageStepMark, "step mark", 6, 4, kAlphaPicture, kStepMark.data(), "CRectangleBar"},
    {kImageStepMarkOutOfLoop, "step mark, out of the loop", 6, 4, kAlphaPicture, kStepMarkOut.data(), "CRectangleBar"},
    {kImageStepMarkLarge, "step mark, large", 9, 4, kAlphaPicture, kStepMarkLarge.data(), "CRectangleBar"},
    {kImageStepMarkLargeOutOfLoop, "step mark, large, out of the loop", 9, 4, kAlphaPicture, kStepMarkLargeOut.data(), "CRectangleBar"},
    {kImageHomeDesktop, "home page: desktop model", 192, 168, kAlphaPicture, kHomeDesktopPixels.data(), "CHomeMainDialog"},
    {kImageHomeKeyboard, "home page: keyboard model", 192, 168, kAlphaPicture, kHomeKeyboardPixels.data(), "CHomeMainDialog"},
    {kImageHomeDravik, "home page: Dravik template", 192, 168, kAlphaPicture, kHomeDravikPixels.data(), "CHomeMainDialog"},
    {kImagePresetBarCornerLeft, "preset bar, lower left corner", 5, 5, kAlphaPicture, kBarCornerLeft.data(), "CPresetBar"},
    {kImagePresetBarCornerRight, "preset bar, lower right corner", 5, 5, kAlphaPicture, kBarCornerRight.data(), "CPresetBar"},
    {kImageQrxLogo, "program menu: QRX logo", 49, 37, kAlphaPicture, kQrxLogoPixels.data(), "CProgramRightMenuDialog"},
    {kImageRackScrew, "rack screw", 5, 5, kRawPicture, kRackScrewPixels.data(), "CRackDialog"},
    {kImageSettingsMidi, "settings MIDI icon", 32, 32, kAlphaPicture, kSettingsMidiPixels.data(), kSettingsUsers},
    {kImageSettingsSystem1, "settings System 1 icon", 32, 32, kAlphaPicture, kSettingsSystem1Pixels.data(), kSettingsUsers},
    {kImageSettingsSystem2, "settings System 2 icon", 32, 32, kAlphaPicture, kSettingsSystem2Pixels.data(), kSettingsUsers},
    {kImageSettingsVelocity, "settings velocity icon", 32, 32, kAlphaPicture, kSettingsVelocityPixels.data(), kSettingsUsers},
    {kImageSettingsReset, "settings reset icon", 32, 32, kAlphaPicture, kSettingsResetPixels.data(), kSettingsUsers},
    {kImageSettingsHeaderMidi, "settings MIDI header icon", 16, 12, kAlphaPicture, kSettingsHeaderMidiPixels.data(), kSettingsUsers},
    {kImageSettingsHeaderSystem, "settings System header icon", 16, 12, kAlphaPicture, kSettingsHeaderSystemPixels.data(), kSettingsUsers},
    {kImageSettingsHeaderVelocity, "settings velocity header icon", 16, 12, kAlphaPicture, kSettingsHeaderVelocityPixels.data(), kSettingsUsers},
    {kImageRibbonHint, "ribbon hint", 60, 20, kAlphaPicture, kRibbonHintPixels.data(), "CalibrationDialog"},
    {kImagePointDiscIvory, "point marker, ivory", 12, 12, kAlphaPicture, kPointDiscIvory.data(), kPointEditorUsers},
    {kImagePointDiscPaleBlue, "point marker, pale blue", 12, 12, kAlphaPicture, kPointDiscPaleBlue.data(), kPointEditorUsers},
    {kImagePointDiscRed, "point marker, red", 12, 12, kAlphaPicture, kPointDiscRed.data(), kPointEditorUsers},
    {kImagePerformancePicture, "PERF page picture", 176, 60, kAlphaPicture, kPerformancePixels.data(), "ProgramModLeftDialogDesktop"},

    {kImageWexaPanelCorner, "Wexa panel corner", 54, 40, kAlphaPicture, kWexaPanelCornerPixels.data(), "CWexaDialog"},
    {kImageDravikTexture, "Dravik panel texture", 8, 8, kRawPicture, kDravikTexturePixels.data(), "CDravikDialog"},

    {kImageFrequencyShifter, "frequency shifter picture", 24, 24, kAlphaPicture, kFrequencyShifterPixels.data(),
     "CKQWDiruriShifter"},
    {kImageFamilyDravik, "Dravik family picture", 24, 24, kAlphaPicture, kFamilyDravikPixels.data(),
     "CDravOscSingle, CDravFilterSingle"},
    {kImageFamilyWexa, "Wexa family picture", 24, 24, kAlphaPicture, kFamilyWexaPixels.data(),
     "CWexaVco, CWexaVcf, CWexaRingMod_SINGLE"},
    {kImageFamilyZR46, "ZR46 family picture", 24, 24, kAlphaPicture, kFamilyZR46Pixels.data(),
     "CZR46Vco_SINGLE, CZR46Vcf_SINGLE, CZR46Env_SINGLE"},
    {kImageFamilyTovrin, "Tovrin family picture", 24, 24, kAlphaPicture, kFamilyTovrinPixels.data(),
     "CTovrinOscSingle, CTovrinFilterSingle"},
};

// The way to reach a picture by id. An id outside the table yields row 0, the check mark, so the
// reference is always valid.
const WidgetImage& GetWidgetImage(WidgetImageId inId)
{
    // A local static is initialised once, on the first call, and the language makes later or
    // concurrent callers wait for it. The editing frame is thus complete before any row is handed
    // out here.
    static const bool sEditFrameFilled = FillEditFramePieces();
    (void)sEditFrameFilled;
    return kWidgetImages[inId >= 0 && inId < kWidgetImageCount ? inId : 0];
}

// Reinterprets the row's data without looking at its kind, so it is meant for rows marked
// kAlphaPicture only. The pixels stay where the table points.
AlphaImage AsAlphaImage(const WidgetImage& inImage)
{
    return AlphaImage{inImage.width, inImage.height, static_cast<const AlphaPixel*>(inImage.data)};
}

// The counterpart for rows marked kRawPicture, with the same lack of a check.
Image AsRawImage(const WidgetImage& inImage)
{
    return Image{inImage.width, inImage.height, static_cast<const Colour*>(inImage.data)};
}

// Gives one of the eight frame pieces in either look, with the same index for both; an index
// outside 0..7 gives the top edge. The returned reference stays usable after the call because both
// sources are static.
const AlphaImage& GetFramePiece(int32_t inPiece, bool inEditLook)
{
    static AlphaImage sEditPieces[kFramePieceCount];
    const int32_t piece = inPiece >= 0 && inPiece < kFramePieceCount ? inPiece : 0;
    if (!inEditLook) {
        return *kFramePieces[piece];
    }
    // Goes through GetWidgetImage and not the table, so that the pixels are filled first. Piece 4
    // becomes kImageEditFrameTop + 4, the top left corner. The entry is written anew on each call,
    // with the same values.
    sEditPieces[piece] = AsAlphaImage(GetWidgetImage(static_cast<WidgetImageId>(kImageEditFrameTop + piece)));
    return sEditPieces[piece];
}

// Compares widths, as a ring of radius r is 2 * r + 1 wide: radius 9 looks for 19 and finds it.
// Radius 7 looks for 15, which no ring has, and gives nullptr, so callers have to check the
// result.
const WidgetImage* GetRingImage(int32_t inRadius)
{
    for (int32_t id = kImageRing3; id <= kImageRing18; ++id) {
        if (kWidgetImages[id].width == 2 * inRadius + 1) {
            return &kWidgetImages[id];
        }
    }
    return nullptr;
}

// Searches the same way but never fails: a radius without a mask gets the one of radius 3. The
// caller should therefore take the size from the returned image and not from the radius it asked
// for.
const WidgetImage& GetKnobRingMask(int32_t inRadius)
{
    for (int32_t id = kImageKnobRing3; id <= kImageKnobRing18; ++id) {
        if (kWidgetImages[id].width == 2 * inRadius + 1) {
            return kWidgetImages[id];
        }
    }
    return kWidgetImages[kImageKnobRing3];
}

// Only the font heights 7, 9 and 10 have a mark. Any other height, 8 included, gives nullptr.
const WidgetImage* GetScrollMarkImage(int32_t inFontHeight)
{
    if (inFontHeight == 7) {
        return &kWidgetImages[kImageScrollMarkSmall];
    }
    if (inFontHeight == 9 || inFontHeight == 10) {
        return &kWidgetImages[kImageScrollMarkLarge];
    }
    return nullptr;
}

namespace {

// The rows and columns of an area that lie on the screen; false when none does.
struct ScreenPart
{
    // All four bounds are inclusive, so a width is x1 - x0 + 1.
    int32_t x0, y0, x1, y1;
};

// A picture 10 wide at x = -3 gives columns 0 to 6. An area beyond an edge or without width or
// height ends up with a last column or row before its first, which is what the final test catches.
// The bounds are written even when the result is false and mean nothing then.
bool ClipToScreen(int32_t inX, int32_t inY, int32_t inW, int32_t inH, ScreenPart& outPart)
{
    outPart.x0 = inX < 0 ? 0 : inX;
    outPart.y0 = inY < 0 ? 0 : inY;
    outPart.x1 = inX + inW - 1 > kScreenWidth - 1 ? kScreenWidth - 1 : inX + inW - 1;
    outPart.y1 = inY + inH - 1 > kScreenHeight - 1 ? kScreenHeight - 1 : inY + inH - 1;
    return outPart.x0 <= outPart.x1 && outPart.y0 <= outPart.y1;
}

// Draws the rows of a picture's part that lie on the screen: in one engine call when the whole
// picture lies there with its rows one after the other, else one call a row.
template <typename Pixel, typename DrawRow>
void DrawClippedRows(const Rect& inArea, const Pixel* inPixels, int32_t inStride, DrawRow inDrawRow)
{
    ScreenPart part;
    // Also ends the call for an empty area, so the draw function is never given one.
    if (!ClipToScreen(inArea.x, inArea.y, inArea.w, inArea.h, part)) {
        return;
    }
    // The draw function receives a rectangle and a pointer but no stride, so it can take the whole
    // block only if the stride equals the width. A part cut out of a wider picture goes row by row
    // even when it is fully visible.
    if (inStride == inArea.w && part.x0 == inArea.x && part.y0 == inArea.y && part.x1 == inArea.x + inArea.w - 1 &&
        part.y1 == inArea.y + inArea.h - 1) {
        inDrawRow(inArea, inPixels);
        return;
    }
    for (int32_t y = part.y0; y <= part.y1; ++y) {
        // Skips the hidden rows above and the hidden pixels at the left. With a stride of 10 and
        // the area at (-3, -2), screen row 0 starts at element 2 * 10 + 3 = 23.
        const Pixel* row = inPixels + (y - inArea.y) * inStride + (part.x0 - inArea.x);
        inDrawRow(Rect{static_cast<int16_t>(part.x0), static_cast<int16_t>(y),
                       static_cast<int16_t>(part.x1 - part.x0 + 1), 1}, row);
    }
}

}  // namespace

// The stride counts pixels, not bytes, and may exceed the area's width, so a caller can draw a
// part of a larger picture by passing a pointer to the part's first pixel.
void DrawAlphaPixels(const Rect& inArea, const AlphaPixel* inPixels, int32_t inStride)
{
    DrawClippedRows(inArea, inPixels, inStride, CDisplay::DrawAlphaImage);
}

// Clips in the same way, for pixels that are plain colours.
void DrawRawPixels(const Rect& inArea, const Colour* inPixels, int32_t inStride)
{
    DrawClippedRows(inArea, inPixels, inStride, CDisplay::DrawRawImage);
}

// Draws a kAlphaPicture row with its top left corner at the given position, which may be off the
// screen. An editing frame picture must have come from GetWidgetImage, or its pixels may still be
// empty.
void DrawWidgetImage(const WidgetImage& inImage, int16_t inX, int16_t inY)
{
    DrawAlphaPixels(Rect{inX, inY, static_cast<int16_t>(inImage.width), static_cast<int16_t>(inImage.height)},
                    static_cast<const AlphaPixel*>(inImage.data), inImage.width);
}

// For kRawPicture rows only; the cast does not check the kind.
void DrawWidgetRaw(const WidgetImage& inImage, int16_t inX, int16_t inY)
{
    DrawRawPixels(Rect{inX, inY, static_cast<int16_t>(inImage.width), static_cast<int16_t>(inImage.height)},
                  static_cast<const Colour*>(inImage.data), inImage.width);
}

void DrawWidgetMask(const WidgetImage& inImage, int16_t inX, int16_t inY, Colour inColour)
{
    // The engine's masks hold one word a pixel; the largest ring is 37 x 37.
    constexpr int32_t kLargestMask = 37 * 37;
    // A mask with more pixels than the buffer is not drawn at all. A ring larger than radius 18
    // therefore needs kLargestMask raised along with its table row.
    const int32_t count = inImage.width * inImage.height;
    if (count > kLargestMask) {
        return;
    }
    // Left uninitialised on the stack, about 5.5 kilobytes; only the first count words are
    // written, and the rectangle passed on covers just those.
    uint32_t words[kLargestMask];
    const uint8_t* coverage = static_cast<const uint8_t*>(inImage.data);
    for (int32_t i = 0; i < count; ++i) {
        words[i] = coverage[i];
    }
    // The rectangle goes to the engine whole; this function does no clipping of its own.
    CDisplay::DrawAlphaMask(Rect{inX, inY, static_cast<int16_t>(inImage.width), static_cast<int16_t>(inImage.height)},
                            words, inColour);
}

// Draws the one-bits in the given colour and leaves the zero-bits alone in the pixel-by-pixel
// path. The kind must be kOneBitBitmap.
void DrawWidgetBitmap(const WidgetImage& inImage, int16_t inX, int16_t inY, Colour inColour)
{
    const uint8_t* bits = static_cast<const uint8_t*>(inImage.data);
    ScreenPart part;
    // Only a bitmap that lies completely on the screen takes the single engine call; one cut by an
    // edge is drawn by the loop below.
    if (ClipToScreen(inX, inY, inImage.width, inImage.height, part) && part.x0 == inX && part.y0 == inY &&
        part.x1 == inX + inImage.width - 1 && part.y1 == inY + inImage.height - 1) {
        // Declared ahead of the colour change and alive until the return, so it spans both engine
        // calls. Keep that order.
        CDrawState saved;
        CDisplay::SetForegroundColour(inColour);
        CDisplay::DrawBitmap(Point{inX, inY}, Bitmap1{inImage.width, inImage.height, bits}, true);
        return;
    }
    // Rows are padded to whole bytes: 7 columns take one byte, 9 columns take two.
    const int32_t rowBytes = (inImage.width + 7) / 8;
    for (int32_t row = 0; row < inImage.height; ++row) {
        for (int32_t column = 0; column < inImage.width; ++column) {
            const int32_t x = inX + column;
            const int32_t y = inY + row;
            // Reads the bits in the order in which MakeDigit and MakeArrow set them, top bit
            // first. Column 8 of a digit is tested as bit 0x80 of its row's second byte.
            const bool on = (bits[row * rowBytes + column / 8] & (0x80 >> (column % 8))) != 0;
            // Tests each pixel by itself, so a bitmap that is entirely off the screen runs through
            // the loop and draws nothing.
            if (on && x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight) {
                // A horizontal line that starts and ends in the same column, which makes it a
                // single pixel.
                CDisplay::DrawHLine(static_cast<int16_t>(y), static_cast<int16_t>(x), static_cast<int16_t>(x), inColour);
            }
        }
    }
}

// Repeats a picture inCount times in one engine call, downwards or to the right from (inX, inY). A
// top edge piece one pixel wide with a count of 40 becomes 40 tiles across and one down, an edge
// 40 pixels long. Position and count are passed on unchecked, and the tint colour is handed over
// whether or not inTint is set.
void BlendImageStrip(const AlphaImage& inImage, int32_t inX, int32_t inY, int32_t inCount, bool inVertical,
                     bool inTint, Colour inTintColour)
{
    CDisplay::BlendAlphaTiles(inX, inY, inImage, inVertical ? 1 : inCount, inVertical ? inCount : 1,
                              AlphaRowStyle{inTint, inTintColour, false, true});
}

}  // namespace UC
