// What the rest of the program reads of the hidden debug page: its trace switches and the USB
// output log. For now these facilities only; the page itself comes with the settings pages.
#pragma once

#include <atomic>
#include <cstdint>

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

class CDebug2Dialog
{
public:
    static void SetIOManager(IOManager* inIOManager);
    static IOManager* GetIOManager();

    static UsbOutLog sUsbOutLog;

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
