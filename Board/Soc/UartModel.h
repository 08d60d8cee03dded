// Model of one UART of the system-on-chip: its registers, the FIFO (16 deep, or a single holding
// register with the FIFO off) with its interrupt levels, the receive time-out, and the line,
// which moves one frame at a time at the rate the divisors give, on the virtual clock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

#include "Platform/Host/VirtualClock.h"

namespace UC {
namespace Board {

class UartModel
{
public:
    static constexpr uint32_t kReferenceClockHz = 14745600;
    static constexpr unsigned kFifoDepth = 16;
    static constexpr unsigned kTimeoutBits = 32;
    static constexpr uint32_t kBlockSize = 0x1000;

    // Register offsets.
    static constexpr uint32_t kDr = 0x00;
    static constexpr uint32_t kRsrEcr = 0x04;
    static constexpr uint32_t kFr = 0x18;
    static constexpr uint32_t kIlpr = 0x20;
    static constexpr uint32_t kIbrd = 0x24;
    static constexpr uint32_t kFbrd = 0x28;
    static constexpr uint32_t kLcrH = 0x2C;
    static constexpr uint32_t kCr = 0x30;
    static constexpr uint32_t kIfls = 0x34;
    static constexpr uint32_t kImsc = 0x38;
    static constexpr uint32_t kRis = 0x3C;
    static constexpr uint32_t kMis = 0x40;
    static constexpr uint32_t kIcr = 0x44;

    // fr bits
    static constexpr uint32_t kFrBusy = 1u << 3;
    static constexpr uint32_t kFrRxEmpty = 1u << 4;
    static constexpr uint32_t kFrTxFull = 1u << 5;
    static constexpr uint32_t kFrRxFull = 1u << 6;
    static constexpr uint32_t kFrTxEmpty = 1u << 7;
    // lcr_h bits
    static constexpr uint32_t kLcrParity = 1u << 1;
    static constexpr uint32_t kLcrTwoStop = 1u << 3;
    static constexpr uint32_t kLcrFifo = 1u << 4;
    // cr bits
    static constexpr uint32_t kCrEnable = 1u << 0;
    static constexpr uint32_t kCrLoopBack = 1u << 7;
    static constexpr uint32_t kCrTxEnable = 1u << 8;
    static constexpr uint32_t kCrRxEnable = 1u << 9;
    // interrupt sources (imsc, ris, mis, icr)
    static constexpr uint32_t kIntRx = 1u << 4;
    static constexpr uint32_t kIntTx = 1u << 5;
    static constexpr uint32_t kIntRxTimeout = 1u << 6;
    static constexpr uint32_t kIntAll = 0x7F0;
    // rsr_ecr: a byte arrived with the receive FIFO full
    static constexpr uint32_t kRsrOverrun = 1u << 3;

    // Where the model's timed work runs: the virtual clock, or the board's wrapper around it
    // (which serialises it with the simulated processor).
    struct Scheduler
    {
        std::function<Platform::Host::EventId(Platform::Nanoseconds, std::function<void()>)> schedule;
        std::function<void(Platform::Host::EventId)> cancel;
    };
    static Scheduler ClockScheduler();

    using ByteSink = std::function<void(uint8_t)>;
    using LevelSink = std::function<void(bool)>;

    explicit UartModel(Scheduler inScheduler = ClockScheduler());
    ~UartModel();
    UartModel(const UartModel&) = delete;
    UartModel& operator=(const UartModel&) = delete;

    uint32_t Read32(uint32_t inOffset);
    void Write32(uint32_t inOffset, uint32_t inValue);

    // Each byte that has left the line (its stop bit sent) goes to the peer.
    void SetTransmitSink(ByteSink inSink);
    // The interrupt output: (ris & imsc) != 0.
    void SetInterruptSink(LevelSink inSink);

    // The peer's side: the bytes arrive one frame apart from now on.
    void SendFromPeer(const uint8_t* inBytes, size_t inCount);
    size_t PendingFromPeer() const;

    // One frame (start, data, parity and stop bits) at the current settings; 0 without a divisor.
    Platform::Nanoseconds FrameNs() const;
    unsigned RxOverruns() const;
    bool InterruptLevel() const;

private:
    struct Effects
    {
        std::deque<uint8_t> sent;
    };

    unsigned DepthLocked() const;
    unsigned RxTriggerLocked() const;
    unsigned TxTriggerLocked() const;
    bool TxRunningLocked() const;
    bool RxRunningLocked() const;
    Platform::Nanoseconds BitNsLocked() const;
    Platform::Nanoseconds FrameNsLocked() const;
    uint32_t FlagsLocked() const;
    uint32_t ReadDataLocked();
    void WriteDataLocked(uint8_t inByte);
    void ReceiveLocked(uint8_t inByte);
    void ScheduleStartLocked();
    void LoadShifterLocked();
    void RestartTimeoutLocked();
    void KickPeerLocked();
    void OnStart();
    void OnShiftDone();
    void OnPeerByte();
    void OnTimeout();
    void Cancel(Platform::Host::EventId& ioId);
    // Hands the bytes sent and a changed interrupt level out, with the lock released.
    void Finish(std::unique_lock<std::mutex>& ioLock, Effects& ioEffects);

    Scheduler mScheduler;
    mutable std::mutex mMutex;
    ByteSink mTransmitSink;
    LevelSink mInterruptSink;

    uint32_t mIlpr = 0;
    uint32_t mIbrd = 0;
    uint32_t mFbrd = 0;
    uint32_t mLcrH = 0;
    uint32_t mCr = kCrTxEnable | kCrRxEnable;
    uint32_t mIfls = 0x12;
    uint32_t mImsc = 0;
    uint32_t mRis = 0;
    uint32_t mRsr = 0;
    std::deque<uint8_t> mRxFifo;
    std::deque<uint8_t> mTxFifo;
    std::deque<uint8_t> mFromPeer;
    bool mShifting = false;
    uint8_t mShiftByte = 0;
    bool mLevel = false;
    unsigned mOverruns = 0;

    Platform::Host::EventId mStartEvent = 0;
    Platform::Host::EventId mShiftEvent = 0;
    Platform::Host::EventId mPeerEvent = 0;
    Platform::Host::EventId mTimeoutEvent = 0;
};

}  // namespace Board
}  // namespace UC
