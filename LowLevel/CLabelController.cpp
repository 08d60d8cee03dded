// A label bound to a parameter: shows its value text, framed in the colour of an assignable encoder that drives it.
#include "LowLevel/CLabelController.h"

namespace UC {

CLabelController::CLabelController(const char* inText, int16_t inWidth, int16_t inHeight, Colour inTextColour,
                                   Colour inBackgroundColour, uint32_t inFontId, uint32_t inFlags, int32_t inMargin)
    : CLabel(inText, inWidth, inHeight, inTextColour, inBackgroundColour, inFontId, inFlags, inMargin)
{
    SetText("-");
}

void CLabelController::ParameterChanged(UIParameter* inParameter, int16_t inValue)
{
    mValue = inValue;
    const char* text = inParameter->GetValueText(mShowUnit != 0);
    if (text != nullptr) {
        SetText(text);
    }
    Redraw();
}

bool CLabelController::GetFrameColour(Colour* outColour)
{
    return GetEncoderColour(outColour);
}

}  // namespace UC
