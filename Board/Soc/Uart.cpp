// A UART of the system-on-chip: registers, FIFO levels, receive time-out and the line.
#include "Board/Soc/Uart.h"

#include <memory>

#include "Board/Soc/SocBus.h"
#include "Board/Soc/Vic.h"

namespace UC {
namespace Board {

namespace {

// FIFO levels of the 2-bit fields of ifls: 1/8, 1/4, 1/2 and 3/4 of the FIFO.
constexpr unsigned kFifoLevels[4] = {2, 4, 8, 12};

}  // namespace

CUart::CUart(CSocBus& inBus, CVic& inVic, int inLine) : mBus(inBus), mVic(inVic), mLine(inLine) {}

CUart::~CUart()
{
    // The scheduled actions capture this, so none may stay queued once the object is gone.
    Cancel(mStartEvent);
    Cancel(mShiftEvent);
    Cancel(mPeerEvent);
    Cancel(mTimeoutEvent);
}

// Runs inAction at inWhen with the bus held, provided inSlot still holds this event's id by then.
// The caller must store the returned id in the very slot it passes. The id is shared through a
// pointer because it is known only after the lambda has been built.
Platform::Host::EventId CUart::Schedule(Platform::Nanoseconds inWhen, Platform::Host::EventId CUart::*inSlot,
                                        void (CUart::*inAction)())
{
    // Scheduled with the bus held: the event takes the bus before it looks at its slot.
    auto id = std::make_shared<Platform::Host::EventId>(0);
    *id = Platform::Host::ScheduleEvent(inWhen, [this, id, inSlot, inAction] {
        CSocBus::Guard guard(mBus);
        if (this->*inSlot != *id)
            return;  // cancelled meanwhile
        // Cleared before the action runs, so that the action can schedule its successor in the
        // same slot; KickPeer, for one, refuses while its slot is taken.
        this->*inSlot = 0;
        (this->*inAction)();
    });
    return *id;
}

void CUart::Cancel(Platform::Host::EventId& ioId)
{
    if (ioId != 0)
        Platform::Host::CancelEvent(ioId);
    ioId = 0;
}

unsigned CUart::Depth() const
{
    return (mLcrH & kLcrFifo) ? kFifoDepth : 1;
}

unsigned CUart::RxTrigger() const
{
    // An mIfls of 0x12 has 2 in both fields, so the receive and transmit levels are both 8 bytes.
    return (mLcrH & kLcrFifo) ? kFifoLevels[(mIfls >> 3) & 3] : 1;
}

// The transmit interrupt rises when the FIFO drains to this many bytes.
unsigned CUart::TxTrigger() const
{
    return (mLcrH & kLcrFifo) ? kFifoLevels[mIfls & 3] : 0;
}

bool CUart::TxRunning() const
{
    // A frame time of 0 means that no divisor is set; bytes then wait in the FIFO until one is
    // written.
    return (mCr & kCrEnable) && (mCr & kCrTxEnable) && FrameTime() != 0;
}

bool CUart::RxRunning() const
{
    return (mCr & kCrEnable) && (mCr & kCrRxEnable);
}

// 64 x (ibrd + fbrd / 64): one bit lasts 16 x this / 64 reference clock periods.
uint64_t CUart::Divisor64() const
{
    return uint64_t(mIbrd & 0xFFFF) * 64 + (mFbrd & 0x3F);
}

Platform::Nanoseconds CUart::BitNs() const
{
    return Divisor64() * 16 * Platform::kNsPerSecond / (64ULL * kReferenceClockHz);
}

Platform::Nanoseconds CUart::FrameTime() const
{
    const unsigned dataBits = 5 + ((mLcrH >> 5) & 3);
    // One start bit, the data bits, parity and stop bits: length field 3 without parity and with
    // one stop bit makes 1 + 8 + 0 + 1 = 10.
    const unsigned bits = 1 + dataBits + ((mLcrH & kLcrParity) ? 1 : 0) + ((mLcrH & kLcrTwoStop) ? 2 : 1);
    // Multiplies by the bits before dividing, so the rounding happens once per frame and not once
    // per bit.
    return bits * Divisor64() * 16 * Platform::kNsPerSecond / (64ULL * kReferenceClockHz);
}

// Takes the bus for callers from outside; code that already runs under it uses FrameTime directly.
Platform::Nanoseconds CUart::FrameNs()
{
    CSocBus::Guard guard(mBus);
    return FrameTime();
}

unsigned CUart::RxOverruns()
{
    CSocBus::Guard guard(mBus);
    return mOverruns;
}

bool CUart::InterruptPending()
{
    CSocBus::Guard guard(mBus);
    return (mRis & mImsc) != 0;
}

size_t CUart::PendingFromPeer()
{
    CSocBus::Guard guard(mBus);
    return mFromPeer.size();
}

void CUart::SetTransmitSink(ByteSink inSink)
{
    CSocBus::Guard guard(mBus);
    mTransmitSink = std::move(inSink);
}

uint32_t CUart::Flags() const
{
    uint32_t flags = 0;
    // The byte in the shifter has left the FIFO, so during the last frame busy and transmit-empty
    // are both set.
    if (mShifting || !mTxFifo.empty())
        flags |= kFrBusy;
    if (mRxFifo.empty())
        flags |= kFrRxEmpty;
    if (mTxFifo.size() >= Depth())
        flags |= kFrTxFull;
    if (mRxFifo.size() >= Depth())
        flags |= kFrRxFull;
    if (mTxFifo.empty())
        flags |= kFrTxEmpty;
    return flags;
}

uint32_t CUart::Read(uint32_t inOffset)
{
    switch (inOffset) {
    case kDr: {
        // Reading takes the byte out of the FIFO and may clear interrupt bits, hence the line
        // update before returning.
        const uint32_t byte = ReadData();
        UpdateLine();
        return byte;
    }
    case kRsrEcr: return mRsr;
    case kFr: return Flags();
    case kIlpr: return mIlpr;
    case kIbrd: return mIbrd;
    case kFbrd: return mFbrd;
    case kLcrH: return mLcrH;
    case kCr: return mCr;
    case kIfls: return mIfls;
    case kImsc: return mImsc;
    case kRis: return mRis;
    case kMis: return mRis & mImsc;
    default: return 0;
    }
}

void CUart::Write(uint32_t inOffset, uint32_t inValue)
{
    switch (inOffset) {
    case kDr: WriteData(uint8_t(inValue)); break;
    case kRsrEcr: mRsr = 0; break;
    case kIlpr: mIlpr = inValue & 0xFF; break;
    case kIbrd: mIbrd = inValue & 0xFFFF; break;
    case kFbrd: mFbrd = inValue & 0x3F; break;
    case kLcrH: mLcrH = inValue & 0xFF; break;
    case kCr: mCr = inValue & 0xFFFF; break;
    case kIfls: mIfls = inValue & 0x3F; break;
    case kImsc: mImsc = inValue & kIntAll; break;
    // Raw bits are set by events, not by levels: a receive bit cleared while the FIFO is still
    // above its trigger stays clear until another byte arrives.
    case kIcr: mRis &= ~(inValue & kIntAll); break;
    default: break;
    }
    // A change of divisors or enables may let waiting bytes move.
    ScheduleStart();
    KickPeer();
    UpdateLine();
}

void CUart::UpdateLine()
{
    if (mLine != kNoLine)
        mVic.SetLine(unsigned(mLine), (mRis & mImsc) != 0);
}

uint32_t CUart::ReadData()
{
    if (mRxFifo.empty())
        return 0;
    const uint8_t byte = mRxFifo.front();
    mRxFifo.pop_front();
    // At a trigger of 8, the read that leaves 7 bytes drops the receive interrupt.
    if (mRxFifo.size() < RxTrigger())
        mRis &= ~kIntRx;
    if (mRxFifo.empty())
        mRis &= ~kIntRxTimeout;
    // Each read that leaves bytes behind starts the time-out afresh.
    RestartTimeout();
    return byte;
}

void CUart::WriteData(uint8_t inByte)
{
    if (mTxFifo.size() >= Depth())
        return;  // lost, as on the chip
    mTxFifo.push_back(inByte);
    if (mTxFifo.size() > TxTrigger())
        mRis &= ~kIntTx;
}

// The shifter takes the next byte once the writing code has run, as the chip does a few clocks later.
void CUart::ScheduleStart()
{
    // A pending start event serves all bytes written before it runs, so a burst of writes
    // schedules just one.
    if (mShifting || mTxFifo.empty() || mStartEvent != 0 || !TxRunning())
        return;
    mStartEvent = Schedule(Platform::Host::Now(), &CUart::mStartEvent, &CUart::OnStart);
}

// Moves one byte from the FIFO to the shifter and schedules the end of its frame. It is reached
// from OnStart for the first byte and from OnShiftDone for those that follow, which go out without
// a gap.
void CUart::LoadShifter()
{
    if (mShifting || mTxFifo.empty() || !TxRunning())
        return;
    const size_t before = mTxFifo.size();
    mShiftByte = mTxFifo.front();
    mTxFifo.pop_front();
    mShifting = true;
    // Set on crossing the trigger downwards only: at 8, going from 9 to 8 sets it, from 8 to 7
    // does not. With the FIFO off the trigger is 0, so it is set when the single byte leaves.
    if (before > TxTrigger() && mTxFifo.size() <= TxTrigger())
        mRis |= kIntTx;
    mShiftEvent = Schedule(Platform::Host::Now() + FrameTime(), &CUart::mShiftEvent, &CUart::OnShiftDone);
}

void CUart::OnStart()
{
    LoadShifter();
    UpdateLine();
}

void CUart::OnShiftDone()
{
    // Must be cleared first, as LoadShifter does nothing while a byte is shifting.
    mShifting = false;
    // In loop-back the byte goes to the own receiver and the sink does not see it. The sink is
    // called with the bus held.
    if (mCr & kCrLoopBack)
        Receive(mShiftByte);
    else if (mTransmitSink)
        mTransmitSink(mShiftByte);
    LoadShifter();
    UpdateLine();
}

void CUart::Receive(uint8_t inByte)
{
    // With the receiver off the byte is dropped and does not count as an overrun.
    if (!RxRunning())
        return;
    // On overflow the new byte is lost and the queued ones stay.
    if (mRxFifo.size() >= Depth()) {
        ++mOverruns;
        mRsr |= kRsrOverrun;
    } else {
        mRxFifo.push_back(inByte);
    }
    if (mRxFifo.size() >= RxTrigger())
        mRis |= kIntRx;
    RestartTimeout();
}

// Announces bytes too few to reach the trigger, such as 3 at a level of 8: once kTimeoutBits bit
// times pass without another byte or read, OnTimeout raises the time-out interrupt. The old event
// is cancelled first, so at most one is pending.
void CUart::RestartTimeout()
{
    Cancel(mTimeoutEvent);
    if (mRxFifo.empty() || BitNs() == 0)
        return;
    mTimeoutEvent = Schedule(Platform::Host::Now() + kTimeoutBits * BitNs(), &CUart::mTimeoutEvent, &CUart::OnTimeout);
}

void CUart::OnTimeout()
{
    if (!mRxFifo.empty())
        mRis |= kIntRxTimeout;
    UpdateLine();
}

// Queues the peer's bytes without limit and lets them arrive one frame time apart. While a byte is
// under way, KickPeer leaves the new ones to the event already scheduled.
void CUart::SendFromPeer(const uint8_t* inBytes, size_t inCount)
{
    CSocBus::Guard guard(mBus);
    mFromPeer.insert(mFromPeer.end(), inBytes, inBytes + inCount);
    KickPeer();
}

void CUart::KickPeer()
{
    // Without divisors the bytes stay queued; Write calls this again after each register write and
    // so sets them going.
    if (mPeerEvent != 0 || mFromPeer.empty() || FrameTime() == 0)
        return;
    mPeerEvent = Schedule(Platform::Host::Now() + FrameTime(), &CUart::mPeerEvent, &CUart::OnPeerByte);
}

void CUart::OnPeerByte()
{
    if (!mFromPeer.empty()) {
        const uint8_t byte = mFromPeer.front();
        mFromPeer.pop_front();
        // The byte has already left the peer's queue, so one that arrives while the receiver is
        // off is gone, not delayed.
        Receive(byte);
    }
    KickPeer();
    UpdateLine();
}

}  // namespace Board
}  // namespace UC
