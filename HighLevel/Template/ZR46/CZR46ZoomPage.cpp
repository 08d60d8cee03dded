// The ZR46 zoom pages, built and bound from their tables.
#include "HighLevel/Template/ZR46/CZR46ZoomPage.h"

#include "LowLevel/CBitmap1.h"
#include "LowLevel/CKnob1.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CLabelController.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/CZR46BitmapSlider.h"
#include "LowLevel/CZR46PresetButton.h"
#include "LowLevel/ReportAssert.h"
#include "LowLevel/SkinColours.h"

namespace UC {

namespace {

// Turns a page's table into graphics and ties its controls to parameters. The constructor makes
// one graphic per table row and files the numbered ones in mNavigables, mControls and mBindings,
// which share the navigation number as index. Update later walks those arrays and binds each
// control for the current panel target, so a page is changed mainly through its table.
constexpr Colour kBlack = 0x0000;
constexpr Colour kWhite = 0x7FFF;
constexpr uint32_t kCentred = 64;
constexpr uint32_t kRightAligned = 96;
constexpr uint32_t kValueBoxFlags = 194;

CLabel* MakeLabel(const ZR46Widget& inWidget, Colour inTextColour, uint32_t inFlags)
{
    return new CLabel(inWidget.mText, inWidget.mWidth, 10, inTextColour, kWhite, 1, inFlags, 3);
}

}  // namespace

CZR46ZoomPage::CZR46ZoomPage(CConnectionDialog* inConnectionDialog, const ZR46PageLayout& inLayout)
    : SynthModuleDialog(inConnectionDialog), mLayout(inLayout)
{
    // A layout with too many controls falls back to a count of 0: its widgets are still created
    // and placed, but none is registered, which keeps the writes below inside the arrays.
    const uint8_t count = UC_ASSERT(inLayout.mNavCount <= kMaxNavigable) ? inLayout.mNavCount : 0;
    mBounds = Rect{0, 0, inLayout.mWidth, inLayout.mHeight};
    CDialog::InitNavigation(count, 0);
    const Rect whole{0, 0, inLayout.mWidth, inLayout.mHeight};
    AddGraphicAt(0, 0, new CRoundedRectangle(whole, gZR46ModuleColor));
    AddGraphicAt(0, 0, new CRectangle(whole, kBlack, gMultiColor, 0));
    for (int32_t i = 0; i < inLayout.mWidgetCount; ++i) {
        const ZR46Widget& widget = inLayout.mWidgets[i];
        CGraphic* graphic = MakeWidget(widget);
        AddGraphicAt(widget.mX, widget.mY, graphic);
        // Rows without a valid number, such as captions and lines, are placed on the page and go
        // no further.
        if (widget.mNav >= 0 && widget.mNav < count) {
            mNavigables[widget.mNav] = graphic;
            // The cast yields null for a graphic that is not a SimpleGraphicControl, so GetControl
            // can return null where GetNavigable returns the graphic.
            mControls[widget.mNav] = dynamic_cast<SimpleGraphicControl*>(graphic);
            mBindings[widget.mNav] = widget.mBinding;
            SetNavigation(widget.mNav, graphic, inLayout.mNeighbours[widget.mNav]);
        }
    }
}

CGraphic* CZR46ZoomPage::MakeWidget(const ZR46Widget& inWidget)
{
    switch (inWidget.mKind) {
    case ZR46WidgetKind::kLine:
        // Width and height serve as the end point here: 160 and 0 give a horizontal line, 0 and 3
        // a short vertical one. Positions are left to the caller's AddGraphicAt.
        return new CLine(Point{0, 0}, Point{inWidget.mWidth, inWidget.mHeight}, kDividerGrey);
    case ZR46WidgetKind::kLabel:
        return MakeLabel(inWidget, gZR46ModuleTitle, kCentred);
    case ZR46WidgetKind::kInkLabel:
        return MakeLabel(inWidget, inWidget.mColour, kCentred);
    case ZR46WidgetKind::kRightLabel:
        return MakeLabel(inWidget, gZR46ModuleTitle, kRightAligned);
    case ZR46WidgetKind::kSlider:
        return new CZR46BitmapSlider(gZR46ModuleColor, inWidget.mScheme, true);
    case ZR46WidgetKind::kDisabledSlider:
        return new CZR46BitmapSlider(gZR46ModuleColor, inWidget.mScheme, false);
    case ZR46WidgetKind::kValueBox:
        return new CLabelController("", inWidget.mWidth, 10, kLightGrey, kBlack, 1, kValueBoxFlags, 3);
    case ZR46WidgetKind::kDarkKnob:
        return new CKnob1(9, kBlack, kLightGrey, gZR46ModuleColor);
    case ZR46WidgetKind::kLightKnob:
        return new CKnob1(9, kWhite, kBlack, gZR46ModuleColor);
    case ZR46WidgetKind::kPresetButton:
        return new CZR46PresetButton(Point{0, 0}, kBlack, inWidget.mColour, static_cast<Colour>(inWidget.mScheme));
    case ZR46WidgetKind::kIcon:
        return new CBitmap1(Bitmap1{7, 7, inWidget.mIcon});
    }
    // Reached only by a kind that has no case above, so a new kind needs its own case.
    return nullptr;
}

void CZR46ZoomPage::Update()
{
    const int32_t target = CurrentPanelTarget();
    for (uint8_t i = 0; i < mCount; ++i) {
        // With a bind order that begins 0, 2, 1, the second pass binds control 2. Such a table
        // must list each number below mCount once, or a control is skipped.
        const int32_t nav = mLayout.mBindOrder != nullptr ? mLayout.mBindOrder[i] : i;
        BindPanelControl(mControls[nav], mBindings[nav], target);
    }
    // Runs last, so the base update sees the controls already bound to the current target.
    CDialog::Update();
}

SimpleGraphicControl* CZR46ZoomPage::GetControl(int32_t inNav) const
{
    // Tests both ends because -1 is in use as the number for no neighbour.
    return inNav >= 0 && inNav < mCount ? mControls[inNav] : nullptr;
}

CGraphic* CZR46ZoomPage::GetNavigable(int32_t inNav) const
{
    return inNav >= 0 && inNav < mCount ? mNavigables[inNav] : nullptr;
}

}  // namespace UC
