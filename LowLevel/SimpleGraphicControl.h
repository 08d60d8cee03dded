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

protected:
    int32_t mPosition = 0;
    uint8_t mTwoValues = 0;
    int32_t mSecondPosition = 0;
    UIParameter* mUIParameter = nullptr;
};

}  // namespace UC
