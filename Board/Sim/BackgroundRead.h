// A device read in a program thread of its own, for reads that block until an interrupt.
#pragma once

#include <pthread.h>
#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "Platform/Clock.h"

namespace UC {
namespace Board {

class CBackgroundRead
{
public:
    // Called in the reading thread once the read has returned.
    using ReturnListener = std::function<void(const CBackgroundRead& inRead)>;

    // Starts reading inLength bytes from inFd at once.
    CBackgroundRead(int inFd, size_t inLength, ReturnListener inOnReturn = nullptr);
    // A read still blocked is ended by a signal, then joined.
    ~CBackgroundRead();
    CBackgroundRead(const CBackgroundRead&) = delete;
    CBackgroundRead& operator=(const CBackgroundRead&) = delete;

    // Once the board has settled: whether the read has returned.
    bool Returned() const;
    // Waits for the read to return (it must be able to without time moving) and gives its result.
    ssize_t Join();
    // Ends a blocked read with a signal.
    void Interrupt();

    // After the return: the result, errno of a failure, the bytes read, the virtual time of the return.
    ssize_t Result() const { return mResult; }
    int Error() const { return mError; }
    const std::vector<uint8_t>& Bytes() const { return mBytes; }
    Platform::Nanoseconds ReturnedAt() const { return mReturnedAt; }

private:
    static void* Entry(void* inSelf);

    int mFd;
    std::vector<uint8_t> mBytes;
    ReturnListener mOnReturn;
    pthread_t mThread{};
    bool mStarted = false;
    bool mJoined = false;
    std::atomic<bool> mReturned{false};
    ssize_t mResult = -1;
    int mError = 0;
    Platform::Nanoseconds mReturnedAt = 0;
};

}  // namespace Board
}  // namespace UC
