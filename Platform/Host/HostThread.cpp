// Program threads on the host: real pthreads, registered with the virtual clock before they
// start so that quiescence never misses a thread that has not run yet.
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>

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

// The end of a joinable thread, told to its joiner on the clock's own condition: the joiner is
// running again before the ending thread leaves the clock, so no time passes in between.
struct JoinState
{
    std::mutex mutex;
    CondVar ended;
    bool done = false;
};

struct Start
{
    void* (*entry)(void*);
    void* argument;
    std::shared_ptr<JoinState> join;
};

std::mutex sJoinMutex;
std::map<pthread_t, std::shared_ptr<JoinState>> sJoinStates;

void* Trampoline(void* inStart)
{
    Start start = *static_cast<Start*>(inStart);
    delete static_cast<Start*>(inStart);
    Host::AdoptRegistration();
    void* result = start.entry(start.argument);
    if (start.join) {
        std::lock_guard<std::mutex> lock(start.join->mutex);
        start.join->done = true;
        start.join->ended.NotifyAll();
    }
    Host::UnregisterCurrentThread();
    return result;
}

std::shared_ptr<JoinState> TakeJoinState(pthread_t inThread)
{
    std::lock_guard<std::mutex> lock(sJoinMutex);
    auto it = sJoinStates.find(inThread);
    if (it == sJoinStates.end())
        return nullptr;
    std::shared_ptr<JoinState> state = it->second;
    sJoinStates.erase(it);
    return state;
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
    std::shared_ptr<JoinState> join = inAttributes.detached ? nullptr : std::make_shared<JoinState>();
    // The state is listed before the thread runs: it may end before pthread_create returns.
    std::unique_lock<std::mutex> joinLock(sJoinMutex);
    const int result = pthread_create(&thread, &attr, Trampoline, new Start{inEntry, inArgument, join});
    if (result == 0 && join)
        sJoinStates[thread] = join;
    joinLock.unlock();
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
    if (std::shared_ptr<JoinState> join = TakeJoinState(inThread)) {
        std::unique_lock<std::mutex> lock(join->mutex);
        while (!join->done)
            join->ended.Wait(lock);
        lock.unlock();
        // The thread has only its return left: the join is short and no time passes during it.
        return pthread_join(inThread, outResult);
    }
    Host::BeginOutsideWait();
    const int result = pthread_join(inThread, outResult);
    Host::EndOutsideWait();
    return result;
}

}  // namespace Platform
}  // namespace UC
