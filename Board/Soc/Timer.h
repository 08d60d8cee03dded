// The timers: 16-bit down-counters, two per 4 KiB block, on the virtual clock.
#pragma once

#include <cstdint>
#include <functional>

#include "Board/Soc/Peripheral.h"
#include "Platform/Host/VirtualClock.h"

namespace UC {
namespace Board {

class CResetClock;
class CSocBus;
class CVic;

class CTimer
{
public:
    static constexpr uint32_t kLoad = 0x0;
    static constexpr uint32_t kValue = 0x4;
    static constexpr uint32_t kControl = 0x8;
    static constexpr uint32_t kClear = 0xC;
    static constexpr uint32_t kEnable = 1U << 7;
    static constexpr uint32_t kPeriodic = 1U << 6;  // reload from load; else wrap through 0xFFFF
    static constexpr uint32_t kCascade = 1U << 4;   // counts the pair's first timer's expiries
    static constexpr unsigned kPrescaleShift = 2;   // bits 2-3: 1, 1/16, 1/256
    static constexpr int kNoLine = -1;

    CTimer(CSocBus& inBus, CVic& inVic, const CResetClock& inClock, int inLine);
    ~CTimer();
    CTimer(const CTimer&) = delete;
    CTimer& operator=(const CTimer&) = delete;

    uint32_t Read(uint32_t inOffset);
    void Write(uint32_t inOffset, uint32_t inValue);
    // One count from the other timer of the pair, taken while cascaded.
    void CascadeCount();
    void SetExpiryListener(std::function<void()> inListener) { mExpiryListener = std::move(inListener); }
    bool InterruptPending() const { return mInterrupt; }

private:
    bool Counting() const { return (mControl & kEnable) && !(mControl & kCascade); }
    uint32_t Divider() const;
    uint32_t Value() const;
    uint32_t Reload() const;
    void Freeze();
    void Restart(Platform::Nanoseconds inFrom);
    void OnEvent(uint64_t inGeneration, Platform::Nanoseconds inWhen);
    void Expire();
    void SetInterrupt(bool inPending);

    CSocBus& mBus;
    CVic& mVic;
    const CResetClock& mClock;
    const int mLine;
    uint32_t mLoad = 0;
    uint32_t mControl = 0;
    uint32_t mCount = 0;                 // at mAnchor; up to 0x10000 right after a wrap
    Platform::Nanoseconds mAnchor = 0;
    uint32_t mBusHz = 1;
    Platform::Host::EventId mEvent = 0;
    uint64_t mGeneration = 0;            // an event of an older generation is stale
    bool mInterrupt = false;
    std::function<void()> mExpiryListener;
};

class CTimerBlock : public CPeripheral
{
public:
    static constexpr uint32_t kSecondOffset = 0x20;

    // The lines of the two timers (CTimer::kNoLine for none).
    CTimerBlock(CSocBus& inBus, CVic& inVic, const CResetClock& inClock, int inFirstLine, int inSecondLine);

    uint32_t Read(uint32_t inOffset) override;
    void Write(uint32_t inOffset, uint32_t inValue) override;
    CTimer& Timer(unsigned inIndex) { return inIndex == 0 ? mFirst : mSecond; }

private:
    CTimer mFirst;
    CTimer mSecond;
};

}  // namespace Board
}  // namespace UC
