// The UI heart beat: up to 10 listeners called once per UI cycle on the UI thread.
#include "LowLevel/UIHeartBeatManager.h"

#include <cstddef>

#include "HighLevel/CMicroCtlApp.h"

namespace UC {

UIHeartBeatManager* UIHeartBeatManager::GetInstance()
{
    static UIHeartBeatManager* sInstance = new UIHeartBeatManager();
    return sInstance;
}

bool UIHeartBeatManager::IsRegistered(const UIHeartBeatListener* inListener) const
{
    for (UIHeartBeatListener* listener : mListeners) {
        if (listener == inListener) {
            return true;
        }
    }
    return false;
}

void UIHeartBeatManager::AddListener(UIHeartBeatListener* inListener)
{
    if (!UC_ASSERT(inListener != NULL) || IsRegistered(inListener)) {
        return;
    }
    for (UIHeartBeatListener*& slot : mListeners) {
        if (slot == nullptr) {
            slot = inListener;
            ++mCount;
            return;
        }
    }
    UC_ASSERT_TEXT(false, "0");
}

void UIHeartBeatManager::RemoveListener(UIHeartBeatListener* inListener)
{
    if (!UC_ASSERT(inListener != NULL)) {
        return;
    }
    for (UIHeartBeatListener*& slot : mListeners) {
        if (slot == inListener) {
            slot = nullptr;
            --mCount;
            return;
        }
    }
}

void UIHeartBeatManager::DispatchHeartBeat()
{
    int32_t called = 0;
    const int32_t count = mCount;
    for (int i = 0; i < kMaxListeners && called < count; ++i) {
        if (mListeners[i] != nullptr) {
            ++called;
            mListeners[i]->OnUIHeartBeat();
        }
    }
}

}  // namespace UC
