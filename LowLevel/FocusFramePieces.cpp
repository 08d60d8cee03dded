// The pieces of the shadowed focus frame, black with alpha, shared by the draw engine and the
// dialogs' focus frame.
#include "LowLevel/FocusFramePieces.h"

namespace UC {

namespace {

// Edges from outside to inside (top, left) or from the line outwards into the shadow (bottom, right).
constexpr AlphaPixel kFocusOuterEdge[3] = {12, 36, 255};
constexpr AlphaPixel kFocusShadowEdge[5] = {255, 119, 72, 36, 12};
// The corners join the two profiles along a quarter circle of radius 4 around the inner corner.
constexpr AlphaPixel kFocusTopLeftPixels[7 * 7] = {
    0,  0,  0,   4,   8,   11,  12,
    0,  0,  7,   16,  27,  34,  36,
    0,  7,  20,  36,  152, 228, 255,
    4,  16, 36,  202, 154, 41,  0,
    8,  27, 152, 154, 0,   0,   0,
    11, 34, 228, 41,  0,   0,   0,
    12, 36, 255, 0,   0,   0,   0,
};
constexpr AlphaPixel kFocusTopRightPixels[9 * 7] = {
    12,  17,  19,  16,  12,  7,   3,  0,  0,
    36,  44,  45,  38,  29,  17,  9,  3,  0,
    255, 230, 163, 70,  54,  36,  19, 8,  0,
    0,   41,  154, 212, 85,  58,  34, 16, 4,
    0,   0,   0,   154, 179, 83,  50, 24, 8,
    0,   0,   0,   41,  237, 104, 63, 31, 10,
    0,   0,   0,   0,   255, 119, 72, 36, 12,
};
constexpr AlphaPixel kFocusBottomLeftPixels[7 * 9] = {
    12, 36, 255, 0,   0,   0,   0,
    17, 44, 230, 41,  0,   0,   0,
    19, 45, 163, 154, 0,   0,   0,
    16, 38, 70,  212, 154, 41,  0,
    12, 29, 54,  85,  179, 237, 255,
    7,  17, 36,  58,  83,  104, 119,
    3,  9,  19,  34,  50,  63,  72,
    0,  3,  8,   16,  24,  31,  36,
    0,  0,  0,   4,   8,   10,  12,
};
constexpr AlphaPixel kFocusBottomRightPixels[9 * 9] = {
    0,   0,   0,   0,   255, 119, 72, 36, 12,
    0,   0,   0,   41,  238, 114, 69, 34, 11,
    0,   0,   0,   154, 191, 101, 60, 29, 9,
    0,   41,  154, 222, 119, 80,  47, 21, 5,
    255, 238, 191, 119, 88,  57,  31, 11, 1,
    119, 114, 101, 80,  57,  34,  17, 5,  0,
    72,  69,  60,  47,  31,  17,  6,  0,  0,
    36,  34,  29,  21,  11,  5,   0,  0,  0,
    12,  11,  9,   5,   1,   0,   0,  0,  0,
};

}  // namespace

const AlphaImage kFocusFrameTop = {1, 3, kFocusOuterEdge};
const AlphaImage kFocusFrameBottom = {1, 5, kFocusShadowEdge};
const AlphaImage kFocusFrameLeft = {3, 1, kFocusOuterEdge};
const AlphaImage kFocusFrameRight = {5, 1, kFocusShadowEdge};
const AlphaImage kFocusFrameTopLeft = {7, 7, kFocusTopLeftPixels};
const AlphaImage kFocusFrameTopRight = {9, 7, kFocusTopRightPixels};
const AlphaImage kFocusFrameBottomLeft = {7, 9, kFocusBottomLeftPixels};
const AlphaImage kFocusFrameBottomRight = {9, 9, kFocusBottomRightPixels};

}  // namespace UC
