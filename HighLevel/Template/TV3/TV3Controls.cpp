// The controls of the TV3 zoom pages and mini panels.
#include "HighLevel/Template/TV3/TV3Controls.h"

#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "LowLevel/CKnob1.h"
#include "LowLevel/CTV3Button.h"
#include "LowLevel/CTV3Slider.h"
#include "LowLevel/CTV3Switch.h"

namespace UC {

SimpleGraphicControl* MakeTV3Control(const TV3Control& inControl, bool inLarge)
{
    switch (inControl.mKind) {
    case TV3ControlKind::kKnob:
        return new CKnob1(static_cast<int16_t>(inLarge ? 9 : 4), kTV3Black, kTV3White, kTV3PanelGrey);
    case TV3ControlKind::kSlider:
        return new CTV3Slider(inControl.mArgument, inLarge, kTV3PanelGrey, kTV3Black);
    case TV3ControlKind::kSwitch:
        return new CTV3Switch(inControl.mArgument, inLarge, kTV3LightGrey, inControl.mFlag);
    case TV3ControlKind::kButton:
        return new CTV3Button(inControl.mArgument, inControl.mColour, inLarge, inControl.mFlag);
    }
    return nullptr;
}

Colour* TV3BackgroundOf(SimpleGraphicControl* inControl, TV3ControlKind inKind)
{
    switch (inKind) {
    case TV3ControlKind::kKnob:
        return &static_cast<CKnob1*>(inControl)->mBackgroundColour;
    case TV3ControlKind::kSlider:
        return &static_cast<CTV3Slider*>(inControl)->mBackgroundColour;
    default:
        return nullptr;
    }
}

// The parameter of a binding, null when the slot lacks it or lacks the voice module it belongs to:
// binding null reports the missing parameter and leaves the control unbound.
UIParameter* HeldParameter(int32_t inTarget, const PanelBinding& inBinding)
{
    UIParameter* parameter = FindPanelParameter(inTarget, inBinding);
    const CProgramPreset* program = CPresetManager::GetProgram(inTarget);
    if (parameter != nullptr && inBinding.mKind == PanelBindingKind::kParameter && program != nullptr &&
        !program->IsModulePresent(inBinding.mModule))
        return nullptr;
    return parameter;
}

void BindTV3Controls(int32_t inTarget, const TV3Control* inTable, SimpleGraphicControl* const* inControls,
                     int32_t inCount)
{
    const bool ready = PanelParametersReady(inTarget);
    int8_t lastRank = 0;
    for (int32_t i = 0; i < inCount; ++i)
        lastRank = inTable[i].mRank > lastRank ? inTable[i].mRank : lastRank;
    for (int8_t rank = 1; rank <= lastRank; ++rank) {
        for (int32_t i = 0; i < inCount; ++i) {
            if (inTable[i].mRank != rank)
                continue;
            // A control never keeps the parameter of the slot that was current before.
            inControls[i]->UnbindParameter();
            if (ready && inTable[i].mBinding.IsBound())
                inControls[i]->SetUIParameter(HeldParameter(inTarget, inTable[i].mBinding));
        }
    }
}

}  // namespace UC
