// The keyboard-follow editor of the keyboard module: four curves, one curve page each, chosen by
// the tabs "KF1" to "KF4".
#pragma once

#include "HighLevel/SynthModuleDialog.h"

namespace UC {

class CKalvexKF_SubDlg;
class CKalvexKF_TabSelectDlg;
class TabDialog;

class CKalvexKF : public SynthModuleDialog
{
public:
    static constexpr int32_t kCurveCount = 4;
    // Curve i's parameters run from kFirstParameter + kCurveStride x i.
    static constexpr int32_t kFirstParameter = 8;
    static constexpr int32_t kCurveStride = 7;

    explicit CKalvexKF(CConnectionDialog* inConnectionDialog);

    void Initialize() override;
    void SetModule(int32_t inModuleId) override;

    CKalvexKF_TabSelectDlg* GetTabSelector() const { return mTabSelector; }
    TabDialog* GetTabDialog() const { return mTabDialog; }
    CKalvexKF_SubDlg* GetCurvePage(int32_t inCurve) const
    {
        return (inCurve >= 0 && inCurve < kCurveCount) ? mCurvePages[inCurve] : nullptr;
    }

private:
    CKalvexKF_TabSelectDlg* mTabSelector = nullptr;
    TabDialog* mTabDialog = nullptr;
    CKalvexKF_SubDlg* mCurvePages[kCurveCount] = {};
};

}  // namespace UC
