// The UI heart beat: up to 10 listeners called once per UI cycle on the UI thread.
#pragma once

#include <cstdint>

namespace UC {

class UIHeartBeatListener
{
public:
    virtual ~UIHeartBeatListener() = default;
    virtual void OnUIHeartBeat() = 0;
};

class UIHeartBeatManager
{
public:
    static constexpr int kMaxListeners = 10;

    static UIHeartBeatManager* GetInstance();

    // Nothing when already registered; the first free slot otherwise.
    void AddListener(UIHeartBeatListener* inListener);
    void RemoveListener(UIHeartBeatListener* inListener);
    // A listener may remove itself during its call.
    void DispatchHeartBeat();

    bool IsRegistered(const UIHeartBeatListener* inListener) const;

private:
    UIHeartBeatListener* mListeners[kMaxListeners] = {};
    int32_t mCount = 0;
};

}  // namespace UC
