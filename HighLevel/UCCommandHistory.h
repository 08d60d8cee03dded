// Per-thread command histories: for now the client slots and the beat count that the heartbeat
// thread advances; the recording rings come with the diagnostics.
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdint>

#include "LowLevel/HeartBeatListener.h"

namespace UC {

constexpr int MAX_CLIENT_THREAD_NUMBER = 7;

class UCCommandHistory : public HeartBeatListener
{
public:
    UCCommandHistory() = default;
    // Leaves its slot and the heartbeat table (the program never destroys one).
    ~UCCommandHistory() override;

    void OnHeartBeat() override { mBeatCount.fetch_add(1, std::memory_order_relaxed); }
    uint32_t GetBeatCount() const { return mBeatCount.load(std::memory_order_relaxed); }

    static void InitGlobals();
    static void RegisterClientThread(UCCommandHistory* inHistory, int inSelfIndex);
    static UCCommandHistory* GetForCurrentThread();

private:
    std::atomic<uint32_t> mBeatCount{0};
};

}  // namespace UC
