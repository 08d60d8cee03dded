// The sub-oscillator parameters of module 78.
#include "HighLevel/Template/ZR46/UIParameterForZR46Template.h"

#include "HighLevel/Action/ActionSetConnectionAmount.h"
#include "LowLevel/ReportAssert.h"

namespace UC {
namespace {

constexpr int32_t kZR46SpecModule = 78;
// The shape whose depth takes the positive sign.
constexpr int16_t kInvertedShape = 2;
constexpr int16_t kSubOscillatorDepth = 4064;

}  // namespace

bool UIParameterForZR46Template::CheckModule() const
{
    return UC_ASSERT_TEXT(GetModuleId() == kZR46SpecModule, "mUIModuleId == PROG_MODULE_ID_ZR46Spec1");
}

void UIParameterForZR46Template::ParameterChanged(UIParameter* inParameter, int16_t inValue)
{
    OnLinkedParameterChanged(inParameter, inValue);
}

void UIParameterForZR46Template::OnLinkedParameterChanged(UIParameter*, int16_t inValue)
{
    CheckModule();
    if (GetParameterId() == kShapeIndex || GetParameterId() == kDepthIndex) {
        mLinkedValue.store(inValue, std::memory_order_relaxed);
    }
}

void UIParameterForZR46Template::SetValueInternal(bool inFromIO, int16_t inValue, int16_t inRelative,
                                                  int16_t inMultiplier, bool inWrap, bool inNoStore)
{
    CheckModule();
    if (GetParameterId() != kDepthIndex) {
        KalvexUIParameter::SetValueInternal(inFromIO, inValue, inRelative, inMultiplier, inWrap, inNoStore);
        return;
    }
    // The new depth is computed against the sign of the last change, then both connections take
    // the sign of the shape last notified.
    const int16_t depth = ComputeNewValue(inValue, inRelative, inMultiplier, inWrap);
    const int16_t amount = GetLinkedValue() == kInvertedShape ? kSubOscillatorDepth : -kSubOscillatorDepth;
    if (auto* main = dynamic_cast<ActionSetConnectionAmount*>(GetMainKernelAction())) {
        main->SetAmountRange(0, amount);
    }
    for (KernelAction* action : GetKernelActions()) {
        if (auto* extra = dynamic_cast<ActionSetConnectionAmount*>(action)) {
            extra->SetAmountRange(0, amount);
        }
    }
    KalvexUIParameter::SetValueInternal(inFromIO, depth, 0, inMultiplier, inWrap, inNoStore);
}

}  // namespace UC
