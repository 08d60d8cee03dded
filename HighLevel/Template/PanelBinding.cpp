// The binding of template panel controls to the current slot's parameters.
#include "HighLevel/Template/PanelBinding.h"

#include "HighLevel/CPresetManager.h"
#include "HighLevel/PageManager.h"
#include "HighLevel/Template/Template.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "LowLevel/CDialog.h"
#include "LowLevel/SimpleGraphicControl.h"

namespace UC {

int32_t CurrentPanelTarget()
{
    return CPresetManager::GetCurrentSlot();
}

UIParameter* FindPanelParameter(int32_t inTarget, const PanelBinding& inBinding)
{
    UIParameterManager* parameters = UIParameterManager::GetInstance();
    switch (inBinding.mKind) {
    case PanelBindingKind::kParameter:
        return parameters->GetUIParameter(inTarget, inBinding.mModule, inBinding.mIndex);
    case PanelBindingKind::kAmount:
        return parameters->GetConnectionUIParameter(inTarget, inBinding.mModule, inBinding.mIndex, 0,
                                                    inBinding.mDestination, inBinding.mInput, 0);
    case PanelBindingKind::kNone:
        break;
    }
    return nullptr;
}

bool PanelParametersReady(int32_t inTarget)
{
    return Template::IsSlotConfigured(inTarget);
}

void BindPanelControl(SimpleGraphicControl* inControl, const PanelBinding& inBinding, int32_t inTarget)
{
    if (inControl == nullptr || !inBinding.IsBound()) {
        return;
    }
    // A control left on the previous slot's parameter would edit the wrong slot: it lets go first.
    inControl->UnbindParameter();
    if (PanelParametersReady(inTarget))
        inControl->SetUIParameter(FindPanelParameter(inTarget, inBinding));
}

void RedrawPanelAfterLoad(const CDialog& inPanel, int32_t inCode)
{
    // The page drawn whole, as entering it draws it: the panel, then the bars over it.
    if (inCode == kPresetLoadedPageEvent && inPanel.IsActive())
        PageManager::GetInstance()->ShowPage();
}

}  // namespace UC
