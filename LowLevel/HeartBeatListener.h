// Receivers of the heartbeat thread's beat (every 100 ms) and of the UI heart beat (every UI cycle).
#pragma once

#include <atomic>
#include <cstdint>

namespace UC {

// The settling delay of a listener that leaves after a few beats: counts the beat down and answers
// true once a beat finds the count already at 0.
inline bool SettlingBeatsDone(std::atomic<uint16_t>& ioCountdown)
{
    if (ioCountdown.load(std::memory_order_relaxed) == 0)
        return true;
    ioCountdown.fetch_sub(1, std::memory_order_relaxed);
    return false;
}

class HeartBeatListener
{
public:
    virtual ~HeartBeatListener() = default;
    // On the heartbeat thread.
    virtual void OnHeartBeat() = 0;
};

class UIHeartBeatListener
{
public:
    virtual ~UIHeartBeatListener() = default;
    // On the UI thread.
    virtual void OnUIHeartBeat() = 0;
};

}  // namespace UC
