// The construction every TV3 zoom page shares.
#include "HighLevel/Template/TV3/CTV3ZoomPage.h"

#include "HighLevel/CPresetManager.h"
#include "LowLevel/CDialog.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/CTV3ModuleLabel.h"
#include "LowLevel/SimpleGraphicControl.h"

namespace UC {
namespace {

constexpr int8_t kNone = -1;
// Centred; no frame, fill or trimming, so the white text lies on the page grey.
constexpr uint32_t kCaptionFlags = 64;

// Builds a single row that stops at both ends: with three controls, index 0 gets left -1 and right
// 1, index 1 gets 0 and 2, and index 2 gets 1 and -1. Up and down lead nowhere.
NavigationRow RowNeighbours(int32_t inNav, int32_t inCount)
{
    return NavigationRow{static_cast<int8_t>(inNav > 0 ? inNav - 1 : kNone),
                         static_cast<int8_t>(inNav + 1 < inCount ? inNav + 1 : kNone), kNone, kNone};
}

}  // namespace

// The layout is kept by reference and read again at each Update, so it must outlive the page; the
// pages pass file-scope constants.
CTV3ZoomPage::CTV3ZoomPage(const TV3PageLayout& inLayout) : SynthModuleDialog(nullptr), mLayout(inLayout)
{
    InitNavigation(inLayout.mControlCount, 0);
    SetBounds(Rect{0, 0, inLayout.mWidth, inLayout.mHeight});
    AddGraphicAt(0, 0, new CRectangle(Rect{0, 0, inLayout.mWidth, inLayout.mHeight}, kTV3Black, kTV3PanelGrey, 131));
    if (inLayout.mTitleKind == TV3TitleKind::kSectionLabel) {
        // The bar leaves 3 units free on both sides: a page 80 wide gets a bar 74 wide.
        AddGraphicAt(3, 3,
                     new CTV3ModuleLabel(inLayout.mTitle, static_cast<int16_t>(inLayout.mWidth - 6), 17,
                                         inLayout.mTitleBox, 2, 194, true, 3));
    }
    // A control's place in the table is also its index in mControls, which GetControl, the
    // navigation and the binding all rely on.
    for (int32_t nav = 0; nav < inLayout.mControlCount; ++nav) {
        const TV3Control& control = inLayout.mControls[nav];
        mControls[nav] = MakeTV3Control(control, true);
        AddGraphicAt(control.mX, control.mY, mControls[nav]);
    }
    // A caption title comes first among the labels, after the controls.
    if (inLayout.mTitleKind == TV3TitleKind::kCaption) {
        AddGraphicAt(70, 3, new CLabel(inLayout.mTitle, 100, 11, kTV3White, kTV3White, 2, kCaptionFlags, 3));
    }
    for (int32_t i = 0; i < inLayout.mCaptionCount; ++i) {
        const TV3Caption& caption = inLayout.mCaptions[i];
        AddGraphicAt(caption.mX, caption.mY,
                     new CLabel(caption.mText, caption.mWidth, 7, kTV3White, kTV3White, 1, kCaptionFlags, 3));
    }
    // A layout with its own neighbour table needs one row per control, in the same order as the
    // controls.
    for (int32_t nav = 0; nav < inLayout.mControlCount; ++nav) {
        const NavigationRow row =
            inLayout.mNeighbours != nullptr ? inLayout.mNeighbours[nav] : RowNeighbours(nav, inLayout.mControlCount);
        SetNavigation(static_cast<int8_t>(nav), mControls[nav], row);
    }
}

void CTV3ZoomPage::Update()
{
    // The slot is asked for at each call, and binding comes first so that the refresh already
    // works with that slot's parameters.
    BindTV3Controls(CPresetManager::GetCurrentSlot(), mLayout.mControls, mControls, mLayout.mControlCount);
    CDialog::Update();
}

}  // namespace UC
