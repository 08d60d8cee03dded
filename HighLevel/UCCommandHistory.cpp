// Per-thread command histories: client slots and beat counts.
#include "HighLevel/UCCommandHistory.h"

#include <mutex>

#include "LowLevel/HeartBeatThread.h"
#include "LowLevel/ReportAssert.h"

namespace UC {

namespace {

constexpr int kSpareSlot = MAX_CLIENT_THREAD_NUMBER;

struct ClientSlots
{
    std::mutex mutex;
    pthread_t threads[MAX_CLIENT_THREAD_NUMBER + 1] = {};
    UCCommandHistory* histories[MAX_CLIENT_THREAD_NUMBER + 1] = {};
};

ClientSlots& Slots()
{
    static ClientSlots sSlots;
    return sSlots;
}

}  // namespace

UCCommandHistory::~UCCommandHistory()
{
    HeartBeatThread::RemoveListener(this);
    ClientSlots& slots = Slots();
    std::lock_guard<std::mutex> lock(slots.mutex);
    for (UCCommandHistory*& history : slots.histories)
        if (history == this)
            history = nullptr;
}

void UCCommandHistory::InitGlobals()
{
    ClientSlots& slots = Slots();
    std::lock_guard<std::mutex> lock(slots.mutex);
    for (int i = 0; i <= MAX_CLIENT_THREAD_NUMBER; ++i) {
        slots.threads[i] = pthread_t();
        slots.histories[i] = nullptr;
    }
}

void UCCommandHistory::RegisterClientThread(UCCommandHistory* inHistory, int inSelfIndex)
{
    if (!UC_ASSERT(inSelfIndex <= MAX_CLIENT_THREAD_NUMBER) || inSelfIndex < 0 || !inHistory)
        return;
    ClientSlots& slots = Slots();
    std::lock_guard<std::mutex> lock(slots.mutex);
    HeartBeatThread::AddListener(inHistory);
    slots.threads[inSelfIndex] = pthread_self();
    slots.histories[inSelfIndex] = inHistory;
}

UCCommandHistory* UCCommandHistory::GetForCurrentThread()
{
    ClientSlots& slots = Slots();
    std::lock_guard<std::mutex> lock(slots.mutex);
    for (int i = 0; i < kSpareSlot; ++i)
        if (slots.histories[i] && pthread_equal(slots.threads[i], pthread_self()))
            return slots.histories[i];
    return slots.histories[kSpareSlot];
}

}  // namespace UC
