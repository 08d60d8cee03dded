// The update program's MIDI manager: the host commands of update mode wired to the file transfer,
// the DSP updater, the boot loader and the progress queue; presets, parameters and MIDI playing
// are left empty.
#pragma once

#include <cstdint>

#include "HighLevel/MidiManager.h"
#include "SharedSources/CFifo.h"
#include "SharedSources/SysexChunkMerger.h"

namespace UC {

class BootLoader;
class DspUpdater;
class FWUdtLowLevelIOMgr;
class UIManager;

constexpr uint32_t kFifoTransferActivity = 28;

class FWUdtMidiManager : public MidiManager
{
public:
    FWUdtMidiManager(FWUdtLowLevelIOMgr* inLowLevel, UIManager* inUIManager, HWTest* inHWTest, DspUpdater* inDspUpdater,
                     BootLoader* inBootLoader);

    void SetProgressQueue(CFifo* inQueue) { mProgressQueue = inQueue; }

    void ProcessDspUpdateCommand(const uint8_t* inPayload, int inLength) override;
    void ProcessFileTransferCommand(const uint8_t* inPayload, int inLength, uint8_t inCommand) override;
    void ProcessHwShortcutsState(const uint8_t* inPayload, int inLength) override;
    void ProcessHardwareTestRequest(const uint8_t* inPayload, int inLength) override;
    void ProcessFirmwareUpdateInfo(uint32_t inValue) override;
    void NotifyTransferActivity(int32_t inCount) override;

    SysexChunkMerger& GetChunkMerger() { return mChunkMerger; }

private:
    FWUdtLowLevelIOMgr* mUpdateIO;
    SysexChunkMerger mChunkMerger;
    DspUpdater* mDspUpdater;
    BootLoader* mBootLoader;
    CFifo* mProgressQueue = nullptr;
};

}  // namespace UC
