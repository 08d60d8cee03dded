// Model of one UART of the system-on-chip: registers, FIFO levels, receive time-out and the line.
#include "Board/Soc/UartModel.h"

namespace UC {
namespace Board {

namespace {

// FIFO levels of the 2-bit fields of ifls: 1/8, 1/4, 1/2 and 3/4 of the FIFO.
constexpr unsigned kFifoLevels[4] = {2, 4, 8, 12};

}  // namespace

// Ties the model straight to the virtual clock; schedule returns the id that Cancel later hands
// back to drop the event.
UartModel::Scheduler UartModel::ClockScheduler()
{
    return Scheduler{[](Platform::Nanoseconds inWhen, std::function<void()> inAction) {
                         return Platform::Host::ScheduleEvent(inWhen, std::move(inAction));
                     },
                     [](Platform::Host::EventId inId) { Platform::Host::CancelEvent(inId); }};
}

UartModel::UartModel(Scheduler inScheduler) : mScheduler(std::move(inScheduler)) {}

// Queued actions capture this, so events still pending are cancelled before the members go.
UartModel::~UartModel()
{
    std::lock_guard<std::mutex> lock(mMutex);
    Cancel(mStartEvent);
    Cancel(mShiftEvent);
    Cancel(mPeerEvent);
    Cancel(mTimeoutEvent);
}

// An id of 0 means nothing is pending. The scheduling methods test for that, so a cancelled slot
// must go back to 0.
void UartModel::Cancel(Platform::Host::EventId& ioId)
{
    if (ioId != 0)
        mScheduler.cancel(ioId);
    ioId = 0;
}

// As for every Locked method, the caller already holds mMutex, which cannot be taken twice by one
// thread.
unsigned UartModel::DepthLocked() const
{
    return (mLcrH & kLcrFifo) ? kFifoDepth : 1;
}

// An ifls of 0x12 gives (0x12 >> 3) & 3 = 2, so the interrupt rises at 8 bytes; with the FIFO off,
// one byte is enough.
unsigned UartModel::RxTriggerLocked() const
{
    return (mLcrH & kLcrFifo) ? kFifoLevels[(mIfls >> 3) & 3] : 1;
}

// The transmit interrupt rises when the FIFO drains to this many bytes.
unsigned UartModel::TxTriggerLocked() const
{
    return (mLcrH & kLcrFifo) ? kFifoLevels[mIfls & 3] : 0;
}

// Gates only the loading of a byte: one already in the shifter finishes its frame even if cr is
// cleared meanwhile.
bool UartModel::TxRunningLocked() const
{
    return (mCr & kCrEnable) && (mCr & kCrTxEnable) && FrameNsLocked() != 0;
}

bool UartModel::RxRunningLocked() const
{
    return (mCr & kCrEnable) && (mCr & kCrRxEnable);
}

// Bit time = 16 x (ibrd + fbrd / 64) reference clock periods.
Platform::Nanoseconds UartModel::BitNsLocked() const
{
    const uint64_t divisor64 = uint64_t(mIbrd & 0xFFFF) * 64 + (mFbrd & 0x3F);
    return divisor64 * 16 * Platform::kNsPerSecond / (64ULL * kReferenceClockHz);
}

// Multiplies everything before the single division, to lose less to rounding than a sum of bit
// times. With ibrd 8, fbrd 0 and lcr_h 0x70 a frame has 10 bits and lasts 86805 ns, while ten
// truncated bit times of 8680 ns would give 86800.
Platform::Nanoseconds UartModel::FrameNsLocked() const
{
    const uint64_t divisor64 = uint64_t(mIbrd & 0xFFFF) * 64 + (mFbrd & 0x3F);
    const unsigned dataBits = 5 + ((mLcrH >> 5) & 3);
    const unsigned bits = 1 + dataBits + ((mLcrH & kLcrParity) ? 1 : 0) + ((mLcrH & kLcrTwoStop) ? 2 : 1);
    return bits * divisor64 * 16 * Platform::kNsPerSecond / (64ULL * kReferenceClockHz);
}

Platform::Nanoseconds UartModel::FrameNs() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return FrameNsLocked();
}

unsigned UartModel::RxOverruns() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mOverruns;
}

// Returns the level stored by the last Finish, which is the one the sink was last told of, if set.
bool UartModel::InterruptLevel() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mLevel;
}

size_t UartModel::PendingFromPeer() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mFromPeer.size();
}

void UartModel::SetTransmitSink(ByteSink inSink)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mTransmitSink = std::move(inSink);
}

// The new sink is not told the present level; it hears of the next change.
void UartModel::SetInterruptSink(LevelSink inSink)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mInterruptSink = std::move(inSink);
}

