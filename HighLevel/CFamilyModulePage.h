// The frame the single-module pages of the Dravik, Wexa, ZR46 and Tovrin families share: the
// family's colours, its 24 x 24 picture and its sliders, over the module page pattern.
#pragma once

#include "HighLevel/CModulePage.h"

namespace UC {

class CFamilyModulePage : public CModulePage
{
public:
    enum Family : uint8_t { kDravik, kWexa, kZR46, kTovrin };

    // Captions in the family title colour on white, black-on-white value fields, knobs black and
    // white on the family colour.
    static ModulePageLook Look(Family inFamily);
    // The stored code of a value step, from the parameter model's transcoding list of the
    // parameter for the synth type; -1 for a step outside the list.
    static int32_t StoredCode(int32_t inSynthType, int32_t inModuleKind, int32_t inParameter, int32_t inStep);

protected:
    CFamilyModulePage(CConnectionDialog* inConnectionDialog, int16_t inWidth, uint8_t inNavCount, Family inFamily);
    CFamilyModulePage(CConnectionDialog* inConnectionDialog, int16_t inWidth, uint8_t inNavCount, Family inFamily,
                      const ModulePageLook& inLook);

    // The family picture at (5, 147).
    void AddFamilyPicture();
    // A Wexa slider, horizontal (51 x 12) or vertical (12 x 51), in the family colour.
    void AddWexaSlider(int8_t inNav, int16_t inX, int16_t inY, bool inVertical);
    // A ZR46 slider (18 x 49) in the family colour with knob colour scheme inScheme.
    void AddZR46Slider(int8_t inNav, int16_t inX, int16_t inY, int32_t inScheme);
    // A value field of colours of its own.
    void AddValueField(int8_t inNav, int16_t inX, int16_t inY, int16_t inW, int16_t inH, const char* inText,
                       Colour inTextColour, Colour inBackground, uint32_t inFlags);
    // A caption of colours of its own.
    void AddCaption(int16_t inX, int16_t inY, int16_t inW, int16_t inH, const char* inText, Colour inTextColour,
                    Colour inBackground, uint32_t inFlags);

    Family mFamily;
};

}  // namespace UC
