// The hidden DEBUG2 page, for now showing its name, and what the rest of the program reads of it:
// its trace switches and categories, the USB output log and the parameter statistics.
#pragma once

#include <atomic>
#include <cstdint>

#include "HighLevel/PageStandIns.h"

namespace UC {

class IOManager;

// Trace switches of the debug page, 0 at start, read without a lock.
extern std::atomic<uint8_t> gTraceIO;
extern std::atomic<uint8_t> gTracePresetLoad;
extern std::atomic<uint8_t> gTraceDspStatus;
extern std::atomic<uint8_t> gTraceModuleFeedback;
extern std::atomic<uint8_t> gTimeTraceEnabled;
extern std::atomic<uint8_t> gDspInfoDumpEnabled;
extern std::atomic<uint8_t> gKeyTimingStatsEnabled;

constexpr int kUsbOutLogEntries = 32;
constexpr int kUsbOutLogAreaSize = 512;

struct UsbOutLogEntry
{
    int32_t cycle;
    int32_t size;
    int32_t written;
    uint8_t data[kUsbOutLogAreaSize];
};

// Armed and printed by the page, filled and replayed by the IO thread.
struct UsbOutLog
{
    std::atomic<uint8_t> logging{0};
    std::atomic<uint8_t> replayRequest{0};
    std::atomic<int32_t> count{0};
    UsbOutLogEntry entries[kUsbOutLogEntries];
};

// The page's trace categories (its rows 0 to 12): an on/off switch and a mask each.
enum TraceCategory
{
    kTraceConnDescr = 0,
    kTraceGuiConnMgr = 1,
    kTraceDspConnMgr = 2,
    kTraceUiMgrMsg = 3,  // switch and mask bit 0: the native-chunk trace
    kTraceIoMgrMsg = 4,
    kTracePresetMgr = 5,
    kTraceStartup = 6,
    kTraceLowLevIO = 7,
    kTraceTimeStrobe = 8,
    kTraceAudioBuff = 9,
    kTraceStackScreen = 10,
    kTraceModulePools = 11,
    kTraceGenerateFiles = 12,
    kTraceCategoryCount = 13,
};

struct TraceCategorySwitch
{
    std::atomic<uint8_t> on{0};
    std::atomic<int32_t> mask{0};
};

// Per module kind, 16 pairs {minimum, maximum} of the conversion times of parameters 5 to 20.
constexpr int kParamStatPairs = 16;
constexpr int kFirstTimedParameter = 5;
constexpr int kLastTimedParameter = 15;

struct ParamStatPair
{
    std::atomic<uint16_t> minimum{0xFFFF};
    std::atomic<uint16_t> maximum{0};
};

class CDebug2Dialog : public CNamedPage
{
public:
    CDebug2Dialog() : CNamedPage("CDebug2Dialog") {}

    static void SetIOManager(IOManager* inIOManager);
    static IOManager* GetIOManager();

    static TraceCategorySwitch& GetTraceCategory(int inCategory);
    // The first piece of each native chunk is printed in detail.
    static bool IsNativeChunkTraceOn();

    // IO thread: one conversion time of a parameter of a module (indexes 5 to 15 only).
    static void UpdateParamStats(int32_t inModuleId, int32_t inParameterIndex, uint32_t inTime);
    static void DumpParamStats();
    static void ClearParamStats();
    static const ParamStatPair& GetParamStat(int inKind, int inPair);

    static UsbOutLog sUsbOutLog;
    // Parameter timing ("PARAMS TIME STATS"): the senders time each conversion.
    static std::atomic<uint8_t> sParamTimingEnabled;

    // The MIDI manager's trace category: its switch, and bit 4 of its mask for the MIDI traces.
    static constexpr uint32_t kMidiTraceMaskBit = 1u << 4;
    static std::atomic<uint8_t> sMidiManagerTrace;
    static std::atomic<uint32_t> sMidiManagerTraceMask;
    static bool IsMidiTraceOn()
    {
        return sMidiManagerTrace.load(std::memory_order_relaxed) != 0 &&
               (sMidiManagerTraceMask.load(std::memory_order_relaxed) & kMidiTraceMaskBit) != 0;
    }
};

}  // namespace UC
