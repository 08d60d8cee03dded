// The multi save popup's stand-in.
#include "HighLevel/CSaveMultiDialog.h"

#include "LowLevel/CLabel.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/Font.h"

namespace UC {

CSaveMultiDialog::CSaveMultiDialog(SaveDialogCallback inCallback, void* inContext)
    : CBasicSaveDialog(inCallback, inContext, -1)
{
    mBounds = Rect{0, 0, 210, 175};
    AddGraphicAt(0, 0, new CRoundedRectangle(Rect{0, 0, 210, 175}, 0x318C));
    AddGraphicAt(0, 13, new CLabel("SAVE MULTI", 210, 15, 0x7FFF, 0x318C, 2, kAlignCentre, 3));
    AddGraphicAt(0, 155, mHintLabel);
}

bool CSaveMultiDialog::HandleEvent(int32_t inControlId, int32_t inValue)
{
    if (inValue != 0 && (inControlId == 189 || inControlId == 190)) {
        CloseAndCallBack(kCancelled);
        return true;
    }
    return CBasicSaveDialog::HandleEvent(inControlId, inValue);
}

}  // namespace UC
