// The bounded message queue of the on-demand threads.
#include "SharedSources/FifoCore.h"

#include <errno.h>

#include <cstring>

#include "LowLevel/CSynthException.h"
#include "LowLevel/ReportAssert.h"
#include "LowLevel/TimeTrace.h"
#include "Platform/Device.h"
#include "SharedSources/AbsoluteTime.h"
#include "SharedSources/ByteOrder.h"

namespace UC {

namespace {

// Passes messages from writing threads to one reader through a ring of slots guarded by a mutex.
// Initialize chooses how the reader sleeps, on a condition variable or in a read of the timer
// device, and Write wakes it by the matching means. Write, Read, IsEmpty and TimedRead first go
// through CheckInitialized, so Initialize must run before them. The two indices are equal both
// when the ring is empty and when it is full, so mCount alone tells these states apart.
constexpr unsigned long kTimerIoctlStart = 0xF001;
constexpr unsigned long kTimerIoctlSetDelayUs = 0x4004F005;
constexpr unsigned long kTimerIoctlForceEvent = 0xF00A;
constexpr size_t kTimerRecordSize = 20;
constexpr int kTimerRecordWakeupType = 12;
constexpr uint8_t kTimerWakeupExpired = 0;

}  // namespace

FifoCore::FifoCore(Misuse inMisuse) : mMisuse(inMisuse)
{
    std::memset(mSlots, 0, sizeof(mSlots));
}

// A second call changes nothing, because threads may already be using the mutex and condition
// chosen by the first. Caller-supplied objects are kept by pointer and must outlive the queue. Any
// negative descriptor selects the condition variable.
void FifoCore::Initialize(int inDeviceFd, std::mutex* inMutex, Platform::CondVar* inCondition)
{
    if (IsInitialized()) {
        if (mMisuse == Misuse::kThrow)
            UC_THROW("CFifo::Initialize ALREADY INITIALIZED");
        UC_ASSERT(!mInitialized);
        return;
    }
    mMutex = inMutex ? inMutex : &mOwnMutex;
    mCondition = inCondition ? inCondition : &mOwnCondition;
    mDeviceFd = inDeviceFd;
    mUseCondition = inDeviceFd < 0;
    mWriteIndex = 0;
    mReadIndex = 0;
    mCount = 0;
    // Stored last with release order: a thread that sees true through IsInitialized also sees the
    // pointers, the descriptor and the cleared indices.
    mInitialized.store(true, std::memory_order_release);
}

// In kThrow mode misuse leaves by exception; in kAssert mode the false result makes the callers
// return -1, or true from IsEmpty.
bool FifoCore::CheckInitialized(const char* inThrowText)
{
    if (IsInitialized())
        return true;
    if (mMisuse == Misuse::kThrow)
        UC_THROW(inThrowText);
    UC_ASSERT(mInitialized);
    return false;
}

int FifoCore::Write(const FifoMessage& inMessage, int inCallerId)
{
    if (!CheckInitialized("CFifo::Write NOT INITIALIZED"))
        return -1;
    {
        std::lock_guard<std::mutex> lock(*mMutex);
        // Traced before the test for a full queue, so a dropped message leaves a record too. Only
        // the low byte of the caller id is kept.
        if (mMisuse == Misuse::kThrow)
            TimeTrace::AddRecordIfEnabled(kTimeTraceCaller, static_cast<uint8_t>(inCallerId), GetLE32(inMessage.data));
        if (mCount.load(std::memory_order_relaxed) >= kSlots)
            return -1;
        mSlots[mWriteIndex] = inMessage;
        mWriteIndex = (mWriteIndex + 1) % kSlots;
        // Raised only after the slot is filled, so a non-zero count stands for a complete message.
        // The index above wraps from 63 to 0.
        mCount.fetch_add(1, std::memory_order_release);
    }
    // The wake-up comes after the lock is released, so the woken reader need not block on the
    // mutex at once. A reader inside DevRead does not wait on the condition and needs the forced
    // event instead.
    if (mUseCondition)
        mCondition->NotifyOne();
    else
        Platform::DevIoctl(mDeviceFd, kTimerIoctlForceEvent, 0);
    return 0;
}

// The caller must hold the mutex and know that the count is not zero; otherwise an old slot is
// copied and the count goes negative.
void FifoCore::TakeLocked(FifoMessage* outMessage)
{
    *outMessage = mSlots[mReadIndex];
    mReadIndex = (mReadIndex + 1) % kSlots;
    mCount.fetch_sub(1, std::memory_order_release);
}

int FifoCore::Read(FifoMessage* outMessage)
{
    if (!CheckInitialized("CFifo::Read NOT INITIALIZED"))
        return -1;
    // Only the one reader lowers the count: looking without the lock is safe.
    if (mCount.load(std::memory_order_acquire) == 0)
        return -1;
    // The count is not tested again here, which is why a second reader is not allowed: both could
    // see a count of 1 and both take.
    std::lock_guard<std::mutex> lock(*mMutex);
    TakeLocked(outMessage);
    return 0;
}

bool FifoCore::IsEmpty()
{
    if (!CheckInitialized("CFifo::Read NOT INITIALIZED"))
        return true;
    return mCount.load(std::memory_order_acquire) == 0;
}

int FifoCore::TimedRead(FifoMessage* outMessage, uint32_t inTimeoutUs)
{
    if (mMisuse == Misuse::kThrow)
        UC_ASSERT(mInitialized);
    if (!CheckInitialized("CFifo::Read NOT INITIALIZED"))
        return -1;
    if (!mUseCondition)
        return TimedReadOnTimer(outMessage, inTimeoutUs);
    std::unique_lock<std::mutex> lock(*mMutex);
    const int result = TimedReadOnCondition(lock, outMessage, inTimeoutUs);
    lock.unlock();
    // Yields with the mutex already free, whether a message came or the time ran out.
    Platform::YieldThread();
    return result;
}

int FifoCore::TimedReadOnCondition(std::unique_lock<std::mutex>& ioLock, FifoMessage* outMessage, uint32_t inTimeoutUs)
{
    if (inTimeoutUs == 0) {
        // A condition variable can wake without a notification, so the count is tested again after
        // every wake.
        while (mCount.load(std::memory_order_relaxed) == 0)
            mCondition->Wait(ioLock);
        TakeLocked(outMessage);
        return 0;
    }
    for (;;) {
        // Testing before waiting finds a message whose notification came while nobody was waiting.
        if (mCount.load(std::memory_order_relaxed) != 0) {
            TakeLocked(outMessage);
            return 0;
        }
        const AbsoluteTime deadline = AddMicroseconds(AbsoluteTimeNow(), inTimeoutUs);
        const int result = WaitUntilAbsolute(*mCondition, ioLock, deadline);
        if (result == EINVAL) {
            ioLock.unlock();
            UC_THROW("CFifo::Read EINVAL");
        }
        if (result == ETIMEDOUT)
            return -1;
    }
}

// Splits the wait into timer steps: a time-out of 700000 runs as 300000, 300000 and 100000, then
// gives -1. With a time-out of 0 the full step repeats until a message comes or a device read
// falls short.
int FifoCore::TimedReadOnTimer(FifoMessage* outMessage, uint32_t inTimeoutUs)
{
    uint32_t remaining = inTimeoutUs;
    for (;;) {
        if (!IsEmpty())
            return Read(outMessage);
        const uint32_t step = (inTimeoutUs == 0 || remaining > kMaxTimerStepUs) ? kMaxTimerStepUs : remaining;
        Platform::DevIoctl(mDeviceFd, kTimerIoctlSetDelayUs, step);
        Platform::DevIoctl(mDeviceFd, kTimerIoctlStart, 0);
        uint8_t record[kTimerRecordSize];
        const ssize_t got = Platform::DevRead(mDeviceFd, record, sizeof(record));
        // The queue is looked at before the read result, so a message that arrived during the step
        // is returned even if the timer expired or the read failed.
        if (!IsEmpty())
            return Read(outMessage);
        // After a short or failed read the record is not completely filled, so its wake-up byte
        // must not be used.
        if (got != static_cast<ssize_t>(kTimerRecordSize))
            return -1;
        // A forced event with nothing queued costs no time; an expiry uses up the step.
        if (inTimeoutUs != 0 && record[kTimerRecordWakeupType] == kTimerWakeupExpired) {
            // The step is never larger than what remains, so the unsigned value reaches exactly 0
            // and cannot wrap.
            remaining -= step;
            if (remaining == 0)
                return -1;
        }
    }
}

}  // namespace UC
