// The main program's UI manager: panel events to the hardware controllers, module feedback to the
// sequencers, page redraws, demo end and preset loads, the batch merge and the UI heart beat.
#pragma once

#include "LowLevel/UIManager.h"

namespace UC {

class RackZantrelUIManager : public UIManager
{
public:
    explicit RackZantrelUIManager(LowLevelIOMgr* inLowLevel) : UIManager(inLowLevel) {}
    RackZantrelUIManager(LowLevelIOMgr* inLowLevel, int inPolicy, int inPriority)
        : UIManager(inLowLevel, inPolicy, inPriority)
    {
    }

    void ProcessControlEvent(IOToUIEvent inEvent) override;
    void RefreshPage(IOToUIEvent inEvent) override;
    void StepDemoPlayer(IOToUIEvent inEvent) override;
    void ProcessChannel5Event(IOToUIEvent inEvent) override { ProcessModuleFeedbackEvent(inEvent); }
    void LoadPresetEvent(IOToUIEvent inEvent) override;
    void OnUIHeartBeat() override;
    // Keeps the newest event of each potentiometer or encoder, of each mergeable MIDI target and of
    // the redraws; the kept events stay in arrival order.
    void ProcessEventBatch(IOToUIEvent* ioEvents, int* ioCount) override;

    void ProcessModuleFeedbackEvent(IOToUIEvent inEvent);
};

}  // namespace UC
