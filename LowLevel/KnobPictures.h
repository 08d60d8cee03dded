// The pictures of the knobs drawn last: a knob drawn again with an unchanged look is copied, not drawn.
#pragma once

#include <cstdint>

#include "LowLevel/DisplayTypes.h"

namespace UC {

struct WidgetImage;

// Everything a knob's picture depends on. The knob first fills its bounds grown by one pixel and
// draws only inside them, so one look gives the same pixels wherever that area lies on the screen.
struct KnobLook
{
    const WidgetImage* ring;
    int16_t radius;
    Colour surround;  // the square around the face
    Colour face;
    Colour pointer;
    Colour ringColour;
    uint8_t twoValues;
    int32_t position;
    int32_t secondPosition;  // 0 with one value

    bool operator==(const KnobLook& inOther) const;
};

class KnobPictures
{
public:
    static constexpr int32_t kSlotCount = 64;
    static constexpr int32_t kLargestRadius = 6;
    static constexpr int16_t kNoSlot = -1;

    // Whether a knob of this look drawn over the area can be kept: a small radius, the area wholly on
    // the screen and a draw buffer to read back.
    static bool CanKeep(const KnobLook& inLook, const Rect& inArea);
    // Copies the slot's picture onto the area when the slot holds this look; false when it does not.
    static bool Draw(int16_t inSlot, const KnobLook& inLook, const Rect& inArea);
    // Keeps the area, just drawn, as the look's picture in the slot taken longest ago; answers the slot.
    static int16_t Keep(const KnobLook& inLook, const Rect& inArea);
    // Forgets every picture (tests that compare a copy with a fresh drawing).
    static void Forget();
};

}  // namespace UC
