// The mailbox from the IO thread to the UI thread: 64 event slots read on a fixed clock of
// absolute deadlines (60 ms), at most 16 events a tick; nothing wakes the reader early.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "LowLevel/IOToUIEvent.h"
#include "Platform/Clock.h"
#include "SharedSources/AbsoluteTime.h"

namespace UC {

class IOEventMailbox
{
public:
    static constexpr uint32_t kSlots = 64;
    static constexpr int kMaxEventsPerTick = 16;

    IOEventMailbox();

    void Init();
    void SetPeriod(uint32_t inMicroseconds);
    // Copies the whole record; -1 when fewer than 2 slots are free. Producers on several threads
    // are serialised among themselves; the reader takes no lock.
    int Post(const IOToUIEvent& inEvent, uint32_t inLength = sizeof(IOToUIEvent));
    // Waits for the next tick, then reads: the number of events copied (0 to 16), -1 when the wait failed.
    int WaitAndRead(IOToUIEvent* outEvents);

    // The two halves of WaitAndRead, so that a UI cycle can be stepped without a thread.
    int WaitForTick();
    int Read(IOToUIEvent* outEvents);

    uint32_t GetPeriod() const { return mPeriodUs; }
    AbsoluteTime GetNextDeadline() const { return mNextDeadline; }

private:
    IOToUIEvent mSlots[kSlots];
    std::atomic<uint32_t> mWriteIndex{0};
    std::atomic<uint32_t> mReadIndex{0};
    bool mFirstWait = true;
    uint32_t mPeriodUs = 0;
    AbsoluteTime mNextDeadline{0, 0};
    std::mutex mMutex;
    Platform::CondVar mCondition;
    std::mutex mProducerMutex;
};

}  // namespace UC
