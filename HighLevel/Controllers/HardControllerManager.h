// The owner of one hardware controller per front-panel control: which delegate and which parameter
// each control drives, the re-binding after loads and slot changes, the start-up gate of the panel,
// and the delegate of the panel's global buttons (pedals, hold, panic, effects, fine mode, keypad).
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "HighLevel/Controllers/ControllerBindingIndex.h"
#include "HighLevel/Controllers/EncoderController.h"
#include "HighLevel/Controllers/HardController.h"
#include "HighLevel/Controllers/HardControllerDelegate.h"
#include "HighLevel/Controllers/PotardController.h"
#include "HighLevel/Controllers/SwitchController.h"
#include "LowLevel/HeartBeatListener.h"

namespace UC {

class NumericalPadListener;
class UIParameter;

constexpr int kHardControllerCount = 255;

class HardControllerManager : public HardControllerDelegate, public HeartBeatListener
{
public:
    // Who a control reports to after construction.
    enum DelegateKind : uint8_t
    {
        kDelegateNone,
        kDelegateManager,
        kDelegatePlanManager,
        kDelegatePageManager,
        kDelegateAssignable,
    };
    struct DelegateRange
    {
        uint8_t mFirst;
        uint8_t mLast;
        DelegateKind mKind;
    };
    // A control bound at construction or by the program.
    struct ParameterBinding
    {
        uint8_t mControlId;
        int8_t mTarget;  // kSlotTarget: the current slot
        int8_t mModuleId;
        int16_t mParameterIndex;
    };
    static constexpr int8_t kSlotTarget = -1;

    static HardControllerManager* GetInstance();

    // The controller of a control id, null when it has none (ids outside 0..254 included).
    HardController* GetHardController(int inControlId) const;
    bool IsPanelReady() const { return mPanelReady.load(std::memory_order_acquire) != 0; }

    // The main encoder, EXIT, Exit, Enter, the arrows and the encoder push: the controls that drive the dialogs.
    static bool IsNavigationControl(int inControlId);
    // 176 to 187.
    static bool IsNumericKey(int inControlId);
    static DelegateKind GetDelegateKind(int inControlId);

    // On: every controller but the navigation keys, the numeric keys, SAVE and panic is locked and
    // the numeric keys reach no one; off: all unlocked and the keys go back to the preset chooser.
    void SetModalLock(bool inOn);
    bool IsModalLock() const { return mModalLock.load(std::memory_order_relaxed) != 0; }
    bool IsModalLocked() const { return IsModalLock(); }
    // Null restores the default receiver.
    void SetNumericalPadListener(NumericalPadListener* inListener);
    void ResetNumericalPadListener();
    NumericalPadListener* GetNumericalPadListener() const { return mNumericalPadListener; }

    // Non-null: the main encoder edits the parameter; null: it drives the dialogs again.
    void BindMainEncoder(UIParameter* inParameter);
    // The same for the value keys 190 and 220.
    void BindValueButtons(UIParameter* inParameter);
    UIParameter* GetMainEncoderParameter() const;
    UIParameter* GetValueButtonsParameter() const;

    void BindControllerToParameter(int inControlId, int inTarget, int inModuleId, int inParameterIndex);
    void UnbindController(int inControlId);
    // Every binding of a controller goes through here (null unbinds): the index of the bindings
    // follows, under the binding lock.
    void SetControllerParameter(HardController* ioController, UIParameter* inParameter);
    // Before a parameter is deleted: every controller bound to it lets it go.
    void ReleaseParameter(UIParameter* inParameter);

    void BindJoystickAxes(int inSlot);
    void BindJoystickAxesToParameters(UIParameter* inParameter22, UIParameter* inParameter21, bool inFullRange);
    void NextJoystickMode();
    void BindSlotPotentiometers(int inSlot);
    // The slot's sequencer takes its switches, and the step encoders in pattern mode; outside it the
    // step encoders drive the steps of the current sequence.
    void BindSequencerControllers(int inSlot);
    // The pots and encoder of a surface section (0 OSC, 1 FILTER, 2 LFO, 3 ENV) on its macro or on
    // module inModuleIndex of the template's group.
    void BindSectionControllers(int inSection, bool inUseMacro, int inModuleIndex);
    // A turn of section selector 65 to 68.
    void SelectSectionModule(int inSelector, int inDirection, bool inShow);
    void SelectAddedModule(int inModuleId);
    void ReleaseRemovedModule(int inModuleId);
    // The section whose modules are of the module's kind, -1 for none.
    static int GetModuleSection(int inModuleId);
    void BindModePotentiometers();
    void ResetPotardPickup();
    void SetEncoderFineMode(bool inOn, bool inSend);
    bool IsEncoderFineMode() const { return mEncoderFineMode.load(std::memory_order_relaxed) != 0; }
    void LoadProgramControllers();

    // Program-model notifications that need nothing here.
    void OscillatorTypeChanged() {}
    void FilterTypeChanged() {}
    void EffectTypeChanged(int inEffect = 0, int inMenuIndex = 0) { (void)inEffect; (void)inMenuIndex; }
    void ModuleTypeChanged() {}

    // Effect 0 to 2: the bypass word flips through the bypass parameter (IO thread), or the LED
    // follows it and the page refreshes its summary (UI thread).
    void ToggleFxBypass(int inEffect, bool inFromIO);
    // Effect 0 to 2: its FX page, or the effect menu when that page is shown.
    void PressFxPageButton(int inEffect);
    // Held by ToggleFxBypass and by every UI-thread rewrite of an effect slot's record.
    static std::mutex& EffectRecordLock();

    void IOThreadProcessControl(uint8_t inControlId, int16_t inValue) override;
    void UIThreadProcessControl(uint8_t inControlId, int16_t inValue) override;
    void OnHeartBeat() override;

    // Tests: back to the state after construction (bindings, gate, lock, fine mode).
    void ResetForTest();

    NumericalPadListener* mNumericalPadListener = nullptr;
    std::atomic<HardController*> mHardControllers[kHardControllerCount];
    std::atomic<uint16_t> mStartupBeats{5};
    std::atomic<uint8_t> mPanelReady{0};
    std::atomic<uint8_t> mEncoderFineMode{0};
    std::atomic<uint8_t> mModalLock{0};

private:
    HardControllerManager();
    static NumericalPadListener* DefaultNumericalPadListener();

    void CreateControllers();
    void BindInitial();
    void ApplyDelegates();
    HardControllerDelegate* DelegateOf(DelegateKind inKind);
    void Bind(const ParameterBinding& inBinding, int inSlot);
    void SendDsp(uint8_t inCommand, uint8_t inArg1, uint8_t inArg2, uint8_t inArg3);
    void EchoPedal(uint8_t inController, int inZoneEnable, uint8_t inValue);
    void ProcessSustain(int16_t inValue);
    void ToggleSlotHold();
    void OnSectionButton(int inSection);
    // Slot and mute buttons 0 to 3.
    void PressSlotButton(int inSlotIndex);
    void PressMuteButton(int inIndex);
    JoystickController* Joystick(int inControlId) const;

    // The controls bound to each parameter, so that a release visits only those.
    ControllerBindingIndex mBindings;
    // The preset chooser is taken on first use: the page manager that holds it may not exist yet
    // when the controllers are built.
    bool mListenerResolved = false;
};

}  // namespace UC