uint32_t UartModel::FlagsLocked() const
{
    uint32_t flags = 0;
    // Busy outlasts an empty FIFO: the last byte is still on the line until OnShiftDone.
    if (mShifting || !mTxFifo.empty())
        flags |= kFrBusy;
    if (mRxFifo.empty())
        flags |= kFrRxEmpty;
    // Turning the FIFO off keeps the queued bytes, so the size can exceed a depth of 1; hence >=
    // and not ==.
    if (mTxFifo.size() >= DepthLocked())
        flags |= kFrTxFull;
    if (mRxFifo.size() >= DepthLocked())
        flags |= kFrRxFull;
    if (mTxFifo.empty())
        flags |= kFrTxEmpty;
    return flags;
}

uint32_t UartModel::Read32(uint32_t inOffset)
{
    std::unique_lock<std::mutex> lock(mMutex);
    Effects effects;
    uint32_t value = 0;
    switch (inOffset) {
    case kDr: value = ReadDataLocked(); break;
    case kRsrEcr: value = mRsr; break;
    case kFr: value = FlagsLocked(); break;
    case kIlpr: value = mIlpr; break;
    case kIbrd: value = mIbrd; break;
    case kFbrd: value = mFbrd; break;
    case kLcrH: value = mLcrH; break;
    case kCr: value = mCr; break;
    case kIfls: value = mIfls; break;
    case kImsc: value = mImsc; break;
    case kRis: value = mRis; break;
    case kMis: value = mRis & mImsc; break;
    default: break;
    }
    // Reading dr can lower the interrupt, so reads must pass through Finish as well.
    Finish(lock, effects);
    return value;
}

void UartModel::Write32(uint32_t inOffset, uint32_t inValue)
{
    std::unique_lock<std::mutex> lock(mMutex);
    Effects effects;
    switch (inOffset) {
    case kDr: WriteDataLocked(uint8_t(inValue)); break;
    case kRsrEcr: mRsr = 0; break;
    case kIlpr: mIlpr = inValue & 0xFF; break;
    case kIbrd: mIbrd = inValue & 0xFFFF; break;
    case kFbrd: mFbrd = inValue & 0x3F; break;
    case kLcrH: mLcrH = inValue & 0xFF; break;
    case kCr: mCr = inValue & 0xFFFF; break;
    case kIfls: mIfls = inValue & 0x3F; break;
    case kImsc: mImsc = inValue & kIntAll; break;
    // Clears only the latched bits. The receive interrupt comes back with the next byte received
    // at or above the trigger, not at once, even if the FIFO still holds enough.
    case kIcr: mRis &= ~(inValue & kIntAll); break;
    default: break;
    }
    // A change of divisors or enables may let waiting bytes move.
    ScheduleStartLocked();
    KickPeerLocked();
    Finish(lock, effects);
}

uint32_t UartModel::ReadDataLocked()
{
    if (mRxFifo.empty())
        return 0;
    const uint8_t byte = mRxFifo.front();
    mRxFifo.pop_front();
    if (mRxFifo.size() < RxTriggerLocked())
        mRis &= ~kIntRx;
    // Reading below the trigger does not end the time-out interrupt; only an empty FIFO or a write
    // to icr does.
    if (mRxFifo.empty())
        mRis &= ~kIntRxTimeout;
    RestartTimeoutLocked();
    return byte;
}

void UartModel::WriteDataLocked(uint8_t inByte)
{
    if (mTxFifo.size() >= DepthLocked())
        return;  // lost, as on the chip
    mTxFifo.push_back(inByte);
    // With a trigger of 8 the ninth queued byte clears the interrupt; with the FIFO off the first
    // one does.
    if (mTxFifo.size() > TxTriggerLocked())
        mRis &= ~kIntTx;
    ScheduleStartLocked();
}

// The shifter takes the next byte once the writing code has run, as the chip does a few clocks later.
void UartModel::ScheduleStartLocked()
{
    // While a frame is on the line OnShiftDone fetches the next byte itself, and one pending start
    // is enough for a whole burst of writes.
    if (mShifting || mTxFifo.empty() || mStartEvent != 0 || !TxRunningLocked())
        return;
    mStartEvent = mScheduler.schedule(Platform::Host::Now(), [this] { OnStart(); });
}

