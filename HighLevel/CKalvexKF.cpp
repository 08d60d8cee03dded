// The keyboard-follow editor.
#include "HighLevel/CKalvexKF.h"

#include "HighLevel/CKalvexKF_SubDlg.h"
#include "HighLevel/CKalvexKF_TabSelectDlg.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/Plan/PlanManager.h"
#include "LowLevel/SkinColours.h"
#include "LowLevel/TabDialog.h"

namespace UC {

namespace {

constexpr int16_t kPageWidth = 132;
constexpr int16_t kPageHeight = 175;

}  // namespace

CKalvexKF::CKalvexKF(CConnectionDialog* inConnectionDialog) : SynthModuleDialog(inConnectionDialog)
{
    SetBounds(Rect{0, 0, kPageWidth, kPageHeight});
    AddGraphicAt(0, 0, new CRoundedRectangle(Rect{0, 0, kPageWidth, kPageHeight}, gKalvexModuleColor2));
    SetTitle("Keybd. Follow", false);
    mTabDialog = new TabDialog(kCurveCount, 0, kPlanActivate);
    // The pages are handed to the tab dialog but also kept in mCurvePages, since Initialize and
    // SetModule must reach all of them and not just the one on show.
    for (int32_t i = 0; i < kCurveCount; ++i) {
        mCurvePages[i] = new CKalvexKF_SubDlg();
        mTabDialog->AddTab(i, Point{0, 0}, mCurvePages[i]);
    }
    // The selector is built on the tab dialog, which therefore has to exist first, although the
    // selector is placed above it.
    mTabSelector = new CKalvexKF_TabSelectDlg(mTabDialog);
    AddGraphicAt(4, 18, mTabSelector);
    AddGraphicAt(4, 32, mTabDialog);
    mShowFocusFrame = 0;
    InitNavigation(2, 0);
    SetNavigation(0, mTabSelector, NavigationRow{-1, -1, -1, 1});
    SetNavigation(1, mTabDialog, NavigationRow{-1, -1, 0, -1});
    for (CDialog* navigable : {static_cast<CDialog*>(mTabSelector), static_cast<CDialog*>(mTabDialog)}) {
        navigable->SetOwner(this);
        navigable->SetOpenOnFocus(true);
    }
    // This comes last because it dereferences the curve pages. Called from a constructor, it runs
    // this class's version even if a derived class overrides it.
    Initialize();
}

void CKalvexKF::Initialize()
{
    for (int32_t i = 0; i < kCurveCount; ++i) {
        // Curve 2 starts at 8 + 7 x 2 = 22 and ends at 28: low 22, high 23, axis 24, slope 2 25,
        // bend 26, slope 1 27, mode 28. Curve 3 follows at 29.
        const int32_t first = kFirstParameter + kCurveStride * i;
        // mode, bend, low, high, axis, slope 1, slope 2
        mCurvePages[i]->SetParameterIndices(first + 6, first + 4, first, first + 1, first + 2, first + 5, first + 3);
        mCurvePages[i]->ResetStoredMode();
    }
}

void CKalvexKF::SetModule(int32_t inModuleId)
{
    SynthModuleDialog::SetModule(inModuleId);
    for (CKalvexKF_SubDlg* page : mCurvePages) {
        // The pages only note the id here; they fetch the module's parameters in their own Update.
        page->SetModuleId(inModuleId);
    }
}

}  // namespace UC
