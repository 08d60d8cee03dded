// The base of every control that shows one parameter: the binding, the redraw on change, the encoder mark.
#pragma once

#include "LowLevel/CGraphic.h"
#include "LowLevel/UIParameter/UIParameter.h"

namespace UC {

class SimpleGraphicControl : public UIParameterListener, public virtual CGraphic
{
public:
    ~SimpleGraphicControl() override;

    void ParameterDestroyed(UIParameter* inParameter) override;
    virtual void SetUIParameter(UIParameter* inParameter);
    void UnbindParameter() override;
    virtual void ChangeUIParameter(UIParameter* inParameter);
    bool IsControl() override { return true; }
    UIParameter* GetUIParameter() override { return mUIParameter; }
    UIParameter* GetControlledParameter() override { return mUIParameter; }
    void Update() override;
    // Draws when visible and active.
    virtual void Redraw();

    // True, with the colour, while an assignable encoder drives the bound parameter.
    bool GetEncoderColour(Colour* outColour);

    // The control's drawing, reached through CGraphic::Draw.
    virtual void DrawControl() {}
    void DrawContent() override { DrawControl(); }

    // Forgets the positions of the last value heard: an unbound control then draws as one never bound.
    void ClearValue();

    int32_t GetValuePosition() const { return mPosition; }
    int32_t GetSecondValuePosition() const { return mSecondPosition; }
    bool HasTwoValues() const { return mTwoValues != 0; }

protected:
    // The position of a value on a scale of inScale steps: over the parameter's own range when it has
    // one (0 when that range is empty or reversed), else over 0..16256; truncated toward zero.
    static int32_t ScalePosition(UIParameter* inParameter, int16_t inValue, int32_t inScale);
    // The plain and the two-value notifications of the sliders and knobs, then the redraw.
    void TakeValue(UIParameter* inParameter, int16_t inValue, int32_t inScale);
    void TakeTwoValues(UIParameter* inParameter, int16_t inReference, int16_t inValue, int32_t inScale);

    int32_t mPosition = 0;
    uint8_t mTwoValues = 0;
    int32_t mSecondPosition = 0;
    UIParameter* mUIParameter = nullptr;
};

}  // namespace UC