void UartModel::LoadShifterLocked()
{
    // Tested again because the transmitter may have been disabled between scheduling and this
    // call.
    if (mShifting || mTxFifo.empty() || !TxRunningLocked())
        return;
    const size_t before = mTxFifo.size();
    mShiftByte = mTxFifo.front();
    mTxFifo.pop_front();
    mShifting = true;
    // Raised on crossing the trigger, not on being below it: with a trigger of 8, going from 9 to
    // 8 sets it, but three bytes draining to none never do.
    if (before > TxTriggerLocked() && mTxFifo.size() <= TxTriggerLocked())
        mRis |= kIntTx;
    // The frame time is fixed here, so new divisors apply from the next frame on.
    mShiftEvent = mScheduler.schedule(Platform::Host::Now() + FrameNsLocked(), [this] { OnShiftDone(); });
}

void UartModel::OnStart()
{
    std::unique_lock<std::mutex> lock(mMutex);
    Effects effects;
    mStartEvent = 0;
    LoadShifterLocked();
    Finish(lock, effects);
}

void UartModel::OnShiftDone()
{
    std::unique_lock<std::mutex> lock(mMutex);
    Effects effects;
    mShiftEvent = 0;
    mShifting = false;
    // Loop-back is judged when the frame ends, and the byte then goes to our own receiver instead
    // of the sink.
    if (mCr & kCrLoopBack)
        ReceiveLocked(mShiftByte);
    else
        effects.sent.push_back(mShiftByte);
    // Loading at once keeps frames back to back; mShifting must already be false or nothing would
    // load.
    LoadShifterLocked();
    Finish(lock, effects);
}

void UartModel::ReceiveLocked(uint8_t inByte)
{
    if (!RxRunningLocked())
        return;
    // On overrun the new byte is lost and the queued ones stay. A disabled receiver drops bytes
    // above without counting them.
    if (mRxFifo.size() >= DepthLocked()) {
        ++mOverruns;
        mRsr |= kRsrOverrun;
    } else {
        mRxFifo.push_back(inByte);
    }
    if (mRxFifo.size() >= RxTriggerLocked())
        mRis |= kIntRx;
    RestartTimeoutLocked();
}

void UartModel::RestartTimeoutLocked()
{
    // Each byte received or read starts the wait afresh, so it measures silence: 32 bit times, or
    // 277760 ns at 8680 ns a bit.
    Cancel(mTimeoutEvent);
    if (mRxFifo.empty() || BitNsLocked() == 0)
        return;
    mTimeoutEvent =
        mScheduler.schedule(Platform::Host::Now() + kTimeoutBits * BitNsLocked(), [this] { OnTimeout(); });
}

void UartModel::OnTimeout()
{
    std::unique_lock<std::mutex> lock(mMutex);
    Effects effects;
    mTimeoutEvent = 0;
    if (!mRxFifo.empty())
        mRis |= kIntRxTimeout;
    Finish(lock, effects);
}

// Bytes join the end of the queue, and the first arrives a full frame later, not at once.
void UartModel::SendFromPeer(const uint8_t* inBytes, size_t inCount)
{
    std::unique_lock<std::mutex> lock(mMutex);
    Effects effects;
    mFromPeer.insert(mFromPeer.end(), inBytes, inBytes + inCount);
    KickPeerLocked();
    Finish(lock, effects);
}

// The peer's bytes wait while the line has no rate yet.
void UartModel::KickPeerLocked()
{
    if (mPeerEvent != 0 || mFromPeer.empty() || FrameNsLocked() == 0)
        return;
    mPeerEvent = mScheduler.schedule(Platform::Host::Now() + FrameNsLocked(), [this] { OnPeerByte(); });
}

void UartModel::OnPeerByte()
{
    std::unique_lock<std::mutex> lock(mMutex);
    Effects effects;
    // Must be 0 before KickPeerLocked, which otherwise takes the event for pending and stops the
    // chain.
    mPeerEvent = 0;
    if (!mFromPeer.empty()) {
        const uint8_t byte = mFromPeer.front();
        mFromPeer.pop_front();
        ReceiveLocked(byte);
    }
    KickPeerLocked();
    Finish(lock, effects);
}

// Ends each register access and event. The sinks are copied under the lock but called after
// unlocking, so that they may call back into the model without blocking on mMutex.
void UartModel::Finish(std::unique_lock<std::mutex>& ioLock, Effects& ioEffects)
{
    const bool level = (mRis & mImsc) != 0;
    const bool changed = level != mLevel;
    mLevel = level;
    ByteSink transmit = ioEffects.sent.empty() ? nullptr : mTransmitSink;
    LevelSink interrupt = changed ? mInterruptSink : nullptr;
    ioLock.unlock();
    if (transmit)
        for (uint8_t byte : ioEffects.sent)
            transmit(byte);
    if (interrupt)
        interrupt(level);
}

}  // namespace Board
}  // namespace UC
