// The ZR46 mini panels, built and bound from their tables.
#include "HighLevel/Template/ZR46/CZR46MiniPanel.h"

#include "LowLevel/CLabel.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/CZR46BitmapSliderSmall.h"
#include "LowLevel/ReportAssert.h"

namespace UC {

// The base class gets the fixed class colours and inHighlightColour is ignored; inNormalColour
// only paints the frame.
CZR46MiniPanel::CZR46MiniPanel(Colour inNormalColour, Colour inHighlightColour, const ZR46MiniLayout& inLayout)
    : RackMiniModuleDialog(kPanelGrey, kOrange)
{
    (void)inHighlightColour;
    mBounds = Rect{0, 0, inLayout.mWidth, inLayout.mHeight};
    mFrameRectangle = new CRectangle(Rect{0, 0, inLayout.mWidth, inLayout.mHeight}, inNormalColour, inNormalColour, 2);
    AddGraphicAt(0, 0, mFrameRectangle);
    // Hands over the address of the frame's fill, so the frame must exist by now and must live as
    // long as the highlight can change.
    SetFrame(mFrameRectangle, &mFrameRectangle->mBackgroundColour);
    // Table order is both the drawing order and the numbering used by GetSlider.
    for (int32_t i = 0; i < inLayout.mWidgetCount; ++i) {
        const ZR46MiniWidget& widget = inLayout.mWidgets[i];
        CGraphic* graphic = nullptr;
        switch (widget.mKind) {
        case ZR46MiniKind::kTitle:
        case ZR46MiniKind::kInkLabel:
            graphic = new CLabel(widget.mText, widget.mWidth, widget.mHeight, widget.mColour, widget.mFill, 1, 64, 3);
            break;
        case ZR46MiniKind::kSlider: {
            auto* slider = new CZR46BitmapSliderSmall(kPanelGrey, widget.mScheme);
            // A slider beyond kMaxSliders is still added and drawn, but it gets no binding and
            // GetSlider cannot reach it.
            if (UC_ASSERT(mSliderCount < kMaxSliders)) {
                mSliders[mSliderCount] = slider;
                mBindings[mSliderCount] = widget.mBinding;
                ++mSliderCount;
            }
            graphic = slider;
            break;
        }
        case ZR46MiniKind::kRectangle:
            graphic = new CRectangle(Rect{0, 0, widget.mWidth, widget.mHeight}, widget.mColour, widget.mFill, 3);
            break;
        }
        AddGraphicAt(widget.mX, widget.mY, graphic);
    }
}

void CZR46MiniPanel::Update()
{
    // The slot is read once so that all sliders bind to the same one, and binding comes before the
    // base update so that the children refresh with their new parameters.
    const int32_t target = CurrentPanelTarget();
    for (int32_t i = 0; i < mSliderCount; ++i)
        BindPanelControl(mSliders[i], mBindings[i], target);
    CDialog::Update();
}

CZR46BitmapSliderSmall* CZR46MiniPanel::GetSlider(int32_t inIndex) const
{
    return inIndex >= 0 && inIndex < mSliderCount ? mSliders[inIndex] : nullptr;
}

}  // namespace UC
