// The heartbeat thread: up to 10 listeners called every 100 ms, each beat 100 ms after the previous
// dispatch ended.
#pragma once

#include <pthread.h>

#include "LowLevel/HeartBeatListener.h"

namespace UC {

class HeartBeatThread
{
public:
    static constexpr int kMaxListeners = 10;
    static constexpr unsigned kPeriodMs = 100;

    // Empties the table; called before anything registers.
    static void Init();
    static void Start();
    static void AddListener(HeartBeatListener* inListener);
    static void RemoveListener(HeartBeatListener* inListener);

    // One beat: every listener in table order, without the table lock.
    static void DispatchBeat();
    static bool IsListener(const HeartBeatListener* inListener);

    // Ends the thread after its current beat (the program itself never stops it).
    static void RequestStop();
    static void Join();

private:
    static void* ThreadBody(void* inArgument);
};

}  // namespace UC
