// The one thread of a manager: started with its scheduling request, joined once.
#pragma once

#include <pthread.h>

#include "Platform/Thread.h"

namespace UC {

class ManagerThread
{
public:
    // 0, or the thread error after printing inFailureText on the console.
    int Start(void* (*inEntry)(void*), void* inArgument, const Platform::ThreadAttributes& inAttributes,
              const char* inFailureText);
    // Waits for the thread when it was started; nothing otherwise.
    void Join();
    pthread_t Id() const { return mThread; }

private:
    pthread_t mThread{};
    bool mStarted = false;
};

}  // namespace UC
