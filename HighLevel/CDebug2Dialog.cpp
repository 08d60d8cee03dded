// The debug page's trace switches and categories, USB output log and parameter statistics.
#include "HighLevel/CDebug2Dialog.h"

#include <cstdio>

#include "Generated/KALVEX/ModuleKind.h"
#include "Generated/KALVEX/ModulesConf.h"
#include "HighLevel/CGlobalSettings.h"

namespace UC {

// Holds the debug state that other threads read while the page changes it: trace switches,
// category masks, the USB output log and a table of parameter conversion times. The trace queries
// combine a category's switch with bits of a mask, using relaxed loads because each value stands
// on its own. Timing samples pass through UpdateParamStats, which folds them into a minimum and
// maximum per module kind and parameter without a lock. The table is printed, cleared and read
// through the same atomic pairs.
static_assert(kParamStatKinds == MAX_MODULE_KIND, "one statistics row per module kind");

std::atomic<uint8_t> gTraceIO{0};
std::atomic<uint8_t> gTracePresetLoad{0};
std::atomic<uint8_t> gTraceDspStatus{0};
std::atomic<uint8_t> gTraceModuleFeedback{0};
std::atomic<uint8_t> gTimeTraceEnabled{0};
std::atomic<uint8_t> gDspInfoDumpEnabled{0};
std::atomic<uint8_t> gKeyTimingStatsEnabled{0};

UsbOutLog CDebug2Dialog::sUsbOutLog;
std::atomic<uint8_t> CDebug2Dialog::sParamTimingEnabled{0};
ParamStatsTable CDebug2Dialog::sParamStats;

namespace {

constexpr int kPairsPerLine = 8;

std::atomic<IOManager*> sIOManager{nullptr};
TraceCategorySwitch sTraceCategories[kTraceCategoryCount];

// When another thread changes the value first, the failed exchange reloads it and the test runs
// again. With 40 stored and 25 offered, a rival write of 20 ends the loop with 20 kept, so the
// minimum never rises.
void LowerTo(std::atomic<uint16_t>& ioValue, uint16_t inValue)
{
    uint16_t value = ioValue.load(std::memory_order_relaxed);
    while (inValue < value && !ioValue.compare_exchange_weak(value, inValue, std::memory_order_relaxed)) {
    }
}

// Mirror of LowerTo: a competing larger value ends the loop and stays in place.
void RaiseTo(std::atomic<uint16_t>& ioValue, uint16_t inValue)
{
    uint16_t value = ioValue.load(std::memory_order_relaxed);
    while (inValue > value && !ioValue.compare_exchange_weak(value, inValue, std::memory_order_relaxed)) {
    }
}

}  // namespace

void CDebug2Dialog::SetIOManager(IOManager* inIOManager)
{
    // The release store pairs with the acquire load in GetIOManager, so a thread that sees the
    // pointer also sees what was written to the object before it was set.
    sIOManager.store(inIOManager, std::memory_order_release);
}

IOManager* CDebug2Dialog::GetIOManager()
{
    return sIOManager.load(std::memory_order_acquire);
}

TraceCategorySwitch& CDebug2Dialog::GetTraceCategory(int inCategory)
{
    // A number outside the table falls back to category 0, so the returned reference is valid for
    // every input.
    return sTraceCategories[inCategory >= 0 && inCategory < kTraceCategoryCount ? inCategory : kTraceConnDescr];
}

bool CDebug2Dialog::IsTraceCategoryOn(int inCategory)
{
    return GetTraceCategory(inCategory).on.load(std::memory_order_relaxed) != 0;
}

// inBit has to be 0 to 31, since the mask is a 32-bit value and the shift is not checked.
bool CDebug2Dialog::IsTraceMaskBitOn(int inCategory, int32_t inBit)
{
    return ((GetTraceCategory(inCategory).mask.load(std::memory_order_relaxed) >> inBit) & 1) != 0;
}

bool CDebug2Dialog::IsPresetTraceOn(int32_t inBit)
{
    return gDebugDumpEnabled.load(std::memory_order_relaxed) != 0 && IsTraceCategoryOn(kTracePresetMgr) &&
           IsTraceMaskBitOn(kTracePresetMgr, inBit);
}

bool CDebug2Dialog::IsNativeChunkTraceOn()
{
    return IsTraceCategoryOn(kTraceUiMgrMsg) && IsTraceMaskBitOn(kTraceUiMgrMsg, 0);
}

bool CDebug2Dialog::IsMidiTraceOn()
{
    // The switch and the mask come from two different categories. A mask of 16 or 24 on "IoMgrMsg"
    // has bit 4 set, but it counts only while "LowLevIO" is on.
    return sTraceCategories[kTraceLowLevIO].on.load(std::memory_order_relaxed) != 0 &&
           (sTraceCategories[kTraceIoMgrMsg].mask.load(std::memory_order_relaxed) & kMidiTraceMaskBit) != 0;
}

void CDebug2Dialog::UpdateParamStats(ParamStatsTable& ioTable, int32_t inModuleId, int32_t inParameterIndex,
                                     uint32_t inTime)
{
    // Only parameters 5 to 15 are timed; they land in pairs 0 to 10. The check also keeps the
    // subtraction below from giving a negative index.
    if (inParameterIndex < kFirstTimedParameter || inParameterIndex > kLastTimedParameter)
        return;
    const ModuleKind kind = ModulesConf::GetModuleKind(inModuleId);
    if (kind < 0 || kind >= kParamStatKinds)
        return;
    ParamStatPair& pair = ioTable.pairs[kind][inParameterIndex - kFirstTimedParameter];
    const uint16_t time = static_cast<uint16_t>(inTime);
    LowerTo(pair.minimum, time);
    RaiseTo(pair.maximum, time);
}

void CDebug2Dialog::DumpParamStats(const ParamStatsTable& inTable)
{
    std::printf("\n######## PARAMS STATS DUMP\n");
    for (int kind = 0; kind < kParamStatKinds; ++kind) {
        const char* name = ModulesConf::GetModuleKindShortName(static_cast<ModuleKind>(kind));
        // Kinds without a short name have no block in the dump.
        if (!name)
            continue;
        if (gDebugDumpEnabled.load(std::memory_order_relaxed))
            std::printf("[K%02d-%s]   05/13      06/14      07/15      08/16      09/17      10/18      11/19      12/20\n",
                        kind, name);
        std::printf("            ");
        for (int i = 0; i < kParamStatPairs; ++i) {
            // The 16 pairs break into two lines of eight, matching the headings: the first column
            // is parameter 5 above parameter 13.
            if (i == kPairsPerLine)
                std::printf("\n            ");
            const unsigned minimum = inTable.pairs[kind][i].minimum.load(std::memory_order_relaxed);
            const unsigned maximum = inTable.pairs[kind][i].maximum.load(std::memory_order_relaxed);
            // A cleared pair holds 65535 and 0, so a minimum above the maximum means that no time
            // was recorded.
            if (minimum > maximum)
                std::printf("(..., ...) ");
            else
                std::printf("(%03d, %03d) ", minimum, maximum);
        }
        std::printf("\n");
    }
}

void CDebug2Dialog::ClearParamStats(ParamStatsTable& ioTable)
{
    for (auto& kind : ioTable.pairs)
        for (ParamStatPair& pair : kind) {
            // These opposite extremes make the first sample set both ends: after a single time of
            // 30 the pair reads 30 and 30.
            pair.minimum.store(0xFFFF, std::memory_order_relaxed);
            pair.maximum.store(0, std::memory_order_relaxed);
        }
}

const ParamStatPair& CDebug2Dialog::GetParamStat(int inKind, int inPair)
{
    const int kind = inKind >= 0 && inKind < kParamStatKinds ? inKind : 0;
    const int pair = inPair >= 0 && inPair < kParamStatPairs ? inPair : 0;
    return sParamStats.pairs[kind][pair];
}

}  // namespace UC
