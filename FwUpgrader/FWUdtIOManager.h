// The update program's IO thread: waits with select on the USB controller, panel and audio FPGA
// devices, parses what is ready, hands DSP flash-chunk replies to the DSP updater at once and posts
// the rest to the UI thread.
#pragma once

#include <atomic>

#include "LowLevel/IOManager.h"
#include "SharedSources/CFifo.h"

namespace UC {

class DspUpdater;
class FWUdtLowLevelIOMgr;

class FWUdtIOManager : public IOManager
{
public:
    static constexpr int kDeviceMask = 13;
    static constexpr int kReadBytes = 128;
    static constexpr uint32_t kErrorPauseMs = 200;

    FWUdtIOManager(FWUdtLowLevelIOMgr* inLowLevel, MidiManager* inMidiManager, int inPolicy, int inPriority);

    void SetUIEventQueue(CFifo* inQueue) { mUIEventQueue = inQueue; }
    void SetDspUpdater(DspUpdater* inUpdater) { mDspUpdater = inUpdater; }
    int StopAndWaitFinish();

    int Run() override;
    // The stop check of every pass: true when the thread is to end.
    virtual bool TimeOutCheck();
    // The expiry hook of an idle wait.
    virtual void OnIdleWait() {}
    void ProcessPanelLinkInput() override;
    void ProcessUsbLinkInput() override;
    void ProcessFpgaLinkInput() override;
    void ProcessDspMessage(IOToUIEvent& ioMessage) override;
    int PostUIEvent(const IOToUIEvent& inEvent) override;

    // One pass of the loop: false when the stop flag ended it.
    bool RunPass();

private:
    FWUdtLowLevelIOMgr* mUpdateIO;
    CFifo* mUIEventQueue = nullptr;
    DspUpdater* mDspUpdater = nullptr;
    std::atomic<bool> mStop{false};
};

}  // namespace UC
