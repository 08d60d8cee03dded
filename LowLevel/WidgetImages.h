// The widgets' built-in pictures: plain placeholders drawn in code at their exact sizes, one table row each.
#pragma once

#include <cstdint>

#include "LowLevel/CDisplay.h"

namespace UC {

enum WidgetImageId : int32_t
{
    kImageCheckMark,
    kImageScrollMarkSmall,
    kImageScrollMarkLarge,
    kImageArrowRight,
    kImageArrowDown,
    kImageRing3,
    kImageRing4,
    kImageRing5,
    kImageRing6,
    kImageRing9,
    kImageRing11,
    kImageRing18,
    kImageSongStop,
    kImageSongPlay,
    kImageCloseMark,
    kImageEditFrameTop,
    kImageEditFrameBottom,
    kImageEditFrameLeft,
    kImageEditFrameRight,
    kImageEditFrameTopLeft,
    kImageEditFrameTopRight,
    kImageEditFrameBottomLeft,
    kImageEditFrameBottomRight,
    kImageTemplateKalvex,
    kImageTemplateWexa,
    kImageTemplateZR46,
    kImageTemplateDravik,
    kImageTemplateTV3,
    kImageProgramSliderTrack,
    kImageProgramSliderCap,
    kImageProgramSliderCapGrey,
    kImageArpeggioSliderTrackGrey,
    kImageWexaSliderTrackVertical,
    kImageWexaSliderTrackHorizontal,
    kImageWexaSliderCapVertical,
    kImageWexaSliderCapVerticalGrey,
    kImageWexaSliderCapHorizontal,
    kImageWexaSmallSliderStrip,
    kImageWexaSmallSliderCapVertical,
    kImageWexaSmallSliderCapHorizontal,
    kImageSmallSliderTrack,
    kImageSmallSliderCap,
    kImageZR46SliderTrack,
    kImageZR46SliderCapShading,
    kImageProgramSmallSliderStrip,
    kImageProgramSmallSliderCap,
    kImageTovrinKnob3,
    kImageTovrinKnob5,
    kImageTovrinKnob6,
    kImagePelkKnob3,
    kImagePelkKnob5,
    kImagePelkKnob6,
    kImageKnobRing3,
    kImageKnobRing4,
    kImageKnobRing5,
    kImageKnobRing6,
    kImageKnobRing9,
    kImageKnobRing11,
    kImageKnobRing18,
    kImageDrawbarDigit1,
    kImageDrawbarDigit2,
    kImageDrawbarDigit3,
    kImageDrawbarDigit4,
    kImageDrawbarDigit5,
    kImageDrawbarDigit6,
    kImageDrawbarDigit7,
    kImageDrawbarDigit8,
    kImageStepMark,
    kImageStepMarkOutOfLoop,
    kImageStepMarkLarge,
    kImageStepMarkLargeOutOfLoop,
    kImageHomeDesktop,
    kImageHomeKeyboard,
    kImageHomeDravik,
    kImagePresetBarCornerLeft,
    kImagePresetBarCornerRight,
    kImageQrxLogo,
    kImageRackScrew,
    // The settings pages and the calibration popup.
    kImageSettingsMidi,
    kImageSettingsSystem1,
    kImageSettingsSystem2,
    kImageSettingsVelocity,
    kImageSettingsReset,
    kImageSettingsHeaderMidi,
    kImageSettingsHeaderSystem,
    kImageSettingsHeaderVelocity,
    kImageRibbonHint,
    // The joystick point editors' markers and the PERF page's picture.
    kImagePointDiscIvory,
    kImagePointDiscPaleBlue,
    kImagePointDiscRed,
    kImagePerformancePicture,

    // The Wexa and Dravik rack panels.
    kImageWexaPanelCorner,
    kImageDravikTexture,

    kImageFrequencyShifter,
    kWidgetImageCount
};

enum WidgetImageKind : uint8_t
{
    kAlphaPicture,   // AlphaPixel values, blended
    kOneBitBitmap,   // one bit a pixel, rows padded to bytes
    kRawPicture,     // Colour values, copied
    kAlphaMask8,     // one coverage byte a pixel, the colour from the caller
};

struct WidgetImage
{
    WidgetImageId id;
    const char* name;
    uint16_t width;
    uint16_t height;
    WidgetImageKind kind;
    const void* data;
    const char* users;
};

extern const WidgetImage kWidgetImages[kWidgetImageCount];

const WidgetImage& GetWidgetImage(WidgetImageId inId);
// The ring picture of a circle radius, null for a radius without one.
const WidgetImage* GetRingImage(int32_t inRadius);
// The 8-bit ring mask of a knob radius (3, 4, 5, 6, 9, 11 or 18); the radius-3 mask for any other.
const WidgetImage& GetKnobRingMask(int32_t inRadius);
// The scroll mark of a menu font height, null for a height without one.
const WidgetImage* GetScrollMarkImage(int32_t inFontHeight);
// An alpha picture as a draw-engine record.
AlphaImage AsAlphaImage(const WidgetImage& inImage);
// A raw picture as a draw-engine record.
Image AsRawImage(const WidgetImage& inImage);
// A piece of the focus frame (0 to 3 the top, bottom, left and right edges, 4 to 7 the top-left,
// top-right, bottom-left and bottom-right corners): the engine's own piece, or for the editing look
// the same piece with its line in dark red.
const AlphaImage& GetFramePiece(int32_t inPiece, bool inEditLook);
// Every drawing below keeps to the screen: what lies beyond its edge is left out.
// An alpha picture blended with its top-left corner at (x, y) (rounding blend).
void DrawWidgetImage(const WidgetImage& inImage, int16_t inX, int16_t inY);
// A raw picture copied with its top-left corner at (x, y).
void DrawWidgetRaw(const WidgetImage& inImage, int16_t inX, int16_t inY);
// An 8-bit mask: the colour blended through its coverage (rounding blend).
void DrawWidgetMask(const WidgetImage& inImage, int16_t inX, int16_t inY, Colour inColour);
// A one-bit bitmap whose one-bits take the colour; zero-bits leave the screen.
void DrawWidgetBitmap(const WidgetImage& inImage, int16_t inX, int16_t inY, Colour inColour);
// An alpha picture repeated count times across (or down), blended with the truncating blend; with
// tint every pixel takes the tint colour through its alpha.
void BlendImageStrip(const AlphaImage& inImage, int32_t inX, int32_t inY, int32_t inCount, bool inVertical,
                     bool inTint, Colour inTintColour);
// Raw pixels of a picture inStride pixels wide, the part inArea.w x inArea.h copied to inArea.
void DrawRawPixels(const Rect& inArea, const Colour* inPixels, int32_t inStride);
// Alpha pixels of a picture inStride pixels wide, blended into inArea (rounding blend).
void DrawAlphaPixels(const Rect& inArea, const AlphaPixel* inPixels, int32_t inStride);

}  // namespace UC
