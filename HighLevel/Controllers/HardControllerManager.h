// The hardware-controller manager: one controller pointer per control id (null where none exists),
// the panel-ready flag raised five heart beats after start, the modal lock and the numeric-pad
// listener. Today it builds the plain forwarding controllers of the navigation, page and numeric
// keys; the parameter-bound controllers come with the front-panel work.
#pragma once

#include <atomic>
#include <cstdint>

#include "HighLevel/Controllers/HardController.h"
#include "HighLevel/Controllers/HardControllerDelegate.h"
#include "LowLevel/HeartBeatListener.h"

namespace UC {

class NumericalPadListener;
class UIParameter;

constexpr int kHardControllerCount = 255;

class HardControllerManager : public HardControllerDelegate, public HeartBeatListener
{
public:
    static HardControllerManager* GetInstance();

    // The controller of a control id, null when it has none.
    HardController* GetHardController(int inControlId) const;
    bool IsPanelReady() const { return mPanelReady.load(std::memory_order_acquire) != 0; }

    void IOThreadProcessControl(uint8_t inControlId, int16_t inValue) override;
    void UIThreadProcessControl(uint8_t inControlId, int16_t inValue) override;
    void OnHeartBeat() override;

    // 64, 167, 189, 190, 204 to 207 and 220: the controls that drive the dialogs.
    static bool IsNavigationControl(int inControlId);
    // 176 to 187.
    static bool IsNumericKey(int inControlId);
    // On: every controller but the navigation keys, the numeric keys, SAVE and panic is locked and
    // the numeric keys reach no one; off: all unlocked and the keys go back to the preset chooser.
    void SetModalLock(bool inOn);
    bool IsModalLock() const { return mModalLock.load(std::memory_order_relaxed) != 0; }
    // Null restores the default receiver.
    void SetNumericalPadListener(NumericalPadListener* inListener);
    void ResetNumericalPadListener();
    NumericalPadListener* GetNumericalPadListener() const { return mNumericalPadListener; }
    // Non-null: the main encoder edits the parameter; null: it drives the dialogs again.
    void BindMainEncoder(UIParameter* inParameter);
    // The same for the value keys 190 and 220.
    void BindValueButtons(UIParameter* inParameter);
    // The step encoders of the sequencer follow the slot's current sequence (none in pattern mode).
    void BindSequencerControllers(int inSlot);
    int GetSequencerBindCount() const { return mSequencerBindCount; }
    UIParameter* GetMainEncoderParameter() const { return mMainEncoderParameter; }
    UIParameter* GetValueButtonsParameter() const { return mValueButtonsParameter; }

    NumericalPadListener* mNumericalPadListener = nullptr;
    std::atomic<HardController*> mHardControllers[kHardControllerCount];
    std::atomic<uint16_t> mStartupBeats{5};
    std::atomic<uint8_t> mPanelReady{0};
    std::atomic<uint8_t> mEncoderFineMode{0};
    std::atomic<uint8_t> mModalLock{0};

private:
    HardControllerManager();
    void CreateController(int inControlId, HardControllerDelegate* inDelegate);
    static NumericalPadListener* DefaultNumericalPadListener();

    UIParameter* mMainEncoderParameter = nullptr;
    UIParameter* mValueButtonsParameter = nullptr;
    bool mListenerResolved = false;
    int mSequencerBindCount = 0;
};

}  // namespace UC
