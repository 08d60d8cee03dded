// The panel LEDs' states and blink periods.
#include "HighLevel/LedMgr.h"

#include "LowLevel/ReportAssert.h"

namespace UC {

LedMgr* LedMgr::GetInstance()
{
    static LedMgr* sInstance = new LedMgr();
    return sInstance;
}

LedMgr::LedMgr()
{
    for (int32_t i = 0; i < kLedCount; ++i) {
        mBlinkPeriods[i].store(kSteady, std::memory_order_relaxed);
        mLedStates[i].store(0, std::memory_order_relaxed);
    }
}

bool LedMgr::IsLed(int32_t inLedId)
{
    return UC_ASSERT((inLedId >= 0) && (inLedId < kLedCount));
}

void LedMgr::SetLed(int32_t inLedId, bool inOn, bool, bool)
{
    if (IsLed(inLedId))
        mLedStates[inLedId].store(inOn ? 1 : 0, std::memory_order_relaxed);
}

bool LedMgr::GetLed(int32_t inLedId) const
{
    return IsLed(inLedId) && mLedStates[inLedId].load(std::memory_order_relaxed) != 0;
}

void LedMgr::SetBlink(int32_t inLedId, int32_t inPeriod)
{
    if (IsLed(inLedId))
        mBlinkPeriods[inLedId].store(inPeriod < 1 ? 1 : inPeriod, std::memory_order_relaxed);
}

void LedMgr::StopBlink(int32_t inLedId, bool, bool)
{
    if (IsLed(inLedId))
        mBlinkPeriods[inLedId].store(kSteady, std::memory_order_relaxed);
}

int32_t LedMgr::GetBlinkPeriod(int32_t inLedId) const
{
    return IsLed(inLedId) ? mBlinkPeriods[inLedId].load(std::memory_order_relaxed) : kSteady;
}

}  // namespace UC
