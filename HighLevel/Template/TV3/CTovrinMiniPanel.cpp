// The mini panels of the TV3 rack panel.
#include "HighLevel/Template/TV3/CTovrinMiniPanel.h"

#include "HighLevel/CPresetManager.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/CTV3ModuleLabel.h"
#include "LowLevel/SimpleGraphicControl.h"

namespace UC {

// Builds a mini panel from its layout and, for section panels, keeps it in step with the current
// slot and the highlight. The constructor adds the frame, the title and then one small widget per
// table row, so mWidgets[i] belongs to row i. Binding and recolouring rely on these matching
// indices. Highlight changes set all colours first and draw afterwards.
CTovrinMiniPanel::CTovrinMiniPanel(Colour inNormalColour, Colour inHighlightedColour, const TovrinPanelLayout& inLayout)
    : RackMiniModuleDialog(inNormalColour, inHighlightedColour), mLayout(inLayout),
      mFrameRectangle(new CRectangle(Rect{0, 0, inLayout.mWidth, inLayout.mHeight}, kTV3LightGrey, kTV3PanelGrey, 3))
{
    SetBounds(Rect{0, 0, inLayout.mWidth, inLayout.mHeight});
    AddGraphicAt(0, 0, mFrameRectangle);
    SetFrame(mFrameRectangle, &mFrameRectangle->mBackgroundColour);
    if (inLayout.mTitleKind == TovrinPanelTitle::kSectionLabel) {
        AddGraphicAt(2, 2,
                     new CTV3ModuleLabel(inLayout.mTitle, static_cast<int16_t>(inLayout.mWidth - 4), 9,
                                         inLayout.mTitleBox, 1, 194, false, 3));
    } else if (inLayout.mTitleKind == TovrinPanelTitle::kCaption) {
        AddGraphicAt(inLayout.mTitleX, inLayout.mTitleY,
                     new CLabel(inLayout.mTitle, 20, 10, kTV3LightGrey, kTV3White, 1, 64, 3));
    }
    // TovrinWidgetCount keeps the count within the 10 places of mWidgets.
    for (int32_t i = 0; i < inLayout.mWidgetCount; ++i) {
        const TV3Control& widget = inLayout.mWidgets[i];
        mWidgets[i] = MakeTV3Control(widget, false);
        AddGraphicAt(widget.mX, widget.mY, mWidgets[i]);
    }
}

void CTovrinSectionPanel::SetWidgetBackgrounds(Colour inColour)
{
    for (int32_t i = 0; i < mLayout.mWidgetCount; ++i) {
        // Switches and buttons give null here and keep their colours.
        if (Colour* background = TV3BackgroundOf(mWidgets[i], mLayout.mWidgets[i].mKind))
            *background = inColour;
    }
}

void CTovrinSectionPanel::SetHilite(CHilitePopup* inHilitePopup)
{
    RackMiniModuleDialog::SetHilite(inHilitePopup);
    SetWidgetBackgrounds(mHighlightedColour);
    Draw();
}

void CTovrinSectionPanel::ClearHilite()
{
    RackMiniModuleDialog::ClearHilite();
    SetWidgetBackgrounds(mNormalColour);
    Draw();
}

void CTovrinSectionPanel::Update()
{
    // Has to come before CDialog::Update, so that the refresh works on the current slot's
    // parameters. Widgets of rank 0 are passed over.
    BindTV3Controls(CPresetManager::GetCurrentSlot(), mLayout.mWidgets, mWidgets, mLayout.mWidgetCount);
    CDialog::Update();
}

}  // namespace UC
