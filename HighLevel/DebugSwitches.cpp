// The debug switches record.
#include "HighLevel/DebugSwitches.h"

#include "HighLevel/CGlobalSettings.h"

namespace UC {

// Hands out one static record that mixes its own atomics with references to globals defined
// elsewhere, so a write through it changes what the readers of those globals see. The first Get
// sets the misc entries to off with parameters of 1; Reset restores the same entries.
DebugSwitches& DebugSwitches::Get()
{
    static DebugSwitches sSwitches{{0}, {0}, {0}, gDebugDumpEnabled, {0}, gTimeTraceEnabled,
                                   CDebug2Dialog::sParamTimingEnabled, gDspInfoDumpEnabled, {0}, gTracePresetLoad,
                                   gTraceIO, {0}, gKeyTimingStatsEnabled, CDebug2Dialog::sUsbOutLog, {}, 2};
    static bool sInitialised = false;
    if (!sInitialised) {
        sInitialised = true;
        for (MiscCommandEntry& entry : sSwitches.misc)
            entry = {0, 1, 1, 1};
    }
    return sSwitches;
}

void DebugSwitches::Reset()
{
    for (int row = 0; row < kTraceCategoryCount; ++row) {
        Category(row).on = 0;
        Category(row).mask = 0;
    }
    noteStatsArgument = 0;
    clearCpuStatsArgument = 0;
    getCpuStatsArgument = 0;
    // The list holds pointers because an array cannot hold references; storing 0 reaches the
    // globals behind them.
    for (auto* flag : {&timeTrace, &paramTiming, &showDspInfo, &misc14Flag, &presetMessages, &linkMessages,
                       &unusedLinkTrace, &velocityRecording})
        *flag = 0;
    for (MiscCommandEntry& entry : misc)
        entry = {0, 1, 1, 1};
    currentMisc = 2;
}

}  // namespace UC
