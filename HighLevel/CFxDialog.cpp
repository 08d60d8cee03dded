// The pages FX 1 to FX 3.
#include "HighLevel/CFxDialog.h"

namespace UC {

CFxDialog::CFxDialog(int32_t inEffectSlot) : mEffectSlot(inEffectSlot)
{
    mBounds.w = 320;
    mBounds.h = 186;
    InitNavigation(0, 1);
    AddGraphicAt(227, 7, &mSummary);
    AddGraphicAt(2, 7, &mContainer);
    mContainer.SetEffectSlot(inEffectSlot);
}

CFxDialog::~CFxDialog()
{
    // Both are members: they leave the children before the dialog deletes them.
    RemoveGraphic(&mSummary);
    RemoveGraphic(&mContainer);
}

void CFxDialog::Update()
{
    mContainer.Update();
    mSummary.Update();
}

void CFxDialog::Activate()
{
    NaviguableGraphic::Activate();
    mContainer.TabDialog::Activate();
}

void CFxDialog::Deactivate()
{
    mContainer.CDialog::Deactivate();
}

void CFxDialog::OnPageEvent(int32_t inCode, int32_t inA, int32_t inB)
{
    (void)inA;
    (void)inB;
    if (inCode == kEventRefreshSummary) {
        mSummary.Update();
        mSummary.Draw();
    } else if (inCode == kEventOpenEffectMenu) {
        mContainer.OpenEffectMenu();
    }
}

}  // namespace UC
