// Page 23 "GROOVE": the current slot's bank and pattern, which of them hold content, a pattern
// change that waits for the running sequence, the loop panel and the right-hand menu. Showing it
// puts the slot's sequencer into pattern mode; menu-bar places 6 and 7 step the bank.
#pragma once

#include <cstdint>

#include "LowLevel/CDialog.h"

namespace UC {

class CSeqBankPreview;
class CSeqLoop;
class CSeqPatternPreview;
class CSeqRightMenu;

class CSeqGrooveDialog : public CDialog
{
public:
    static constexpr int16_t kWidth = 320;
    static constexpr int16_t kHeight = 234;

    CSeqGrooveDialog();

    void Update() override;
    void OnPageEvent(int32_t inCode, int32_t inA, int32_t inB) override;
    bool HasCustomMenuBarItem(int32_t inPlace) override;
    const char* GetMenuBarItemText(int32_t inPlace) override;
    bool IsMenuBarItemEnabled(int32_t inPlace) override;
    void OnMenuBarItemPressed(int32_t inPlace) override;
    void Initialize() override;

    CSeqRightMenu* GetRightMenu() const { return mRightMenu; }
    CSeqBankPreview* GetBankPreview() const { return mBankPreview; }
    CSeqPatternPreview* GetPatternPreview() const { return mPatternPreview; }
    CSeqLoop* GetLoop() const { return mLoop; }

private:
    CSeqRightMenu* mRightMenu;
    CSeqBankPreview* mBankPreview;
    CSeqPatternPreview* mPatternPreview;
    CSeqLoop* mLoop;
};

}  // namespace UC
