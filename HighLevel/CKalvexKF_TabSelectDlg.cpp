// The keyboard-follow editor's tab selector.
#include "HighLevel/CKalvexKF_TabSelectDlg.h"

#include "LowLevel/CLabel.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/PanelControls.h"
#include "LowLevel/SkinColours.h"
#include "LowLevel/TabDialog.h"

namespace UC {

namespace {

// Builds a row of four labels with a marker and two lines under the current one, and passes the
// chosen index to the TabDialog given at construction. HandleEvent turns a press into SelectTab on
// the focused label, which moves the underline, disables the chosen label, switches the page and
// redraws. The marker, the lines and the disabled label have to agree on one tab; the constructor
// starts them on tab 0.
constexpr int16_t kTabStep = 30;
const char* const kTabNames[CKalvexKF_TabSelectDlg::kTabCount] = {"KF1", "KF2", "KF3", "KF4"};

}  // namespace

CKalvexKF_TabSelectDlg::CKalvexKF_TabSelectDlg(TabDialog* inTabDialog) : mTabDialog(inTabDialog)
{
    mBounds = Rect{4, 18, 122, 13};
    AddGraphicAt(0, 0, new CRectangle(Rect{0, 0, 122, 14}, gKalvexModuleColor2, gKalvexModuleColor2, 0x02));
    mMarker = new CRectangle(Rect{0, 0, 26, 3}, gProgramColor, gProgramColor, 0x02);
    AddGraphicAt(4, 9, mMarker);
    mUpperLine = new CLine(Point{3, 12}, Point{30, 12}, gProgramColor);
    AddGraphic(Point{0, 0}, mUpperLine);
    mLowerLine = new CLine(Point{2, 13}, Point{31, 13}, gProgramColor);
    AddGraphic(Point{0, 0}, mLowerLine);
    InitNavigation(kTabCount, 0);
    for (int32_t i = 0; i < kTabCount; ++i) {
        mLabels[i] = new CLabel(kTabNames[i], 26, 11, Palette::kBlack, gProgramColor, 1, 0xC2, 3);
        AddGraphicAt(static_cast<int16_t>(4 + kTabStep * i), 0, mLabels[i]);
        // The ends have -1 for no neighbour: label 0 gets left -1 and right 1, label 3 gets left 2
        // and right -1.
        const int8_t left = i > 0 ? static_cast<int8_t>(i - 1) : -1;
        const int8_t right = i < kTabCount - 1 ? static_cast<int8_t>(i + 1) : -1;
        SetNavigation(static_cast<int8_t>(i), mLabels[i], NavigationRow{left, right, -1, -1});
    }
    mLabels[0]->Disable();
}

bool CKalvexKF_TabSelectDlg::HandleEvent(int32_t inControlId, int32_t inValue)
{
    if (inValue != 0 && (inControlId == PanelControl::kEnter || inControlId == PanelControl::kEncoderPush)) {
        SelectTab(GetFocus());
        return true;
    }
    return CDialog::HandleEvent(inControlId, inValue);
}

void CKalvexKF_TabSelectDlg::SelectTab(int32_t inTab)
{
    // Without a focus nothing happens, even for a valid tab, since the focus frame is used next.
    if (GetFocus() < 0 || inTab < 0 || inTab >= kTabCount) {
        return;
    }
    GetFocusFrame().RestoreBackground();
    const int16_t x = mBounds.x;
    const int16_t y = mBounds.y;
    const int16_t offset = static_cast<int16_t>(kTabStep * inTab);
    // These positions include the dialog's origin, unlike the constructor's: tab 2 puts the marker
    // at 4 + 60 + 4 = 68, 18 + 9 = 27.
    mMarker->SetPosition(Point{static_cast<int16_t>(x + offset + 4), static_cast<int16_t>(y + 9)});
    mUpperLine->SetPosition(Point{static_cast<int16_t>(x + offset + 3), static_cast<int16_t>(y + 12)});
    mLowerLine->SetPosition(Point{static_cast<int16_t>(x + offset + 2), static_cast<int16_t>(y + 13)});
    for (int32_t i = 0; i < kTabCount; ++i) {
        if (i == inTab) {
            mLabels[i]->Disable();
        } else {
            mLabels[i]->Enable();
        }
    }
    if (mTabDialog != nullptr) {
        mTabDialog->SelectTab(inTab);
    }
    SetFocus(kNoFocus, true);
    Draw();
    // The chosen label is now disabled, so the focus goes to the next one; after tab 3 it wraps to
    // (3 + 1) % 4 = 0.
    SetFocus(static_cast<int8_t>((inTab + 1) % kTabCount), false);
}

}  // namespace UC
