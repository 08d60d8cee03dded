// A dialog that shows one of several page dialogs at a time in the same place and swaps them on request.
#pragma once

#include <memory>

#include "LowLevel/CDialog.h"

namespace UC {

class TabDialog : public CDialog
{
public:
    TabDialog(uint32_t inTabNumber, int32_t inCurrentTab, uint32_t inPagePlanFlags);
    ~TabDialog() override;

    void AddTab(int32_t inTabNmr, Point inOffset, CDialog* inPage);
    void SelectTab(int32_t inTabNmr);

    void Update() override;
    void Activate() override;
    void SetOwner(CDialog* inOwner) override;

    int32_t GetCurrentTab() const { return mCurrentTabNmr; }
    CDialog* GetTabPage(int32_t inTabNmr) const { return IsTab(inTabNmr) ? mDialogs[inTabNmr] : nullptr; }

private:
    bool IsTab(int32_t inTabNmr) const { return inTabNmr >= 0 && static_cast<uint32_t>(inTabNmr) < mTabNumber; }
    CDialog* CurrentPage() const { return GetTabPage(mCurrentTabNmr); }

    std::unique_ptr<CDialog*[]> mDialogs;
    std::unique_ptr<Point[]> mTabPositions;
    uint32_t mTabNumber;
    int32_t mCurrentTabNmr;
    uint32_t mPagePlanFlags;
    uint8_t mOpening = 0;
};

}  // namespace UC
