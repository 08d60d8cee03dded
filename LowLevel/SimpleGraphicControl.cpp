// The base of every control that shows one parameter: the binding, the redraw on change, the encoder mark.
#include "LowLevel/SimpleGraphicControl.h"

#include <cstddef>
#include "LowLevel/ReportAssert.h"

namespace UC {

// Ties a control to one parameter and turns the parameter's values into positions to draw.
// SetUIParameter registers the control as a listener, and Update asks the parameter to notify this
// listener; TakeValue and TakeTwoValues store the scaled result and redraw. The destructor
// unbinds, so the parameter keeps no pointer to a dead control.
SimpleGraphicControl::~SimpleGraphicControl()
{
    SimpleGraphicControl::UnbindParameter();
}

void SimpleGraphicControl::ParameterDestroyed(UIParameter* inParameter)
{
    // Only forgets the pointer and makes no call on the parameter, which is going away;
    // UnbindParameter is for one that lives on.
    if (inParameter == mUIParameter)
        mUIParameter = nullptr;
}

void SimpleGraphicControl::UnbindParameter()
{
    if (mUIParameter != nullptr) {
        mUIParameter->RemoveListener(this);
        mUIParameter = nullptr;
    }
}

void SimpleGraphicControl::SetUIParameter(UIParameter* inUIParameter)
{
    if (!UC_ASSERT(inUIParameter != NULL)) {
        return;
    }
    if (mUIParameter != nullptr) {
        UnbindParameter();
    }
    mUIParameter = inUIParameter;
    mUIParameter->AddListener(this);
    mUIParameter->InvalidateConversion();
    Update();
}

void SimpleGraphicControl::ChangeUIParameter(UIParameter* inParameter)
{
    UnbindParameter();
    SetUIParameter(inParameter);
}

void SimpleGraphicControl::Update()
{
    if (mUIParameter != nullptr) {
        mUIParameter->NotifyListener(this);
    }
}

void SimpleGraphicControl::Redraw()
{
    if (IsVisible() && IsActive()) {
        Draw();
    }
}

int32_t SimpleGraphicControl::ScalePosition(UIParameter* inParameter, int16_t inValue, int32_t inScale)
{
    if (inParameter->HasCustomRange()) {
        const int32_t min = inParameter->GetMin();
        const int32_t max = inParameter->GetMax();
        // For a range of 100 to 300 and a scale of 80, the value 150 gives 50 * 80 / 200 = 20. The
        // result is not clamped: a value below the minimum gives a negative position.
        return max > min ? (inValue - min) * inScale / (max - min) : 0;
    }
    return inValue * inScale / MAX_PARAMETER_VALUE;
}

void SimpleGraphicControl::TakeValue(UIParameter* inParameter, int16_t inValue, int32_t inScale)
{
    mTwoValues = 0;
    mPosition = ScalePosition(inParameter, inValue, inScale);
    Redraw();
}

void SimpleGraphicControl::TakeTwoValues(UIParameter* inParameter, int16_t inReference, int16_t inValue,
                                         int32_t inScale)
{
    mTwoValues = 1;
    // Here mPosition holds the reference and the value goes to mSecondPosition, while TakeValue
    // puts the value in mPosition.
    mPosition = ScalePosition(inParameter, inReference, inScale);
    mSecondPosition = ScalePosition(inParameter, inValue, inScale);
    Redraw();
}

bool SimpleGraphicControl::GetEncoderColour(Colour* outColour)
{
    if (mUIParameter == nullptr || mUIParameter->mEncoderColour == kNoEncoderColour) {
        return false;
    }
    *outColour = mUIParameter->mEncoderColour;
    return true;
}

void SimpleGraphicControl::ClearValue()
{
    mPosition = 0;
    mTwoValues = 0;
    mSecondPosition = 0;
}

}  // namespace UC
