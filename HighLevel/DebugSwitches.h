// The debug page's switches that the trace code of the rest of the program reads, and its misc
// command table. One static record; its storage is the page's atomic globals, read without a lock.
#pragma once

#include <atomic>
#include <cstdint>

#include "HighLevel/CDebug2Dialog.h"

namespace UC {

constexpr int kMiscCommandCount = 20;  // entries 1 to 19 are commands, 0 is none
constexpr int kFirstMiscCommand = 1;
constexpr int kLastMiscCommand = 19;

struct MiscCommandEntry
{
    uint8_t on;
    int32_t param1;
    int32_t param2;
    int32_t param3;
};

struct DebugSwitches
{
    TraceCategorySwitch& Category(int inRow) { return CDebug2Dialog::GetTraceCategory(inRow); }

    // The numbers of rows 14, 16 and 17: arguments of DSP requests.
    std::atomic<int32_t> noteStatsArgument{0};
    std::atomic<int32_t> clearCpuStatsArgument{0};
    std::atomic<int32_t> getCpuStatsArgument{0};
    std::atomic<uint8_t>& enableDebugDump;
    std::atomic<uint8_t> checkConnectionIntegrity{0};
    std::atomic<uint8_t>& timeTrace;
    std::atomic<uint8_t>& paramTiming;
    std::atomic<uint8_t>& showDspInfo;
    std::atomic<uint8_t> misc14Flag{0};
    // Misc command 8: preset messages, link messages, and one that nothing consults.
    std::atomic<uint8_t>& presetMessages;
    std::atomic<uint8_t>& linkMessages;
    std::atomic<uint8_t> unusedLinkTrace{0};
    std::atomic<uint8_t>& velocityRecording;
    UsbOutLog& usbOutLog;

    MiscCommandEntry misc[kMiscCommandCount];
    int32_t currentMisc = 2;

    static DebugSwitches& Get();
    // Every switch, mask, argument and misc entry back to its start value.
    void Reset();
};

}  // namespace UC
