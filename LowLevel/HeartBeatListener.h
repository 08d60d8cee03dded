// Receivers of the heartbeat thread's beat (every 100 ms) and of the UI heart beat (every UI cycle).
#pragma once

namespace UC {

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
