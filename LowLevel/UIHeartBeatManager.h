// The UI heart beat: up to 10 listeners called once per UI cycle on the UI thread.
#pragma once

#include "LowLevel/HeartBeatListener.h"

namespace UC {

class UIHeartBeatManager : public HeartBeatListener
{
public:
    static constexpr int kMaxListeners = 10;

    static UIHeartBeatManager* GetInstance();

    void AddListener(UIHeartBeatListener* inListener);
    void RemoveListener(UIHeartBeatListener* inListener);
    void DispatchHeartBeat();
    // Never registered with the heartbeat thread.
    void OnHeartBeat() override {}

    // Empties the table (between tests; the program never does).
    void Reset();
    bool IsRegistered(const UIHeartBeatListener* inListener) const;

private:
    UIHeartBeatManager() = default;

    UIHeartBeatListener* mListeners[kMaxListeners] = {};
    int mCount = 0;
};

}  // namespace UC
