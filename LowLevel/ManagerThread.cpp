// The one thread of a manager.
#include "LowLevel/ManagerThread.h"

#include <cstdio>

namespace UC {

// Starts one thread and waits for its end. mStarted, set only after a successful start, makes Join
// skip a thread that never ran and turns a second Join into nothing.
int ManagerThread::Start(void* (*inEntry)(void*), void* inArgument, const Platform::ThreadAttributes& inAttributes,
                         const char* inFailureText)
{
    const int result = Platform::StartThread(&mThread, inEntry, inArgument, inAttributes);
    if (result != 0) {
        std::printf("%s", inFailureText);
        return result;
    }
    mStarted = true;
    return 0;
}

void ManagerThread::Join()
{
    if (mStarted)
        Platform::JoinThread(mThread, nullptr);
    mStarted = false;
}

}  // namespace UC
