// The hardware-controller manager's table and start-up countdown.
#include "HighLevel/Controllers/HardControllerManager.h"

#include "LowLevel/HeartBeatThread.h"

namespace UC {

HardControllerManager::HardControllerManager()
{
    for (auto& controller : mHardControllers)
        controller.store(nullptr, std::memory_order_relaxed);
    HeartBeatThread::AddListener(this);
}

HardControllerManager* HardControllerManager::GetInstance()
{
    static HardControllerManager* sInstance = new HardControllerManager();
    return sInstance;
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
