// The widgets' built-in pictures: plain placeholders drawn in code at their exact sizes, one table row each.
#include "LowLevel/WidgetImages.h"

#include <array>

#include "LowLevel/CDrawState.h"
#include "LowLevel/FocusFramePieces.h"
#include "LowLevel/SkinColours.h"


namespace UC {

namespace {

constexpr Colour kBlack = Palette::kBlack;
constexpr Colour kRed = Palette::kRed;
constexpr Colour kGreen = Palette::kGreen;
constexpr Colour kDarkGrey = Palette::kDarkGrey;
// The line of the editing frame.
constexpr Colour kEditLine = MakeColour(24, 5, 5);

template <int W, int H>
using AlphaPicture = std::array<AlphaPixel, W * H>;

constexpr AlphaPixel MakePixel(Colour inColour, int32_t inAlpha)
{
    return MakeAlphaPixel(inColour, static_cast<uint32_t>(inAlpha));
}

// Coverage of a pixel by a shape, counted on a 4 x 4 grid of samples; coordinates in eighths of a pixel.
template <class Inside>
constexpr int32_t Coverage(int32_t inX, int32_t inY, Inside inInside)
{
    int32_t count = 0;
    for (int32_t a = 0; a < 4; ++a) {
        for (int32_t b = 0; b < 4; ++b) {
            count += inInside(inX * 8 + 2 * a + 1, inY * 8 + 2 * b + 1) ? 1 : 0;
        }
    }
    return count * 255 / 16;
}

// Squared distance, in sixty-fourths of a pixel, from a sample to the segment (ax, ay)-(bx, by) in eighths.
constexpr int64_t SegmentDistance2(int64_t inX, int64_t inY, int64_t inAx, int64_t inAy, int64_t inBx, int64_t inBy)
{
    const int64_t dx = inBx - inAx;
    const int64_t dy = inBy - inAy;
    const int64_t length2 = dx * dx + dy * dy;
    int64_t t = (inX - inAx) * dx + (inY - inAy) * dy;
    t = t < 0 ? 0 : (t > length2 ? length2 : t);
    const int64_t px = inAx * length2 + t * dx - inX * length2;
    const int64_t py = inAy * length2 + t * dy - inY * length2;
    return (px * px + py * py) / (length2 * length2);
}

// A black anti-aliased ring, transparent inside and outside.
template <int R>
constexpr AlphaPicture<2 * R + 1, 2 * R + 1> MakeRing()
{
    AlphaPicture<2 * R + 1, 2 * R + 1> pixels{};
    const int32_t centre = R * 8 + 4;
    const int32_t inner = R * 8 - 8;
    const int32_t outer = R * 8 + 4;
    for (int32_t y = 0; y < 2 * R + 1; ++y) {
        for (int32_t x = 0; x < 2 * R + 1; ++x) {
            const int32_t alpha = Coverage(x, y, [&](int32_t sx, int32_t sy) {
                const int32_t d2 = (sx - centre) * (sx - centre) + (sy - centre) * (sy - centre);
                return d2 >= inner * inner && d2 <= outer * outer;
            });
            pixels[y * (2 * R + 1) + x] = MakePixel(kBlack, alpha);
        }
    }
    return pixels;
}

// A black tick, 7 x 7.
constexpr AlphaPicture<7, 7> MakeCheckMark()
{
    AlphaPicture<7, 7> pixels{};
    for (int32_t y = 0; y < 7; ++y) {
        for (int32_t x = 0; x < 7; ++x) {
            const int32_t alpha = Coverage(x, y, [](int32_t sx, int32_t sy) {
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
    std::array<uint8_t, 7> bits{};
    for (int32_t i = 0; i < 7; ++i) {
        const int32_t length = i < 6 - i ? i : 6 - i;
        for (int32_t j = 2; j <= 2 + length; ++j) {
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
    AlphaPicture<11, 11> pixels{};
    for (int32_t y = 1; y <= 9; ++y) {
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
            const bool cross = (x == y || x == 7 - y) && x >= 2 && x <= 5;
            const int32_t alpha = Coverage(x, y, [](int32_t sx, int32_t sy) {
                return (sx - 32) * (sx - 32) + (sy - 32) * (sy - 32) <= 30 * 30;
            });
            pixels[y * 8 + x] = cross ? MakePixel(kRed, 255) : MakePixel(kDarkGrey, alpha);
        }
    }
    return pixels;
}

constexpr auto kCheckMarkPixels = MakeCheckMark();
constexpr auto kScrollMarkSmallPixels = MakeScrollMark<10, 5>();
constexpr auto kScrollMarkLargePixels = MakeScrollMark<14, 7>();
constexpr auto kArrowRightBits = MakeArrow(false);
constexpr auto kArrowDownBits = MakeArrow(true);
constexpr auto kRing3Pixels = MakeRing<3>();
constexpr auto kRing4Pixels = MakeRing<4>();
constexpr auto kRing5Pixels = MakeRing<5>();
constexpr auto kRing6Pixels = MakeRing<6>();
constexpr auto kRing9Pixels = MakeRing<9>();
constexpr auto kRing11Pixels = MakeRing<11>();
constexpr auto kRing18Pixels = MakeRing<18>();
constexpr auto kStopPixels = MakeStopIcon();
constexpr auto kPlayPixels = MakePlayIcon();
constexpr auto kCloseMarkPixels = MakeCloseMark();

// A template's 24 x 24 preset-bar picture: a placeholder frame filled with the template's own colour.
constexpr AlphaPicture<24, 24> MakeTemplatePicture(Colour inFill)
{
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
constexpr int32_t kLargestPiece = 9 * 9;
constexpr int32_t kFramePieceCount = 8;
const AlphaImage* const kFramePieces[kFramePieceCount] = {
    &kFocusFrameTop,     &kFocusFrameBottom,   &kFocusFrameLeft,       &kFocusFrameRight,
    &kFocusFrameTopLeft, &kFocusFrameTopRight, &kFocusFrameBottomLeft, &kFocusFrameBottomRight,
};
AlphaPixel sEditFramePixels[kFramePieceCount][kLargestPiece];

bool FillEditFramePieces()
{
    for (int32_t piece = 0; piece < kFramePieceCount; ++piece) {
        const AlphaImage& image = *kFramePieces[piece];
        for (int32_t i = 0; i < image.w * image.h && i < kLargestPiece; ++i) {
            const uint32_t alpha = image.pixels[i] & 0xFF;
            sEditFramePixels[piece][i] = MakePixel(static_cast<int32_t>(alpha) >= kLineAlpha ? kEditLine : kBlack,
                                                   static_cast<int32_t>(alpha));
        }
    }
    return true;
}

constexpr const char* kFrameUsers = "CHilitePopup";
constexpr const char* kMenuUsers = "CPopupMenu, CSimpleMenu";

// The home page's pictures of the instrument: a framed panel crossed by its diagonals, one tint each.
template <int W, int H>
constexpr AlphaPicture<W, H> MakeHomePicture(Colour inTint)
{
    AlphaPicture<W, H> pixels{};
    for (int32_t y = 0; y < H; ++y) {
        for (int32_t x = 0; x < W; ++x) {
            const bool frame = x < 2 || y < 2 || x >= W - 2 || y >= H - 2;
            const int32_t d1 = x * H - y * W;
            const int32_t d2 = x * H + y * W - W * H;
            const bool cross = (d1 > -W && d1 < W) || (d2 > -W && d2 < W);
            pixels[y * W + x] = frame || cross ? MakePixel(kDarkGrey, 255) : MakePixel(inTint, 96);
        }
    }
    return pixels;
}

constexpr int kHomeWidth = 192;
constexpr int kHomeHeight = 168;
constexpr auto kHomeDesktopPixels = MakeHomePicture<kHomeWidth, kHomeHeight>(Palette::kLightBlue);
constexpr auto kHomeKeyboardPixels = MakeHomePicture<kHomeWidth, kHomeHeight>(Palette::kLightGreen);
constexpr auto kHomeDravikPixels = MakeHomePicture<kHomeWidth, kHomeHeight>(Palette::kLightYellow);

}  // namespace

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
    {kImageHomeDesktop, "home page: desktop model", 192, 168, kAlphaPicture, kHomeDesktopPixels.data(), "CHomeMainDialog"},
    {kImageHomeKeyboard, "home page: keyboard model", 192, 168, kAlphaPicture, kHomeKeyboardPixels.data(), "CHomeMainDialog"},
    {kImageHomeDravik, "home page: Dravik template", 192, 168, kAlphaPicture, kHomeDravikPixels.data(), "CHomeMainDialog"},
};

const WidgetImage& GetWidgetImage(WidgetImageId inId)
{
    static const bool sEditFrameFilled = FillEditFramePieces();
    (void)sEditFrameFilled;
    return kWidgetImages[inId >= 0 && inId < kWidgetImageCount ? inId : 0];
}

AlphaImage AsAlphaImage(const WidgetImage& inImage)
{
    return AlphaImage{inImage.width, inImage.height, static_cast<const AlphaPixel*>(inImage.data)};
}

const AlphaImage& GetFramePiece(int32_t inPiece, bool inEditLook)
{
    static AlphaImage sEditPieces[kFramePieceCount];
    const int32_t piece = inPiece >= 0 && inPiece < kFramePieceCount ? inPiece : 0;
    if (!inEditLook) {
        return *kFramePieces[piece];
    }
    sEditPieces[piece] = AsAlphaImage(GetWidgetImage(static_cast<WidgetImageId>(kImageEditFrameTop + piece)));
    return sEditPieces[piece];
}

const WidgetImage* GetRingImage(int32_t inRadius)
{
    for (int32_t id = kImageRing3; id <= kImageRing18; ++id) {
        if (kWidgetImages[id].width == 2 * inRadius + 1) {
            return &kWidgetImages[id];
        }
    }
    return nullptr;
}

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
    int32_t x0, y0, x1, y1;
};

bool ClipToScreen(int32_t inX, int32_t inY, int32_t inW, int32_t inH, ScreenPart& outPart)
{
    outPart.x0 = inX < 0 ? 0 : inX;
    outPart.y0 = inY < 0 ? 0 : inY;
    outPart.x1 = inX + inW - 1 > kScreenWidth - 1 ? kScreenWidth - 1 : inX + inW - 1;
    outPart.y1 = inY + inH - 1 > kScreenHeight - 1 ? kScreenHeight - 1 : inY + inH - 1;
    return outPart.x0 <= outPart.x1 && outPart.y0 <= outPart.y1;
}

// Draws the rows of a picture's part that lie on the screen, one engine call a row.
template <typename Pixel, typename DrawRow>
void DrawClippedRows(const Rect& inArea, const Pixel* inPixels, int32_t inStride, DrawRow inDrawRow)
{
    ScreenPart part;
    if (!ClipToScreen(inArea.x, inArea.y, inArea.w, inArea.h, part)) {
        return;
    }
    for (int32_t y = part.y0; y <= part.y1; ++y) {
        const Pixel* row = inPixels + (y - inArea.y) * inStride + (part.x0 - inArea.x);
        inDrawRow(Rect{static_cast<int16_t>(part.x0), static_cast<int16_t>(y),
                       static_cast<int16_t>(part.x1 - part.x0 + 1), 1}, row);
    }
}

}  // namespace

void DrawAlphaPixels(const Rect& inArea, const AlphaPixel* inPixels, int32_t inStride)
{
    DrawClippedRows(inArea, inPixels, inStride, CDisplay::DrawAlphaImage);
}

void DrawRawPixels(const Rect& inArea, const Colour* inPixels, int32_t inStride)
{
    DrawClippedRows(inArea, inPixels, inStride, CDisplay::DrawRawImage);
}

void DrawWidgetImage(const WidgetImage& inImage, int16_t inX, int16_t inY)
{
    DrawAlphaPixels(Rect{inX, inY, static_cast<int16_t>(inImage.width), static_cast<int16_t>(inImage.height)},
                    static_cast<const AlphaPixel*>(inImage.data), inImage.width);
}

void DrawWidgetBitmap(const WidgetImage& inImage, int16_t inX, int16_t inY, Colour inColour)
{
    const uint8_t* bits = static_cast<const uint8_t*>(inImage.data);
    ScreenPart part;
    if (ClipToScreen(inX, inY, inImage.width, inImage.height, part) && part.x0 == inX && part.y0 == inY &&
        part.x1 == inX + inImage.width - 1 && part.y1 == inY + inImage.height - 1) {
        CDrawState saved;
        CDisplay::SetForegroundColour(inColour);
        CDisplay::DrawBitmap(Point{inX, inY}, Bitmap1{inImage.width, inImage.height, bits}, true);
        return;
    }
    const int32_t rowBytes = (inImage.width + 7) / 8;
    for (int32_t row = 0; row < inImage.height; ++row) {
        for (int32_t column = 0; column < inImage.width; ++column) {
            const int32_t x = inX + column;
            const int32_t y = inY + row;
            const bool on = (bits[row * rowBytes + column / 8] & (0x80 >> (column % 8))) != 0;
            if (on && x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight) {
                CDisplay::DrawHLine(static_cast<int16_t>(y), static_cast<int16_t>(x), static_cast<int16_t>(x), inColour);
            }
        }
    }
}

void BlendImageStrip(const AlphaImage& inImage, int32_t inX, int32_t inY, int32_t inCount, bool inVertical,
                     bool inTint, Colour inTintColour)
{
    const AlphaPixel* pixels = inImage.pixels;
    for (int32_t tile = 0; tile < inCount; ++tile) {
        const int32_t left = inX + (inVertical ? 0 : tile * inImage.w);
        const int32_t top = inY + (inVertical ? tile * inImage.h : 0);
        ScreenPart part;
        if (!ClipToScreen(left, top, inImage.w, inImage.h, part)) {
            continue;
        }
        for (int32_t y = part.y0; y <= part.y1; ++y) {
            for (int32_t x = part.x0; x <= part.x1; ++x) {
                const AlphaPixel pixel = pixels[(y - top) * inImage.w + (x - left)];
                // A transparent pixel leaves the screen as it is (the truncating blend would not quite).
                if ((pixel & 0xFF) == 0) {
                    continue;
                }
                const Colour colour = inTint ? inTintColour : static_cast<Colour>((pixel >> 8) & 0x7FFF);
                CDisplay::BlendPixel(static_cast<int16_t>(x), static_cast<int16_t>(y), colour,
                                     static_cast<uint8_t>(pixel & 0xFF));
            }
        }
    }
}

}  // namespace UC
