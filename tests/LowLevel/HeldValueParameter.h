// A parameter whose kernel action keeps the value in memory, shown as an integer: what the widget
// tests bind their controls to.
#pragma once

#include "LowLevel/UIParameter/UIParameter.h"

class HeldValueAction : public UC::KernelAction
{
public:
    void SetValue(bool, int16_t inValue, bool inNoStore) override
    {
        if (!inNoStore)
            mValue = inValue;
    }
    void ApplySideEffects() override {}
    int16_t GetValue() override { return mValue; }
    UC::SoftSingle GetPhysicalValue() override { return UC::SoftSingle::FromInt(mValue); }
    int32_t GetUnit() override { return 4; }

private:
    int16_t mValue = 0;
};

class HeldValueParameter : public UC::UIParameter
{
public:
    HeldValueParameter(int8_t inTarget, int8_t inModuleId, int32_t inParameterId)
        : UIParameter(inTarget, inModuleId, inParameterId)
    {
        SetMainKernelAction(new HeldValueAction());
        SetDisplayMode(UC::kDisplayInteger);
    }
};
