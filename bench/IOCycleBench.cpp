// The main program's IO cycle on the scripted driver: with all four links full (every input area
// full, every output link given exactly its per-cycle cap), idle, and with full inputs only.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "HighLevel/ControlAssignmentMap.h"
#include "HighLevel/StartUpUtils.h"
#include "LowLevel/LowLevelIOMgr.h"
#include "RackZantrel_specific/RackZantrelIOManager.h"
#include "RackZantrel_specific/RackZantrelMidiManager.h"
#include "tests/Support/FullLoadCycle.h"
#include "tests/Support/RuntimeReset.h"
#include "tests/Support/ScriptedIODriver.h"

namespace {

using namespace UC;

// The managers are made once per process: the MIDI manager's instance is set only once.
class IOCycleBoard
{
public:
    static IOCycleBoard& Get()
    {
        static IOCycleBoard* sBoard = new IOCycleBoard();
        return *sBoard;
    }

    void QueueFullInputs() { TestSupport::QueueFullInputs(*mDriver); }
    void PostCappedOutputs() { TestSupport::PostCappedOutputs(*mLowLevel); }

    // What the cycle left for the UI thread and the driver, taken away so that every cycle starts alike.
    void Drain()
    {
        IOToUIEvent batch[IOEventMailbox::kMaxEventsPerTick];
        while (mLowLevel->GetMailbox().Read(batch) > 0) {
        }
        mDriver->ClearWrites();
    }

    void RunCycle() { mIO->RunCycle(); }

private:
    IOCycleBoard()
    {
        TestSupport::ResetRuntimeGlobals();
        mDriver.reset(new TestSupport::ScriptedIODriver());
        mLowLevel.reset(new LowLevelIOMgr());
        mLowLevel->Init();
        gLowLevelIOMgr = mLowLevel.get();
        mMidi.reset(new RackZantrelMidiManager(mLowLevel.get(), nullptr));
        MidiManager::SetInstance(mMidi.get());
        mIO.reset(new RackZantrelIOManager(mLowLevel.get(), &mMap, mMidi.get(), kSchedPolicyFifo, 2));
        gStartUpStep = kSuStartUpDone;
        sStateVar = kSuStartUpDone;
        mLowLevel->SetDspReady(true);
    }

    std::unique_ptr<TestSupport::ScriptedIODriver> mDriver;
    std::unique_ptr<LowLevelIOMgr> mLowLevel;
    std::unique_ptr<RackZantrelMidiManager> mMidi;
    ControlAssignmentMap mMap;
    std::unique_ptr<RackZantrelIOManager> mIO;
};

void FullLoad(benchmark::State& ioState)
{
    IOCycleBoard& board = IOCycleBoard::Get();
    for (auto _ : ioState) {
        ioState.PauseTiming();
        board.Drain();
        board.QueueFullInputs();
        board.PostCappedOutputs();
        ioState.ResumeTiming();
        board.RunCycle();
    }
}

void Idle(benchmark::State& ioState)
{
    IOCycleBoard& board = IOCycleBoard::Get();
    for (auto _ : ioState) {
        ioState.PauseTiming();
        board.Drain();
        ioState.ResumeTiming();
        board.RunCycle();
    }
}

void FullInputRecord(benchmark::State& ioState)
{
    IOCycleBoard& board = IOCycleBoard::Get();
    for (auto _ : ioState) {
        ioState.PauseTiming();
        board.Drain();
        board.QueueFullInputs();
        ioState.ResumeTiming();
        board.RunCycle();
    }
}

BENCHMARK(FullLoad)->Name("IOCycle/FullLoad");
BENCHMARK(Idle)->Name("IOCycle/Idle");
BENCHMARK(FullInputRecord)->Name("IOCycle/FullInputRecord");

}  // namespace

BENCHMARK_MAIN();
