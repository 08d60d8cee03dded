// The update program's UI thread: no pages and no clock; it sleeps on the UI event queue and hands
// each event to the subscriber of its channel.
#pragma once

#include "LowLevel/UIManager.h"
#include "SharedSources/CFifo.h"

namespace UC {

class FWUdtUIManager : public UIManager
{
public:
    static constexpr uint32_t kWaitUs = 2147483647;

    FWUdtUIManager(LowLevelIOMgr* inLowLevel, int inPolicy, int inPriority) : UIManager(inLowLevel, inPolicy, inPriority) {}

    void SetUIEventQueue(CFifo* inQueue) { mUIEventQueue = inQueue; }
    void OnUIHeartBeat() override {}
    // One event: waits for it (a time-out waits again on the next call), then dispatches it.
    void RunOnce() override;
    void Dispatch(const IOToUIEvent& inEvent);

private:
    CFifo* mUIEventQueue = nullptr;
};

}  // namespace UC
