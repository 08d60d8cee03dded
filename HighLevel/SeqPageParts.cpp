// What the sequencer pages share.
#include "HighLevel/SeqPageParts.h"

#include "HighLevel/CPresetManager.h"
#include "HighLevel/SequencerMgr.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "LowLevel/CDialog.h"
#include "LowLevel/SimpleGraphicControl.h"
#include "LowLevel/UIParameter/UIParameter.h"

namespace UC {

namespace {

// Helpers that tie the sequencer pages to the parameters of the current slot. The slot is read
// anew at each lookup, so a control or listener bound earlier stays with its old parameter until
// the page binds it again. The listener helpers work on a pointer the caller keeps, and the bank
// helpers turn a menu-bar place into a text or a step.
constexpr int32_t kBankParameter = 1;

}  // namespace

UIParameter* SeqSlotParameter(int32_t inModule, int32_t inIndex)
{
    return UIParameterManager::GetInstance()->GetUIParameter(CPresetManager::GetCurrentSlot(), inModule, inIndex);
}

void SeqSlotParameterRun(int32_t inModule, int32_t inFirstIndex, int32_t inCount, UIParameter** outParameters)
{
    UIParameterManager::GetInstance()->GetUIParameterRun(CPresetManager::GetCurrentSlot(), inModule, inFirstIndex,
                                                         inCount, outParameters);
}

UIParameter* BindToCurrentSlot(SimpleGraphicControl* ioControl, int32_t inModule, int32_t inIndex)
{
    // The lookup may give null, which is then passed to the control and returned to the caller
    // alike.
    UIParameter* parameter = SeqSlotParameter(inModule, inIndex);
    ioControl->SetUIParameter(parameter);
    return parameter;
}

void PlaceSeqPagePart(CDialog* ioPage, CDialog* inPart, int16_t inX, int16_t inY)
{
    inPart->SetOwner(ioPage);
    inPart->SetOpenOnFocus(true);
    ioPage->AddGraphicAt(inX, inY, inPart);
}

void ListenInstead(UIParameter** ioHeld, UIParameter* inParameter, UIParameterListener* inListener)
{
    // The old parameter is left before the pointer to it is overwritten. Passing null as the new
    // one therefore just ends the listening.
    if (*ioHeld != nullptr && *ioHeld != inParameter)
        (*ioHeld)->RemoveListener(inListener);
    *ioHeld = inParameter;
    if (inParameter != nullptr)
        inParameter->AddListener(inListener);
}

void ForgetParameter(UIParameter** ioHeld, const UIParameter* inDestroyed)
{
    // The pointer is only cleared, so that a later ListenInstead does not call RemoveListener on a
    // destroyed parameter.
    if (*ioHeld == inDestroyed)
        *ioHeld = nullptr;
}

void DrawSeqPartIfShown(CGraphic* inGraphic)
{
    if (inGraphic->IsVisible() && inGraphic->IsActive())
        inGraphic->Draw();
}

bool IsSeqBankPlace(int32_t inPlace)
{
    return inPlace == kSeqBankDownPlace || inPlace == kSeqBankUpPlace;
}

const char* GetSeqBankPlaceText(int32_t inPlace)
{
    if (inPlace == kSeqBankDownPlace)
        return "BANK-";
    if (inPlace == kSeqBankUpPlace)
        return "BANK+";
    return nullptr;
}

void StepSeqBank(int32_t inPlace)
{
    UIParameter* bank = SeqSlotParameter(SequencerMgr::kSelectionModuleId, kBankParameter);
    // Without the place check, any place other than 7 would fall through to the -1 below and step
    // the bank down.
    if (bank == nullptr || !IsSeqBankPlace(inPlace))
        return;
    // The first argument is the step, not a bank number.
    bank->SetValue(inPlace == kSeqBankUpPlace ? 1 : -1, 1, 1, true);
    bank->Refresh(false, 0);
}

}  // namespace UC
