// The hardware-controller manager as the threads' loops use it: one controller pointer per control
// id (null where none exists) and the panel-ready flag raised five heart beats after start. The
// controllers themselves come with the front-panel work.
#pragma once

#include <atomic>
#include <cstdint>

#include "HighLevel/Controllers/HardController.h"
#include "LowLevel/HeartBeatListener.h"

namespace UC {

class UIParameter;

constexpr int kHardControllerCount = 255;

class HardControllerManager : public HeartBeatListener
{
public:
    static HardControllerManager* GetInstance();

    // The controller of a control id, null when it has none.
    HardController* GetHardController(int inControlId) const;
    bool IsPanelReady() const { return mPanelReady.load(std::memory_order_acquire) != 0; }

    void OnHeartBeat() override;

    // 64, 167, 189, 190, 204 to 207 and 220: the controls that drive the dialogs.
    static bool IsNavigationControl(int inControlId);
    // Non-null: the main encoder edits the parameter; null: it drives the dialogs again.
    void BindMainEncoder(UIParameter* inParameter);
    // The same for the value keys 190 and 220.
    void BindValueButtons(UIParameter* inParameter);
    // The step encoders of the sequencer follow the slot's current sequence (none in pattern mode).
    void BindSequencerControllers(int inSlot);
    int GetSequencerBindCount() const { return mSequencerBindCount; }
    UIParameter* GetMainEncoderParameter() const { return mMainEncoderParameter; }
    UIParameter* GetValueButtonsParameter() const { return mValueButtonsParameter; }

    std::atomic<HardController*> mHardControllers[kHardControllerCount];
    std::atomic<uint16_t> mStartupBeats{5};
    std::atomic<uint8_t> mPanelReady{0};

private:
    HardControllerManager();

    UIParameter* mMainEncoderParameter = nullptr;
    UIParameter* mValueButtonsParameter = nullptr;
    int mSequencerBindCount = 0;
};

}  // namespace UC
