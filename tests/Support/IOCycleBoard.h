// The main program's IO thread over the scripted driver, made once per process (the MIDI manager's
// instance is set only once), with the start-up finished and the DSPs ready: for the benchmark
// and the fuzz target that run IO cycles without a test fixture.
#pragma once

#include <memory>

#include "HighLevel/ControlAssignmentMap.h"
#include "HighLevel/StartUpUtils.h"
#include "LowLevel/LowLevelIOMgr.h"
#include "RackZantrel_specific/RackZantrelIOManager.h"
#include "RackZantrel_specific/RackZantrelMidiManager.h"
#include "tests/Support/RuntimeReset.h"
#include "tests/Support/ScriptedIODriver.h"

namespace UC {
namespace TestSupport {

struct IOCycleBoard
{
    static IOCycleBoard& Instance()
    {
        static IOCycleBoard* sBoard = new IOCycleBoard();
        return *sBoard;
    }

    // What a cycle left for the UI thread and in the driver's log, taken away.
    void Drain()
    {
        IOToUIEvent batch[IOEventMailbox::kMaxEventsPerTick];
        while (lowLevel->GetMailbox().Read(batch) > 0) {
        }
        driver->ClearWrites();
    }

    std::unique_ptr<ScriptedIODriver> driver;
    std::unique_ptr<LowLevelIOMgr> lowLevel;
    std::unique_ptr<RackZantrelMidiManager> midi;
    ControlAssignmentMap map;
    std::unique_ptr<RackZantrelIOManager> io;

private:
    IOCycleBoard()
    {
        ResetRuntimeGlobals();
        driver.reset(new ScriptedIODriver());
        lowLevel.reset(new LowLevelIOMgr());
        lowLevel->Init();
        gLowLevelIOMgr = lowLevel.get();
        midi.reset(new RackZantrelMidiManager(lowLevel.get(), nullptr));
        MidiManager::ResetInstanceForTest(midi.get());
        io.reset(new RackZantrelIOManager(lowLevel.get(), &map, midi.get(), kSchedPolicyFifo, 2));
        gStartUpStep = kSuStartUpDone;
        sStateVar = kSuStartUpDone;
        lowLevel->SetDspReady(true);
    }
};

}  // namespace TestSupport
}  // namespace UC
