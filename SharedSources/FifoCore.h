// The bounded queue of 64 messages behind CFifo and PThreadFifo: any number of writers, one reader
// that can wait with a time-out on the condition variable or on the hardware timer device.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "Platform/Clock.h"
#include "SharedSources/FifoMessage.h"

namespace UC {

class FifoCore
{
public:
    static constexpr int kSlots = 64;
    // The longest step the reader programs into the timer device.
    static constexpr uint32_t kMaxTimerStepUs = 300000;

    FifoCore(const FifoCore&) = delete;
    FifoCore& operator=(const FifoCore&) = delete;

    // inDeviceFd -1: readers wait on the condition; else on the timer device of that descriptor.
    // Null mutex or condition: the queue's own.
    void Initialize(int inDeviceFd = -1, std::mutex* inMutex = nullptr, Platform::CondVar* inCondition = nullptr);
    // 0, or -1 when 64 messages are queued (the message is dropped).
    int Write(const FifoMessage& inMessage, int inCallerId = 0);
    // The oldest message without waiting; -1 when empty.
    int Read(FifoMessage* outMessage);
    // Waits for a message: 0 with it, -1 when the time-out ran out; a time-out of 0 waits without limit.
    int TimedRead(FifoMessage* outMessage, uint32_t inTimeoutUs);
    bool IsEmpty();

    bool IsInitialized() const { return mInitialized.load(std::memory_order_acquire); }

protected:
    enum class Misuse
    {
        kThrow,   // CSynthException, with time trace of writes
        kAssert,  // assertion report, the operation refused
    };

    explicit FifoCore(Misuse inMisuse);

private:
    bool CheckInitialized(const char* inThrowText);
    void TakeLocked(FifoMessage* outMessage);
    int TimedReadOnCondition(std::unique_lock<std::mutex>& ioLock, FifoMessage* outMessage, uint32_t inTimeoutUs);
    int TimedReadOnTimer(FifoMessage* outMessage, uint32_t inTimeoutUs);

    const Misuse mMisuse;
    std::atomic<bool> mInitialized{false};
    FifoMessage mSlots[kSlots];
    int32_t mWriteIndex = 0;
    int32_t mReadIndex = 0;
    std::atomic<int32_t> mCount{0};
    bool mUseCondition = true;
    int32_t mDeviceFd = -1;
    std::mutex mOwnMutex;
    std::mutex* mMutex = nullptr;
    Platform::CondVar mOwnCondition;
    Platform::CondVar* mCondition = nullptr;
};

}  // namespace UC
