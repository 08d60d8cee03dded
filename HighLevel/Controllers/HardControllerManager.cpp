// The hardware-controller manager's table, start-up countdown, modal lock and numeric keys.
#include "HighLevel/Controllers/HardControllerManager.h"

#include "HighLevel/PageManager.h"
#include "HighLevel/PageStandIns.h"
#include "LowLevel/CEditableLabel.h"
#include "LowLevel/HeartBeatThread.h"
#include "LowLevel/Plan/PlanManager.h"

namespace UC {

namespace {

constexpr int kMainEncoder = 64;
constexpr int kPanicSwitch = 135;
constexpr int kSaveSwitch = 188;

}  // namespace

HardControllerManager::HardControllerManager()
{
    for (auto& controller : mHardControllers)
        controller.store(nullptr, std::memory_order_relaxed);
    // The dialogs' keys go to the plane stack, the page keys to the page manager.
    for (int id : {kMainEncoder, 189, 190, 204, 205, 206, 207, 220})
        CreateController(id, PlanManager::GetInstance());
    for (int id = 160; id <= 175; ++id)
        CreateController(id, PageManager::GetInstance());
    CreateController(kSaveSwitch, PageManager::GetInstance());
    for (int id = 176; id <= 187; ++id)
        CreateController(id, this);
    HeartBeatThread::AddListener(this);
}

HardControllerManager* HardControllerManager::GetInstance()
{
    static HardControllerManager* sInstance = new HardControllerManager();
    return sInstance;
}

void HardControllerManager::CreateController(int inControlId, HardControllerDelegate* inDelegate)
{
    HardController* controller = new HardController(static_cast<uint8_t>(inControlId));
    controller->mDelegate.store(inDelegate, std::memory_order_release);
    mHardControllers[inControlId].store(controller, std::memory_order_release);
}

HardController* HardControllerManager::GetHardController(int inControlId) const
{
    if (inControlId < 0 || inControlId >= kHardControllerCount)
        return nullptr;
    return mHardControllers[inControlId].load(std::memory_order_acquire);
}

bool HardControllerManager::IsNavigationControl(int inControlId)
{
    switch (inControlId) {
    case 64: case 167: case 189: case 190: case 204: case 205: case 206: case 207: case 220:
        return true;
    default:
        return false;
    }
}

bool HardControllerManager::IsNumericKey(int inControlId)
{
    return inControlId >= 176 && inControlId <= 187;
}

NumericalPadListener* HardControllerManager::DefaultNumericalPadListener()
{
    CPresetBar* bar = PageManager::GetInstance()->GetPresetBar();
    return bar != nullptr ? bar->GetPresetChooser() : nullptr;
}

void HardControllerManager::SetModalLock(bool inOn)
{
    for (int id = 0; id < kHardControllerCount; ++id) {
        HardController* controller = mHardControllers[id].load(std::memory_order_acquire);
        if (controller == nullptr)
            continue;
        const bool keep = IsNavigationControl(id) || IsNumericKey(id) || id == kSaveSwitch || id == kPanicSwitch;
        controller->mLocked.store((inOn && !keep) ? 1 : 0, std::memory_order_relaxed);
    }
    mModalLock.store(inOn ? 1 : 0, std::memory_order_relaxed);
    mListenerResolved = true;
    mNumericalPadListener = inOn ? nullptr : DefaultNumericalPadListener();
}

void HardControllerManager::SetNumericalPadListener(NumericalPadListener* inListener)
{
    if (inListener == nullptr) {
        ResetNumericalPadListener();
        return;
    }
    mListenerResolved = true;
    mNumericalPadListener = inListener;
}

void HardControllerManager::ResetNumericalPadListener()
{
    mListenerResolved = true;
    mNumericalPadListener = IsModalLock() ? nullptr : DefaultNumericalPadListener();
}

void HardControllerManager::IOThreadProcessControl(uint8_t inControlId, int16_t inValue)
{
    (void)inControlId;
    (void)inValue;
}

void HardControllerManager::UIThreadProcessControl(uint8_t inControlId, int16_t inValue)
{
    if (!IsNumericKey(inControlId) || inValue == 0)
        return;
    // The preset chooser is taken on first use: the page manager that holds it may not exist yet
    // when the controllers are built.
    if (!mListenerResolved)
        ResetNumericalPadListener();
    if (mNumericalPadListener != nullptr)
        mNumericalPadListener->OnKeypadKey(inControlId, inValue);
}

void HardControllerManager::BindMainEncoder(UIParameter* inParameter)
{
    mMainEncoderParameter = inParameter;
}

void HardControllerManager::BindSequencerControllers(int)
{
    ++mSequencerBindCount;
}

void HardControllerManager::BindValueButtons(UIParameter* inParameter)
{
    mValueButtonsParameter = inParameter;
}

void HardControllerManager::OnHeartBeat()
{
    if (!SettlingBeatsDone(mStartupBeats))
        return;
    HeartBeatThread::RemoveListener(this);
    mPanelReady.store(1, std::memory_order_release);
}

}  // namespace UC
