// Keeps the draw context of the engine for the span of one widget drawing.
#pragma once

#include "LowLevel/CDisplay.h"

namespace UC {

// Saves the whole draw context (font, colours, area) and gives it back when it goes.
class CDrawState
{
public:
    CDrawState() : mSaved(CDisplay::GetDrawContext()) {}
    ~CDrawState() { CDisplay::SetDrawContext(mSaved); }
    CDrawState(const CDrawState&) = delete;
    CDrawState& operator=(const CDrawState&) = delete;

private:
    DrawContext mSaved;
};

}  // namespace UC
