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
#include "SharedSources/CommandCode.h"
#include "tests/Support/RuntimeReset.h"
#include "tests/Support/ScriptedIODriver.h"

namespace {

using namespace UC;
using Bytes = std::vector<uint8_t>;

constexpr int kAreaSize = 512;

// A full input area of repeated messages (the last one cut where the area ends).
Bytes FullArea(const Bytes& inMessage)
{
    Bytes area;
    while (area.size() < size_t(kAreaSize))
        area.push_back(inMessage[area.size() % inMessage.size()]);
    return area;
}

// The managers are made once per process: the MIDI manager's instance is set only once.
class IOCycleBoard
{
public:
    static IOCycleBoard& Get()
    {
        static IOCycleBoard* sBoard = new IOCycleBoard();
        return *sBoard;
    }

    // Note-ons on the USB link, control words on the panel link, module feedback from the DSPs,
    // key messages from the keyboard card.
    void QueueFullInputs()
    {
        static const Bytes kUsb = FullArea({0x90, 0x3C, 0x40});
        static const Bytes kPanel = FullArea({0xA5, 0x05, 0x0A, 0xBC});
        static const Bytes kDsp = FullArea({CommandCode_MODULE_FEEDBACK, 3, 0x10, 0x20});
        static const Bytes kKbd = FullArea({0x23, 0x90, 0x3C, 0x40});
        mDriver->QueueInput(IODRIVER_USB_LINK, kUsb);
        mDriver->QueueInput(IODRIVER_UIHW_LINK, kPanel);
        mDriver->QueueInput(IODRIVER_DSP_LINK, kDsp);
        mDriver->QueueInput(IODRIVER_KBD_LINK, kKbd);
    }

    // Exactly the cap of every link: USB 4 x 128, panel 55 x 2, DSP 128 + 127 framed, keyboard 6 x 16 framed.
    void PostCappedOutputs()
    {
        static const Bytes kUsb(128, 0x41);
        static const Bytes kPanel(2, 0x42);
        static const Bytes kDspFirst(126, 0x43);
        static const Bytes kDspSecond(125, 0x44);
        static const Bytes kKbd(14, 0x45);
        for (int i = 0; i < 4; ++i)
            Post(IODRIVER_USB_LINK, kUsb);
        for (int i = 0; i < 55; ++i)
            Post(IODRIVER_UIHW_LINK, kPanel);
        Post(IODRIVER_DSP_LINK, kDspFirst);
        Post(IODRIVER_DSP_LINK, kDspSecond);
        for (int i = 0; i < 6; ++i)
            Post(IODRIVER_KBD_LINK, kKbd);
    }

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

    void Post(int inLink, const Bytes& inData)
    {
        mLowLevel->UI_PostMessageToIO(inLink, 0, inData.data(), static_cast<int>(inData.size()));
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
