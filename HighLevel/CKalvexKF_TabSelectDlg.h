// The tab selector of the keyboard-follow editor: four labels "KF1" to "KF4" and a marker under
// the chosen one; Enter on a label shows its curve page.
#pragma once

#include "LowLevel/CDialog.h"

namespace UC {

class CLabel;
class CLine;
class CRectangle;
class TabDialog;

class CKalvexKF_TabSelectDlg : public CDialog
{
public:
    static constexpr int32_t kTabCount = 4;

    explicit CKalvexKF_TabSelectDlg(TabDialog* inTabDialog);

    bool HandleEvent(int32_t inControlId, int32_t inValue) override;
    void SelectTab(int32_t inTab);

    CLabel* GetLabel(int32_t inTab) const { return (inTab >= 0 && inTab < kTabCount) ? mLabels[inTab] : nullptr; }
    CRectangle* GetMarker() const { return mMarker; }

private:
    TabDialog* mTabDialog;
    CLabel* mLabels[kTabCount] = {};
    CRectangle* mMarker = nullptr;
    CLine* mUpperLine = nullptr;
    CLine* mLowerLine = nullptr;
};

}  // namespace UC
