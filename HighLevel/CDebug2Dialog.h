// The hidden DEBUG2 page (26 rows of trace switches, DSP requests, preset maintenance and misc
// commands) and what the rest of the program reads of it: its trace switches and categories, the USB
// output log and the parameter statistics.
#pragma once

#include <atomic>
#include <cstdint>

#include "LowLevel/CDialog.h"

namespace UC {

class IOManager;
class CLabel;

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

constexpr int kParamStatKinds = 86;

struct ParamStatsTable
{
    ParamStatPair pairs[kParamStatKinds][kParamStatPairs];
};

class CDebug2Dialog : public CDialog
{
public:
    static constexpr int kRowCount = 26;
    static constexpr int kRowsPerColumn = 13;
    static constexpr int kFirstSwitch = kRowCount;  // switch of row r: navigable 26 + r

    CDebug2Dialog();

    bool HandleEvent(int32_t inControlId, int32_t inValue) override;
    bool HasCustomMenuBarItem(int32_t inPlace) override;
    const char* GetMenuBarItemText(int32_t inPlace) override;
    bool IsMenuBarItemEnabled(int32_t inPlace) override;
    void OnMenuBarItemPressed(int32_t inPlace) override;

    CLabel* GetNameLabel(int inRow) const { return mNames[inRow]; }
    CLabel* GetSwitchLabel(int inRow) const { return mSwitches[inRow]; }
    CLabel* GetNumberLabel(int inRow) const { return mNumbers[inRow]; }
    bool IsFpgaStarted() const { return mFpgaStarted != 0; }

    // UI thread: one message posted unscheduled to the DSP link.
    static void SendDebugDspMessage(const uint8_t* inBytes, int32_t inLength);
    static void SendUsbSysexTestBurst();
    static void PrintUsbOutLog();
    // Misc command inNumber (1 to 19) turned on or off with the parameters of its entry.
    static void RunMiscCommand(int32_t inNumber, bool inOn);
    // The two counters of the test burst back to their start.
    static void ResetUsbSysexTestBurst();

    static void SetIOManager(IOManager* inIOManager);
    static IOManager* GetIOManager();

    static TraceCategorySwitch& GetTraceCategory(int inCategory);
    static bool IsTraceCategoryOn(int inCategory);
    static bool IsTraceMaskBitOn(int inCategory, int32_t inBit);
    // "PresetMgr" on with its mask bit, and EnableDebugDump: bit 0 the program parse, bit 1 the
    // serialise and save traces.
    static constexpr int32_t kPresetParseTraceBit = 0;
    static constexpr int32_t kPresetSaveTraceBit = 1;
    static bool IsPresetTraceOn(int32_t inBit);
    // The first piece of each native chunk is printed in detail.
    static bool IsNativeChunkTraceOn();

    // One conversion time of a parameter of a module (indexes 5 to 15 only).
    static void UpdateParamStats(ParamStatsTable& ioTable, int32_t inModuleId, int32_t inParameterIndex,
                                 uint32_t inTime);
    static void DumpParamStats(const ParamStatsTable& inTable);
    static void ClearParamStats(ParamStatsTable& ioTable);
    static const ParamStatPair& GetParamStat(int inKind, int inPair);

    // The one table that the parameter senders fill.
    static ParamStatsTable sParamStats;

    static UsbOutLog sUsbOutLog;
    // Parameter timing ("PARAMS TIME STATS"): the senders time each conversion.
    static std::atomic<uint8_t> sParamTimingEnabled;

    // The IO thread's MIDI message trace: bit 4 of the "IoMgrMsg" mask while "LowLevIO" is on.
    static constexpr int32_t kMidiTraceMaskBit = 1 << 4;
    static bool IsMidiTraceOn();

private:
    void BuildRow(int inRow);
    void BuildNavigation();
    bool HandleEncoder(int32_t inValue);
    void HandleSelect();
    void StepValue(int inRow, int32_t inDelta);
    // The value the number of row inRow edits; false for a row without one.
    static bool GetRowValue(int inRow, int32_t* outValue);
    static void SetRowValue(int inRow, int32_t inValue);
    void PressSwitch(int inRow);
    void ShowSwitch(int inRow, bool inOn);
    void ShowNumber(int inRow, int32_t inValue);
    void ShowMiscRows();

    CLabel* mNames[kRowCount];
    CLabel* mSwitches[kRowCount];
    CLabel* mNumbers[kRowCount];
    uint8_t mIsKeyboard = 0;
    uint8_t mFpgaStarted = 0;
};

}  // namespace UC
