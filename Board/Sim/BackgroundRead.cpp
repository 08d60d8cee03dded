// A device read in a program thread of its own.
#include "Board/Sim/BackgroundRead.h"

#include <cerrno>

#include "Board/Kernel/Kernel.h"
#include "Platform/Device.h"
#include "Platform/Host/VirtualClock.h"
#include "Platform/Thread.h"

namespace UC {
namespace Board {

// Runs one blocking device read in a thread of its own, so that the caller can go on meanwhile.
// The thread fills in result, error, time and bytes, calls the listener, and sets mReturned last,
// so whoever sees it set sees the rest. The destructor interrupts a read still waiting and joins
// the thread, which uses this object to its end. If no thread starts, the read counts as returned
// with EAGAIN.
CBackgroundRead::CBackgroundRead(int inFd, size_t inLength, ReturnListener inOnReturn)
    : mFd(inFd), mBytes(inLength), mOnReturn(std::move(inOnReturn))
{
    Platform::ThreadAttributes attributes;
    attributes.name = "background read";
    mStarted = Platform::StartThread(&mThread, Entry, this, attributes) == 0;
    if (!mStarted) {
        mError = EAGAIN;
        mReturned = true;
    }
}

CBackgroundRead::~CBackgroundRead()
{
    if (!Returned())
        Interrupt();
    Join();
}

void* CBackgroundRead::Entry(void* inSelf)
{
    CBackgroundRead& self = *static_cast<CBackgroundRead*>(inSelf);
    self.mResult = Platform::DevRead(self.mFd, self.mBytes.data(), self.mBytes.size());
    // errno is taken at once, before another call can change it.
    self.mError = self.mResult < 0 ? errno : 0;
    self.mReturnedAt = Platform::MonotonicNs();
    if (self.mResult >= 0)
        self.mBytes.resize(static_cast<size_t>(self.mResult));
    if (self.mOnReturn)
        self.mOnReturn(self);
    self.mReturned.store(true, std::memory_order_release);
    return nullptr;
}

bool CBackgroundRead::Returned() const
{
    Platform::Host::WaitQuiescent();
    return mReturned.load(std::memory_order_acquire);
}

ssize_t CBackgroundRead::Join()
{
    if (mStarted && !mJoined) {
        Platform::JoinThread(mThread, nullptr);
        mJoined = true;
    }
    return mResult;
}

void CBackgroundRead::Interrupt()
{
    // After the join mThread no longer names a thread and must not be signalled.
    if (mStarted && !mJoined)
        Kernel::SignalThread(mThread);
}

}  // namespace Board
}  // namespace UC
