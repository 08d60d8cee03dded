// Threads of the programs: created with their scheduling request, known to the clock.
#pragma once

#include <pthread.h>

namespace UC {
namespace Platform {

struct ThreadAttributes
{
    bool realTime = false;  // FIFO scheduling at priority
    int priority = 0;
    bool detached = false;
    const char* name = "";
};

// 0, or the pthread error. A refused real-time request falls back to the default policy with a
// one-line notice on the console.
int StartThread(pthread_t* outThread, void* (*inEntry)(void*), void* inArgument, const ThreadAttributes& inAttributes);
// pthread_join, counted as a wait by the clock.
int JoinThread(pthread_t inThread, void** outResult);

}  // namespace Platform
}  // namespace UC
