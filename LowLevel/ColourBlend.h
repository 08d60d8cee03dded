// Per-channel blending of RGB555 colours; the result keeps bits 0-14 only.
#pragma once

#include <cstdint>

#include "LowLevel/DisplayTypes.h"

namespace UC {

namespace ColourBlendDetail {

constexpr uint32_t Channel(uint32_t inDest, uint32_t inSource, uint32_t inAlpha, uint32_t inShift, bool inRounding)
{
    const uint32_t d = (inDest >> inShift) & 31;
    const uint32_t s = (inSource >> inShift) & 31;
    const uint32_t v = inAlpha * s + (255 - inAlpha) * d;
    return ((v >> 8) + (inRounding && (v & 0x80) ? 1 : 0)) << inShift;
}

constexpr Colour Blend(Colour inDest, Colour inSource, uint32_t inAlpha, bool inRounding)
{
    return static_cast<Colour>(Channel(inDest, inSource, inAlpha, 10, inRounding) |
                               Channel(inDest, inSource, inAlpha, 5, inRounding) |
                               Channel(inDest, inSource, inAlpha, 0, inRounding));
}

}  // namespace ColourBlendDetail

// (a * s + (255 - a) * d) >> 8: alpha 255 does not quite reach the source (31 gives 30).
constexpr Colour BlendTruncating(Colour inDest, Colour inSource, uint32_t inAlpha)
{
    return ColourBlendDetail::Blend(inDest, inSource, inAlpha & 0xFF, false);
}

// The same sum with halves rounded up.
constexpr Colour BlendRounding(Colour inDest, Colour inSource, uint32_t inAlpha)
{
    return ColourBlendDetail::Blend(inDest, inSource, inAlpha & 0xFF, true);
}

}  // namespace UC
