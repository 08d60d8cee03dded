// The pattern save popup's stand-in.
#include "HighLevel/CSequenceSaveDialog.h"

#include <initializer_list>

#include "LowLevel/CLabel.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/Font.h"

namespace UC {

CSequenceSaveDialog::CSequenceSaveDialog(SaveDialogCallback inCallback, void* inContext, int32_t inSlotIndex,
                                         int32_t inSubDialogNmr)
    : CBasicSaveDialog(inCallback, inContext, inSubDialogNmr), mSlotIndex(inSlotIndex)
{
    mBounds = Rect{0, 0, 210, 60};
    AddGraphicAt(0, 0, new CRoundedRectangle(Rect{0, 0, 210, 60}, 0x318C));
    AddGraphicAt(0, 13, new CLabel("SAVE SEQUENCE", 210, 15, 0x7FFF, 0x318C, 2, kAlignCentre, 3));
    AddGraphicAt(0, 35, mHintLabel);
    // The choice is not shown yet; the popup still owns its graphics.
    for (CGraphic* graphic : {static_cast<CGraphic*>(mSaveBox), static_cast<CGraphic*>(mSaveLabel),
                              static_cast<CGraphic*>(mSaveAsBox), static_cast<CGraphic*>(mSaveAsLabel)}) {
        AddGraphicAt(0, 0, graphic);
        graphic->Hide();
    }
}

void CSequenceSaveDialog::PrepareToOpen(const char* inProjectText)
{
    (void)inProjectText;
    mChoice = kChoiceSave;
}

bool CSequenceSaveDialog::HandleEvent(int32_t inControlId, int32_t inValue)
{
    if (inValue != 0 && inControlId == 189) {
        CloseAndCallBack(kCancelled);
        return true;
    }
    return CBasicSaveDialog::HandleEvent(inControlId, inValue);
}

bool CSequenceSaveDialog::HandleEditEvent(int32_t inControlId, int32_t inValue)
{
    if (inValue != 0 && inControlId == 188)
        CloseAndCallBack(kSaved);
    return true;
}

}  // namespace UC
