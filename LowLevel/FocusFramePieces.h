// The pieces of the shadowed focus frame: four edges repeated along the sides and four corners,
// black with alpha, a one-pixel line with a soft shadow towards the lower right.
#pragma once

#include "LowLevel/DisplayTypes.h"

namespace UC {

// Edges: top 1 x 3 and left 3 x 1 (outside to the line), bottom 1 x 5 and right 5 x 1 (the line,
// then the shadow outwards).
extern const AlphaImage kFocusFrameTop;
extern const AlphaImage kFocusFrameBottom;
extern const AlphaImage kFocusFrameLeft;
extern const AlphaImage kFocusFrameRight;
// Corners: 7 x 7, 9 x 7, 7 x 9 and 9 x 9.
extern const AlphaImage kFocusFrameTopLeft;
extern const AlphaImage kFocusFrameTopRight;
extern const AlphaImage kFocusFrameBottomLeft;
extern const AlphaImage kFocusFrameBottomRight;

}  // namespace UC
