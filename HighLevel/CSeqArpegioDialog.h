// Page 22 "ARPEG.": the arpeggiator of the current slot's program (module 69): its on/off, mode and
// octave switches and its rate.
#pragma once

#include <cstdint>

#include "LowLevel/CDialog.h"

namespace UC {

class CArpeggioBitmapSlider;
class CLabelController;

class CSeqArpegioDialog : public CDialog
{
public:
    static constexpr int16_t kWidth = 320;
    static constexpr int16_t kHeight = 234;
    static constexpr int32_t kArpeggiatorModule = 69;
    static constexpr int32_t kSwitchCount = 3;

    CSeqArpegioDialog();

    // Binds the switches and the rate to the current slot.
    void Update() override;
    // The switches forget their drawn positions, so that they draw in full when shown again.
    void Deactivate() override;
    void Initialize() override {}

    // 0 on/off, 1 mode, 2 octave.
    CArpeggioBitmapSlider* GetSwitch(int32_t inIndex) const { return mSwitches[inIndex]; }
    CLabelController* GetRate() const { return mRate; }

private:
    CArpeggioBitmapSlider* mSwitches[kSwitchCount] = {};
    CLabelController* mRate;
};

}  // namespace UC
