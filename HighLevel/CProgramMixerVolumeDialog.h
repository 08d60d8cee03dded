// The main-volume block of the mixer page: the program's output level.
#pragma once

#include "HighLevel/ProgramPageParts.h"
#include "LowLevel/CDialog.h"

namespace UC {

class CProgramBitmapSlider;

class CProgramMixerVolumeDialog : public CDialog
{
public:
    static constexpr int16_t kWidth = 67;
    static constexpr int16_t kHeight = 66;
    static constexpr int32_t kOutputLevel = 28;

    CProgramMixerVolumeDialog(SubPageExitCallback inCallback, void* inOwner);

    void Update() override;
    void Initialize() override {}

    CProgramBitmapSlider* GetSlider() const { return mSlider; }

private:
    CProgramBitmapSlider* mSlider;
    void* mOwner;
    SubPageExitCallback mCallback;
};

}  // namespace UC
