// The one-octave keyboard icon of the keyboard-follow editor, whole or as its left half.
#pragma once

#include "LowLevel/CGraphic.h"

namespace UC {

class CKeyboardOneOctaveSmall : public CGraphic
{
public:
    explicit CKeyboardOneOctaveSmall(Point inPosition = Point{0, 0}, bool inHalf = false);
    void DrawContent() override;

    uint8_t mHalf;
};

}  // namespace UC
