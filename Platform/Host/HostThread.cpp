// Program threads on the host: real pthreads, registered with the virtual clock before they
// start so that quiescence never misses a thread that has not run yet.
#include <cstdio>

#include "Platform/Clock.h"
#include "Platform/Host/VirtualClock.h"
#include "Platform/Thread.h"

namespace UC {
namespace Platform {
namespace Host {
// VirtualClock.cpp
void AdoptRegistration();
void ReserveRegistration();
void ReleaseRegistration();
void BeginOutsideWait();
void EndOutsideWait();
}  // namespace Host

namespace {

struct Start
{
    void* (*entry)(void*);
    void* argument;
};

void* Trampoline(void* inStart)
{
    Start start = *static_cast<Start*>(inStart);
    delete static_cast<Start*>(inStart);
    Host::AdoptRegistration();
    void* result = start.entry(start.argument);
    Host::UnregisterCurrentThread();
    return result;
}

}  // namespace

int StartThread(pthread_t* outThread, void* (*inEntry)(void*), void* inArgument, const ThreadAttributes& inAttributes)
{
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    if (inAttributes.detached)
        pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    if (inAttributes.realTime) {
        // The simulated board never runs program threads in real time: the clock decides.
        std::printf("%s: real-time scheduling not available here, default policy used\n", inAttributes.name);
    }
    Host::ReserveRegistration();
    pthread_t thread;
    const int result = pthread_create(&thread, &attr, Trampoline, new Start{inEntry, inArgument});
    pthread_attr_destroy(&attr);
    if (result != 0) {
        Host::ReleaseRegistration();
        return result;
    }
    if (outThread)
        *outThread = thread;
    return 0;
}

int JoinThread(pthread_t inThread, void** outResult)
{
    Host::BeginOutsideWait();
    const int result = pthread_join(inThread, outResult);
    Host::EndOutsideWait();
    return result;
}

}  // namespace Platform
}  // namespace UC
