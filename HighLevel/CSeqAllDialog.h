// Page 18 "ALL": the three sequences of the current slot's pattern at once, each with its 32 steps,
// output connections and quantise setting, beside the sequencer's right-hand menu; menu-bar places
// 6 and 7 step the bank.
#pragma once

#include <cstdint>

#include "LowLevel/CDialog.h"

namespace UC {

class CSeqAll32Steps;
class CSeqRightMenu;

class CSeqAllDialog : public CDialog
{
public:
    static constexpr int16_t kWidth = 320;
    static constexpr int16_t kHeight = 234;
    static constexpr int32_t kBlockCount = 3;

    CSeqAllDialog();

    void Update() override;
    void Initialize() override;
    void OnPageEvent(int32_t inCode, int32_t inA, int32_t inB) override;
    bool HasCustomMenuBarItem(int32_t inPlace) override;
    const char* GetMenuBarItemText(int32_t inPlace) override;
    bool IsMenuBarItemEnabled(int32_t inPlace) override;
    void OnMenuBarItemPressed(int32_t inPlace) override;

    // 0 the menu, 1 to 3 the blocks; null otherwise.
    CDialog* GetChild(int32_t inIndex) const;
    CSeqRightMenu* GetRightMenu() const { return mRightMenu; }
    CSeqAll32Steps* GetBlock(int32_t inSequence) const { return mBlocks[inSequence]; }

private:
    CSeqRightMenu* mRightMenu;
    CSeqAll32Steps* mBlocks[kBlockCount] = {};
};

}  // namespace UC
