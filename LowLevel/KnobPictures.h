// The pictures of the knobs drawn last: a knob drawn again with an unchanged look is copied, not
// drawn, and a knob of a known style is drawn from the picture of its face.
#pragma once

#include <cstdint>

#include "LowLevel/DisplayTypes.h"

namespace UC {

struct WidgetImage;

// Everything a knob's picture depends on. The knob first fills its bounds grown by one pixel and
// draws only inside them, so one look gives the same pixels wherever that area lies on the screen.
// Its style (the ring, the radius and the colours of the square, the face and the ring) alone
// gives the face: the square and the disc before the pointer and the ring.
struct KnobLook
{
    const WidgetImage* ring;  // an 8-bit mask, one pixel in from the area's corner
    int16_t radius;
    Colour surround;  // the square around the face
    Colour face;
    Colour pointer;
    Colour ringColour;
    uint8_t twoValues;
    int32_t position;
    int32_t secondPosition;  // 0 with one value

    bool operator==(const KnobLook& inOther) const;
    bool SameStyle(const KnobLook& inOther) const;
};

class KnobPictures
{
public:
    static constexpr int32_t kSlotCount = 64;
    // The styles of a tour of the pages fit: four kinds of small knob (the rack tiles', the
    // program pages', MIXER's, the connections'), each with a plain, a disabled and four encoder
    // coloured faces, and the small knobs of the module pages beside them. About 30 KB.
    static constexpr int32_t kFaceCount = 32;
    static constexpr int32_t kLargestRadius = 6;
    static constexpr int16_t kNoSlot = -1;
    static constexpr int16_t kNoFace = -1;

    // Whether a knob of this look drawn over the area can be kept: a small radius, its ring inside
    // the area, the area wholly on the screen and a draw buffer to read back.
    static bool CanKeep(const KnobLook& inLook, const Rect& inArea);
    // Copies the slot's picture onto the area when the slot holds this look; false when it does not.
    static bool Draw(int16_t inSlot, const KnobLook& inLook, const Rect& inArea);

    // Copies the face of the look's style onto the area; false when none is kept. ioFace is where
    // the knob found its face last, looked at first; set to where it is found.
    static bool DrawFace(int16_t& ioFace, const KnobLook& inLook, const Rect& inArea);
    // Keeps the area, where just the square and the disc are drawn, as the face of the look's style
    // in the face taken longest ago; answers the face.
    static int16_t KeepFace(const KnobLook& inLook, const Rect& inArea);
    // Blends the ring over the area (rounding blend): where inFace holds the look's style, a pixel
    // that is still the face's takes the ringed face's pixel; any other is blended. The result is
    // kept as the look's picture in the slot taken longest ago; answers the slot (kNoSlot, with
    // nothing drawn, where the look over the area cannot be kept).
    static int16_t BlendRingAndKeep(int16_t inFace, const KnobLook& inLook, const Rect& inArea);

    // Off, every knob is drawn in full and nothing is kept (tests compare the two ways).
    static void SetEnabled(bool inEnabled);
    static bool IsEnabled();
    // Forgets every picture and face.
    static void Forget();
};

}  // namespace UC
