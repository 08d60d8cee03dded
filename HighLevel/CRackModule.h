// The miniature faceplate of one module on the rack page: a 38 x 59 tile with the module's short name,
// its family's name and colours, and a few tiny controls bound to the module's main parameters.
#pragma once

#include <cstdint>

#include "LowLevel/CDialog.h"

namespace UC {

class CKnob1;
class CLabel;
class CPelkKnob;
class CProgramBitmapSliderSmall;
class CRackRectangle;
class CTovrinKnob;
class CWexaBitmapSliderSmall;
class CZR46BitmapSliderSmall;
class SimpleGraphicControl;

class CRackModule : public CDialog
{
public:
    static constexpr int16_t kWidth = 38;
    static constexpr int16_t kHeight = 59;
    static constexpr int32_t kKnobCount = 5;
    static constexpr int32_t kPelkKnobCount = 2;
    static constexpr int32_t kTovrinKnobCount = 3;
    static constexpr int32_t kWexaSliderCount = 3;
    static constexpr int32_t kZR46SliderCount = 4;
    static constexpr Colour kEmptyFamilyColour = 0x6318;

    CRackModule();

    // Stores the module (-1 for an empty place) and its synth type, then redraws the tile's content.
    void SetModule(int8_t inModuleId, int8_t inSynthType);
    void Update() override;

    int8_t GetModuleId() const { return mModuleId; }
    int8_t GetSynthType() const { return mSynthType; }
    CRackRectangle* GetFrame() const { return mFrame; }
    CLabel* GetNameLabel() const { return mNameLabel; }
    CLabel* GetFamilyLabel() const { return mFamilyLabel; }
    CKnob1* GetKnob(int32_t inIndex) const { return mKnobs[inIndex]; }
    CProgramBitmapSliderSmall* GetProgramSlider() const { return mProgramSlider; }
    CPelkKnob* GetPelkKnob(int32_t inIndex) const { return mPelkKnobs[inIndex]; }
    CTovrinKnob* GetTovrinKnob(int32_t inIndex) const { return mTovrinKnobs[inIndex]; }
    CWexaBitmapSliderSmall* GetWexaSlider(int32_t inIndex) const { return mWexaSliders[inIndex]; }
    CZR46BitmapSliderSmall* GetZR46Slider(int32_t inIndex) const { return mZR46Sliders[inIndex]; }

private:
    void HideAllControls();
    // Shows the control at the tile offset and binds it to (current slot, inModule, inParameter).
    void Place(SimpleGraphicControl* inControl, int16_t inX, int16_t inY, int32_t inModule, int32_t inParameter);
    void ShowFamily(const char* inText, uint32_t inFlags, int16_t inX, int16_t inY, Colour inFill, Colour inTitle);
    void DrawEmpty();
    void DrawKalvex();
    void DrawWexa();
    void DrawZR46();
    void DrawPelk(Colour inColour);
    void DrawTovrin();

    int8_t mModuleId = -1;
    int8_t mSynthType = -1;
    CRackRectangle* mFrame;
    CLabel* mNameLabel;
    CLabel* mFamilyLabel;
    CKnob1* mKnobs[kKnobCount];
    CProgramBitmapSliderSmall* mProgramSlider;
    CPelkKnob* mPelkKnobs[kPelkKnobCount];
    CTovrinKnob* mTovrinKnobs[kTovrinKnobCount];
    CWexaBitmapSliderSmall* mWexaSliders[kWexaSliderCount];
    CZR46BitmapSliderSmall* mZR46Sliders[kZR46SliderCount];
};

}  // namespace UC
