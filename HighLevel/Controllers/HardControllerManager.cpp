// The hardware-controller manager: its tables, construction, start-up gate, modal lock and bindings.
#include "HighLevel/Controllers/HardControllerManager.h"

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CPresetBar.h"
#include "HighLevel/Controllers/EncoderAssignableManager.h"
#include "HighLevel/PageManager.h"
#include "HighLevel/SequencerMgr.h"
#include "HighLevel/UIParameter/UIParameterAddress.h"
#include "HighLevel/UIParameter/UIParameterManager.h"
#include "LowLevel/HeartBeatThread.h"
#include "LowLevel/PanelControls.h"
#include "LowLevel/Plan/PlanManager.h"
#include "LowLevel/ReportAssert.h"
#include "LowLevel/UIParameter/UIParameter.h"

namespace UC {

namespace {

// Builds the table of controllers and decides where each one sends its values: to a delegate, to a
// bound parameter, or to both. Construction fills the table, then the delegates, then the fixed
// bindings, and later program loads redirect the pots, encoders and sequencer switches. Binding
// changes funnel through SetControllerParameter, which updates the reverse index and the
// controller's pointer under one lock, so ReleaseParameter can find the users of a parameter about
// to be deleted. Heartbeats open the panel after start-up, and the modal lock silences most
// controls while a dialog is open.
constexpr int kSavePanic[] = {135, PanelControl::kSave};
constexpr int kKnobModeIndex = 2;

// Who each switch and encoder reports to after construction; every other control reports to no one.
constexpr HardControllerManager::DelegateRange kDelegates[] = {
    {23, 23, HardControllerManager::kDelegateManager},
    {64, 64, HardControllerManager::kDelegatePlanManager},
    {65, 68, HardControllerManager::kDelegateManager},
    {128, 128, HardControllerManager::kDelegateManager},
    {130, 130, HardControllerManager::kDelegateManager},
    {132, 135, HardControllerManager::kDelegateManager},
    {160, 175, HardControllerManager::kDelegatePageManager},
    {176, 187, HardControllerManager::kDelegateManager},
    {188, 188, HardControllerManager::kDelegatePageManager},
    {189, 190, HardControllerManager::kDelegatePlanManager},
    {191, 203, HardControllerManager::kDelegateManager},
    {204, 207, HardControllerManager::kDelegatePlanManager},
    {208, 211, HardControllerManager::kDelegateManager},
    {212, 219, HardControllerManager::kDelegateAssignable},
    {220, 220, HardControllerManager::kDelegatePlanManager},
    {221, 222, HardControllerManager::kDelegateManager},
};

// Bound once at construction: the top-level pots 0 to 2, encoder 93 and the multi form of pots 14 to 17.
constexpr HardControllerManager::ParameterBinding kInitialBindings[] = {
    {0, 0, 91, 4}, {1, 0, 91, 5}, {2, 0, 91, 6}, {93, 0, 93, 4},
    {14, 0, 82, 8}, {15, 0, 82, 17}, {16, 0, 82, 26}, {17, 0, 82, 35},
};

struct ControllerRange
{
    uint8_t mFirst;
    uint8_t mLast;
};
// Ids 21 and 22 are left out because CreateControllers makes them joystick controllers.
constexpr ControllerRange kPots[] = {{0, 20}, {23, 23}};
constexpr ControllerRange kEncoders[] = {{64, 96}};
constexpr ControllerRange kSwitches[] = {{128, 222}, {240, 241}};
// These ids have no entry in kDelegates, so they report to no one until BindSequencerControllers
// gives them the slot's sequencer.
constexpr ControllerRange kSequencerSwitches[] = {{129, 129}, {131, 131}, {136, 159}, {240, 241}};
constexpr int kSequenceData = 72;
constexpr int kSequenceWords = 45;
constexpr int kFirstStepWord = 21;

}  // namespace

HardControllerManager::HardControllerManager()
{
    // Ids outside the created ranges, such as 24 to 63, keep this null, and the loops over the
    // table rely on it to skip them.
    for (auto& controller : mHardControllers)
        controller.store(nullptr, std::memory_order_relaxed);
    CreateControllers();
    ApplyDelegates();
    BindInitial();
    // Registered last, so that the first beat finds the controllers, delegates and bindings in
    // place.
    HeartBeatThread::AddListener(this);
}

HardControllerManager* HardControllerManager::GetInstance()
{
    // Allocated once and not deleted, so controllers and delegates that hold the pointer stay
    // valid until the process ends.
    static HardControllerManager* sInstance = new HardControllerManager();
    return sInstance;
}

void HardControllerManager::CreateControllers()
{
    for (const ControllerRange& range : kPots)
        for (int id = range.mFirst; id <= range.mLast; ++id)
            mHardControllers[id].store(new PotardController(static_cast<ControlId>(id)), std::memory_order_release);
    mHardControllers[21].store(new JoystickController(21, true, 2304, 12544), std::memory_order_release);
    mHardControllers[22].store(new JoystickController(22, false, 2432, 13568), std::memory_order_release);
    for (const ControllerRange& range : kEncoders)
        for (int id = range.mFirst; id <= range.mLast; ++id)
            mHardControllers[id].store(new EncoderController(static_cast<ControlId>(id)), std::memory_order_release);
    for (const ControllerRange& range : kSwitches)
        for (int id = range.mFirst; id <= range.mLast; ++id)
            mHardControllers[id].store(new SwitchController(static_cast<ControlId>(id)), std::memory_order_release);
}

// The first range that holds the id wins, and a gap means no delegate: 130 falls in {130, 130} and
// gives the manager, while 131 matches nothing and gives kDelegateNone.
HardControllerManager::DelegateKind HardControllerManager::GetDelegateKind(int inControlId)
{
    for (const DelegateRange& range : kDelegates)
        if (inControlId >= range.mFirst && inControlId <= range.mLast)
            return range.mKind;
    return kDelegateNone;
}

HardControllerDelegate* HardControllerManager::DelegateOf(DelegateKind inKind)
{
    switch (inKind) {
    // Returns this and not GetInstance(), because the constructor reaches this line while the
    // static instance is still being initialised.
    case kDelegateManager: return this;
    case kDelegatePlanManager: return PlanManager::GetInstance();
    case kDelegatePageManager: return PageManager::GetInstance();
    case kDelegateAssignable: return EncoderAssignableManager::GetInstance();
    default: return nullptr;
    }
}

// Also writes null to controllers whose kind is kDelegateNone, so calling it again removes a
// sequencer delegate set by a program load.
void HardControllerManager::ApplyDelegates()
{
    for (int id = 0; id < kHardControllerCount; ++id)
        if (HardController* controller = GetHardController(id))
            controller->mDelegate.store(DelegateOf(GetDelegateKind(id)), std::memory_order_release);
}

void HardControllerManager::BindInitial()
{
    // All entries of kInitialBindings name target 0, so the current slot has no effect on them; it
    // would replace only a target of kSlotTarget.
    for (const ParameterBinding& binding : kInitialBindings)
        Bind(binding, CPresetManager::GetCurrentSlot());
}

void HardControllerManager::ResetForTest()
{
    SetModalLock(false);
    for (int id = 0; id < kHardControllerCount; ++id) {
        if (HardController* controller = GetHardController(id)) {
            SetControllerParameter(controller, nullptr);
            controller->mLocked.store(0, std::memory_order_relaxed);
        }
        // The unchecked cast requires that whatever is created below kPotControlIdMax is a
        // PotardController or derives from it.
        if (id < kPotControlIdMax && GetHardController(id))
            static_cast<PotardController*>(GetHardController(id))->ResetState();
    }
    // Delegates go back before the bindings, as in the constructor; the loop above has already
    // cleared the parameters that later loads bound.
    ApplyDelegates();
    BindInitial();
    SetEncoderFineMode(false, false);
    mStartupBeats.store(5, std::memory_order_relaxed);
    mPanelReady.store(0, std::memory_order_release);
    HardController::HoldProgramBindings(false);
}

HardController* HardControllerManager::GetHardController(int inControlId) const
{
    // Valid ids are 0 to 254, so 255 is refused although it fits in a ControlId. Callers must
    // still expect null for an id in range that has no controller.
    if (inControlId < 0 || inControlId >= kHardControllerCount)
        return nullptr;
    return mHardControllers[inControlId].load(std::memory_order_acquire);
}

bool HardControllerManager::IsNavigationControl(int inControlId)
{
    switch (inControlId) {
    case PanelControl::kMainEncoder:
    case PanelControl::kMenuExit:
    case PanelControl::kExit:
    case PanelControl::kEnter:
    case PanelControl::kUp:
    case PanelControl::kDown:
    case PanelControl::kLeft:
    case PanelControl::kRight:
    case PanelControl::kEncoderPush:
        return true;
    default:
        return false;
    }
}

bool HardControllerManager::IsNumericKey(int inControlId)
{
    return inControlId >= PanelControl::kFirstNumericKey &&
           inControlId < PanelControl::kFirstNumericKey + PanelControl::kNumericKeys;
}

void HardControllerManager::OnHeartBeat()
{
    if (!SettlingBeatsDone(mStartupBeats))
        return;
    // Removing the listener makes the start-up gate a one-time event. The release store pairs with
    // the acquire in IsPanelReady, so a thread that sees the panel ready also sees the set-up done
    // before it.
    HeartBeatThread::RemoveListener(this);
    mPanelReady.store(1, std::memory_order_release);
}

NumericalPadListener* HardControllerManager::DefaultNumericalPadListener()
{
    return CPresetBar::GetPresetChooser();
}

// Writes the lock flag of each existing controller, so a second call with the same value changes
// nothing there. A locked controller gives nothing to its delegate, and EncoderController also
// leaves its parameter alone. With the lock on, numeric key 176 and control 135 still work, while
// pot 0 is locked.
void HardControllerManager::SetModalLock(bool inOn)
{
    for (int id = 0; id < kHardControllerCount; ++id) {
        HardController* controller = GetHardController(id);
        if (!controller)
            continue;
        const bool stays = IsNavigationControl(id) || IsNumericKey(id) || id == kSavePanic[0] || id == kSavePanic[1];
        controller->mLocked.store(inOn && !stays ? 1 : 0, std::memory_order_relaxed);
    }
    mModalLock.store(inOn ? 1 : 0, std::memory_order_relaxed);
    // Records that the listener has been chosen, which a null pointer alone cannot show.
    mListenerResolved = true;
    // Replaces whatever listener was set, so a dialog that wants the numeric keys must call
    // SetNumericalPadListener after taking the lock.
    mNumericalPadListener = inOn ? nullptr : DefaultNumericalPadListener();
}

void HardControllerManager::SetNumericalPadListener(NumericalPadListener* inListener)
{
    if (!inListener) {
        ResetNumericalPadListener();
        return;
    }
    mListenerResolved = true;
    // Stored even under the modal lock, which is how a dialog can receive the numeric keys.
    mNumericalPadListener = inListener;
}

void HardControllerManager::ResetNumericalPadListener()
{
    mListenerResolved = true;
    // Under the modal lock the default is no receiver, so a dialog that gives up the keys does not
    // hand them to the preset chooser behind it.
    mNumericalPadListener = IsModalLock() ? nullptr : DefaultNumericalPadListener();
}

void HardControllerManager::BindMainEncoder(UIParameter* inParameter)
{
    HardController* encoder = GetHardController(PanelControl::kMainEncoder);
    if (!encoder)
        return;
    SetControllerParameter(encoder, inParameter);
    // Delegate and parameter exclude each other here: the base class feeds the delegate and
    // EncoderController feeds the parameter, so with both set one turn would edit the value and
    // move the dialog too. Null restores the delegate that kDelegates gives at construction.
    encoder->mDelegate.store(inParameter ? nullptr : PlanManager::GetInstance(), std::memory_order_release);
}

void HardControllerManager::BindValueButtons(UIParameter* inParameter)
{
    // Both keys get the same parameter, which is why GetValueButtonsParameter needs to read only
    // one of them.
    for (int id : {PanelControl::kEnter, PanelControl::kEncoderPush}) {
        if (HardController* key = GetHardController(id)) {
            SetControllerParameter(key, inParameter);
            key->mDelegate.store(inParameter ? nullptr : PlanManager::GetInstance(), std::memory_order_release);
        }
    }
}

UIParameter* HardControllerManager::GetMainEncoderParameter() const
{
    HardController* encoder = GetHardController(PanelControl::kMainEncoder);
    return encoder ? encoder->GetParameter() : nullptr;
}

UIParameter* HardControllerManager::GetValueButtonsParameter() const
{
    HardController* key = GetHardController(PanelControl::kEnter);
    return key ? key->GetParameter() : nullptr;
}

void HardControllerManager::Bind(const ParameterBinding& inBinding, int inSlot)
{
    // A target of -1 becomes the slot, so with slot 2 it gives target 2; a target such as 0 passes
    // unchanged.
    BindControllerToParameter(inBinding.mControlId, inBinding.mTarget == kSlotTarget ? inSlot : inBinding.mTarget,
                              inBinding.mModuleId, inBinding.mParameterIndex);
}

// Looks the parameter up by target, module and index, then binds it. An uninitialised parameter
// manager or an unknown parameter makes it return quietly with the old binding still in place, so
// callers that need the control free must unbind it themselves.
void HardControllerManager::BindControllerToParameter(int inControlId, int inTarget, int inModuleId,
                                                      int inParameterIndex)
{
    HardController* controller = GetHardController(inControlId);
    if (!UC_ASSERT_TEXT(controller != nullptr, "mHardControllers[inControlId] != NULL"))
        return;
    UIParameterManager* parameters = UIParameterManager::GetInstance();
    if (!parameters->IsInitialised())
        return;
    UIParameter* parameter = parameters->GetUIParameter(static_cast<int8_t>(inTarget), inModuleId, inParameterIndex);
    if (!parameter)
        return;
    SetControllerParameter(controller, parameter);
    // Armed only after the new parameter is stored, and only for pots when the knob mode setting
    // is 0. Code that calls SetControllerParameter directly gets no arming.
    if (inControlId < kPotControlIdMax && CGlobalSettings::GetSystemParameter(0, kKnobModeIndex) == 0)
        static_cast<PotardController*>(controller)->ArmPickup();
}

void HardControllerManager::UnbindController(int inControlId)
{
    // Clears only the parameter; the delegate stays and goes on receiving the control's values.
    if (HardController* controller = GetHardController(inControlId))
        SetControllerParameter(controller, nullptr);
}

void HardControllerManager::SetControllerParameter(HardController* ioController, UIParameter* inParameter)
{
    if (ioController == nullptr)
        return;
    // Callers must not already hold BindingLock, since locking it twice on one thread deadlocks.
    // Index and pointer change under the same lock, so ReleaseParameter cannot see one without the
    // other.
    std::lock_guard<std::mutex> lock(HardController::BindingLock());
    // A controller of the manager's table; one made apart (tests) has no place in the index.
    const int id = ioController->mControlId;
    if (id < kHardControllerCount && mHardControllers[id].load(std::memory_order_relaxed) == ioController)
        mBindings.Set(static_cast<uint8_t>(id), inParameter);
    ioController->mUIParameter.store(inParameter, std::memory_order_release);
}

void HardControllerManager::ReleaseParameter(UIParameter* inParameter)
{
    if (!inParameter)
        return;
    // The lock orders these reads after every binding (all are made under it) and waits for the
    // IO half of a controller that is using the parameter.
    std::lock_guard<std::mutex> lock(HardController::BindingLock());
    // Sized for all the controls the index covers, since one parameter may be bound to several
    // controllers at once.
    uint8_t bound[ControllerBindingIndex::kControls];
    const int count = mBindings.Take(inParameter, bound);
    for (int i = 0; i < count; ++i) {
        HardController* controller = mHardControllers[bound[i]].load(std::memory_order_relaxed);
        // Cleared only if the controller still points at this parameter, so a different binding is
        // left untouched.
        if (controller && controller->mUIParameter.load(std::memory_order_relaxed) == inParameter)
            controller->mUIParameter.store(nullptr, std::memory_order_release);
    }
}

void HardControllerManager::LoadProgramControllers()
{
    // Read once, so that the pots and the sequencer controls are bound to the same slot.
    const int slot = CPresetManager::GetCurrentSlot();
    EncoderAssignableManager::GetInstance()->RefreshAssignments();
    BindSlotPotentiometers(slot);
    BindModePotentiometers();
    // Runs after both groups of pots have their new bindings.
    ResetPotardPickup();
    BindSequencerControllers(slot);
    SetEncoderFineMode(false, false);
    // The controllers drive the new program from here on.
    HardController::HoldProgramBindings(false);
}

void HardControllerManager::BindSequencerControllers(int inSlot)
{
    if (!UC_ASSERT_TEXT((inSlot >= SYSEX_TARGET_PROGRAM1) && (inSlot <= SYSEX_TARGET_PROGRAM4),
                        "(inTarget >= SYSEX_TARGET_PROGRAM1) && (inTarget <= SYSEX_TARGET_PROGRAM4)"))
        return;
    // Slots count from the first program target and sequencer instances from 0, so slot 3 uses
    // instance 2.
    SequencerMgr* sequencer = SequencerMgr::GetSlotInstance(inSlot - 1);
    for (const ControllerRange& range : kSequencerSwitches)
        for (int id = range.mFirst; id <= range.mLast; ++id)
            if (HardController* controller = GetHardController(id))
                controller->mDelegate.store(sequencer, std::memory_order_release);
    BindControllerToParameter(131, inSlot, 55, 7);
    const int range = sequencer->GetCurrentSequenceRange();
    // Counts the values from -range to +range with zero: a range of 12 gives 25 steps. A negative
    // range would give a count below 1, so the result is held at 1.
    const int steps = 2 * range + 1 > 0 ? 2 * range + 1 : 1;
    // Each sequence takes 45 words, with its steps starting at word 21: sequence 2 starts at 21 +
    // 90 = 111. The second half starts kStepEncoders further on, so the same encoders reach the
    // later steps.
    const int first = kFirstStepWord + kSequenceWords * sequencer->GetCurrentSequence() +
                      (sequencer->IsSecondHalf() ? PanelControl::kStepEncoders : 0);
    UIParameterManager* parameters = UIParameterManager::GetInstance();
    for (int i = 0; i < PanelControl::kStepEncoders; ++i) {
        HardController* encoder = GetHardController(PanelControl::kFirstStepEncoder + i);
        if (!encoder)
            continue;
        if (sequencer->IsPatternMode()) {
            encoder->mDelegate.store(sequencer, std::memory_order_release);
            // Unbound explicitly, otherwise a turn in pattern mode would also edit the step bound
            // before.
            SetControllerParameter(encoder, nullptr);
            continue;
        }
        encoder->mDelegate.store(nullptr, std::memory_order_release);
        UIParameter* step = parameters->IsInitialised() ? parameters->GetUIParameter(inSlot, kSequenceData, first + i) : nullptr;
        // The step count is set before the binding, so the first turn through it already uses the
        // current range and quantisation.
        if (step)
            step->SetStepCount(sequencer->IsCurrentSequenceQuantized(), static_cast<int16_t>(steps));
        BindControllerToParameter(PanelControl::kFirstStepEncoder + i, inSlot, kSequenceData, first + i);
    }
}

void HardControllerManager::SetEncoderFineMode(bool inOn, bool inSend)
{
    (void)inSend;
    mEncoderFineMode.store(inOn ? 1 : 0, std::memory_order_relaxed);
    // Covers ids 64 to 126, of which only 64 to 96 have controllers; the rest are null and
    // skipped. The cast holds because CreateControllers puts only EncoderController objects in
    // this range, so another kind of controller must not be added here.
    for (int id = kEncControlIdMin; id < kEncControlIdMax; ++id)
        if (HardController* controller = GetHardController(id))
            static_cast<EncoderController*>(controller)->SetFineMode(inOn);
}

}  // namespace UC
