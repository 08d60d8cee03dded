// The UI heart beat and its table of listeners.
#include "LowLevel/UIHeartBeatManager.h"

#include <cstddef>

#include "LowLevel/ReportAssert.h"

namespace UC {

// Calls a small fixed table of listeners on each beat. Adding fills the first free slot and
// removing clears a slot in place without shifting the others, so a dispatch under way keeps its
// position. The count must match the filled slots, as dispatch uses it to stop early. No lock is
// taken.
UIHeartBeatManager* UIHeartBeatManager::GetInstance()
{
    static UIHeartBeatManager* sInstance = new UIHeartBeatManager();
    return sInstance;
}

void UIHeartBeatManager::AddListener(UIHeartBeatListener* inListener)
{
    if (!UC_ASSERT(inListener != NULL))
        return;
    // A second entry would be called twice per beat, and one removal would leave it behind.
    for (UIHeartBeatListener* listener : mListeners)
        if (listener == inListener)
            return;
    for (UIHeartBeatListener*& slot : mListeners)
        if (!slot) {
            slot = inListener;
            ++mCount;
            return;
        }
    // The table is full: the listener is not registered.
    UC_ASSERT(0);
}

void UIHeartBeatManager::RemoveListener(UIHeartBeatListener* inListener)
{
    if (!UC_ASSERT(inListener != NULL))
        return;
    for (UIHeartBeatListener*& slot : mListeners)
        if (slot == inListener) {
            slot = nullptr;
            --mCount;
            return;
        }
}

void UIHeartBeatManager::DispatchHeartBeat()
{
    if (mCount < 1)
        return;
    // A listener may remove itself while it is called: the count is taken once.
    const int count = mCount;
    int called = 0;
    // With listeners in slots 0 and 1, the first removing itself drops mCount to 1, yet the saved
    // 2 still lets slot 1 be called.
    for (int i = 0; i < kMaxListeners && called < count; ++i) {
        UIHeartBeatListener* listener = mListeners[i];
        if (listener) {
            ++called;
            listener->OnUIHeartBeat();
        }
    }
}

bool UIHeartBeatManager::IsRegistered(const UIHeartBeatListener* inListener) const
{
    for (const UIHeartBeatListener* listener : mListeners)
        if (listener && listener == inListener)
            return true;
    return false;
}

void UIHeartBeatManager::Reset()
{
    for (UIHeartBeatListener*& slot : mListeners)
        slot = nullptr;
    mCount = 0;
}

}  // namespace UC
