// Page 8, MIXER: the program mixer of the current slot in four blocks (output levels, effects, main
// volume, right-hand menu) and the "Ser/Par" menu-bar item that switches the effect routing.
#pragma once

#include <cstdint>

#include "LowLevel/CDialog.h"

namespace UC {

class CProgramMixerFxDialog;
class CProgramMixerVCADialog;
class CProgramMixerVolumeDialog;
class CProgramRightMenuDialog;

class CProgramMixerDialog : public CDialog
{
public:
    static constexpr int32_t kRoutingPlace = 7;
    static constexpr int32_t kBlockCount = 4;

    CProgramMixerDialog();

    void Update() override;
    bool HasCustomMenuBarItem(int32_t inPlace) override;
    const char* GetMenuBarItemText(int32_t inPlace) override;
    void OnMenuBarItemPressed(int32_t inPlace) override;
    void CustomizeMenuBarItem(int32_t inPlace, CLabel* ioLabel) override;
    void Initialize() override;

    // Switches word 23 of the current program's mixer module between serial (0) and parallel (1),
    // sends it and refreshes the page.
    void ToggleFxRouting();

    CProgramMixerVCADialog* GetLevelBlock() const { return mLevelBlock; }
    CProgramMixerFxDialog* GetFxBlock() const { return mFxBlock; }
    CProgramMixerVolumeDialog* GetVolumeBlock() const { return mVolumeBlock; }
    CProgramRightMenuDialog* GetRightMenu() const { return mRightMenu; }

private:
    CProgramMixerVCADialog* mLevelBlock;
    CProgramMixerFxDialog* mFxBlock;
    CProgramMixerVolumeDialog* mVolumeBlock;
    CProgramRightMenuDialog* mRightMenu;
    CDialog* mBlocks[kBlockCount];
};

}  // namespace UC
