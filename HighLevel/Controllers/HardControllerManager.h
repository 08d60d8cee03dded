// The hardware-controller manager as the threads' loops use it: one controller pointer per control
// id (null where none exists) and the panel-ready flag raised five heart beats after start. The
// controllers themselves come with the front-panel work.
#pragma once

#include <atomic>
#include <cstdint>

#include "HighLevel/Controllers/HardController.h"
#include "LowLevel/HeartBeatListener.h"

namespace UC {

constexpr int kHardControllerCount = 255;

class HardControllerManager : public HeartBeatListener
{
public:
    static HardControllerManager* GetInstance();

    // The controller of a control id, null when it has none.
    HardController* GetHardController(int inControlId) const;
    bool IsPanelReady() const { return mPanelReady.load(std::memory_order_acquire) != 0; }

    void OnHeartBeat() override;

    std::atomic<HardController*> mHardControllers[kHardControllerCount];
    std::atomic<uint16_t> mStartupBeats{5};
    std::atomic<uint8_t> mPanelReady{0};

private:
    HardControllerManager();
};

}  // namespace UC
