// A UART of the system-on-chip: its registers, the FIFO (16 deep, or one holding register with
// the FIFO off) with its interrupt levels, the receive time-out, and the line to a peer, which
// moves one frame at a time at the rate the divisors give, on the virtual clock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>

#include "Board/Soc/Peripheral.h"
#include "Platform/Host/VirtualClock.h"

namespace UC {
namespace Board {

class CSocBus;
class CVic;

class CUart : public CPeripheral
{
public:
    static constexpr uint32_t kReferenceClockHz = 14745600;
    static constexpr unsigned kFifoDepth = 16;
    static constexpr unsigned kTimeoutBits = 32;
    static constexpr int kNoLine = -1;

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
    static constexpr uint32_t kLcr8Bits = 3u << 5;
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

    // Each byte that has left the line (its stop bit sent); called with the bus lock held.
    using ByteSink = std::function<void(uint8_t inByte)>;

    // inLine: the interrupt line it drives on the VIC, or kNoLine.
    CUart(CSocBus& inBus, CVic& inVic, int inLine);
    ~CUart() override;
    CUart(const CUart&) = delete;
    CUart& operator=(const CUart&) = delete;

    // Bus accesses (the bus lock is held).
    uint32_t Read(uint32_t inOffset) override;
    void Write(uint32_t inOffset, uint32_t inValue) override;

    void SetTransmitSink(ByteSink inSink);
    // The peer's side: the bytes arrive one frame apart from now on (while the line has no rate
    // they wait).
    void SendFromPeer(const uint8_t* inBytes, size_t inCount);
    size_t PendingFromPeer();

    // One frame (start, data, parity and stop bits) at the current settings; 0 without a divisor.
    Platform::Nanoseconds FrameNs();
    unsigned RxOverruns();
    bool InterruptPending();

private:
    unsigned Depth() const;
    unsigned RxTrigger() const;
    unsigned TxTrigger() const;
    bool TxRunning() const;
    bool RxRunning() const;
    uint64_t Divisor64() const;
    Platform::Nanoseconds BitNs() const;
    Platform::Nanoseconds FrameTime() const;
    uint32_t Flags() const;
    uint32_t ReadData();
    void WriteData(uint8_t inByte);
    void Receive(uint8_t inByte);
    void ScheduleStart();
    void LoadShifter();
    void RestartTimeout();
    void KickPeer();
    void UpdateLine();
    // Runs inAction of an event with the bus held, unless it was cancelled meanwhile.
    Platform::Host::EventId Schedule(Platform::Nanoseconds inWhen, Platform::Host::EventId CUart::*inSlot,
                                     void (CUart::*inAction)());
    void Cancel(Platform::Host::EventId& ioId);
    void OnStart();
    void OnShiftDone();
    void OnPeerByte();
    void OnTimeout();

    CSocBus& mBus;
    CVic& mVic;
    const int mLine;
    ByteSink mTransmitSink;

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
    unsigned mOverruns = 0;

    Platform::Host::EventId mStartEvent = 0;
    Platform::Host::EventId mShiftEvent = 0;
    Platform::Host::EventId mPeerEvent = 0;
    Platform::Host::EventId mTimeoutEvent = 0;
};

}  // namespace Board
}  // namespace UC
