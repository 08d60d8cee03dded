// Thread-ownership checks of the IO_ and UI_ operations.
#include "LowLevel/ThreadOwnership.h"

namespace UC {

// Compares the calling thread with a recorded owner; while the switch is off, every caller passes.
std::atomic<pthread_t> mIOThreadId{};
std::atomic<pthread_t> mUIThreadId{};
std::atomic<bool> gThreadAssertionsEnabled{false};

void SetThreadAssertionsEnabled(bool inEnabled)
{
    gThreadAssertionsEnabled.store(inEnabled, std::memory_order_release);
}

bool IsOwnerThread(const std::atomic<pthread_t>& inOwner)
{
    // Pairs with the release store of the switch: a thread that sees it on also sees ids stored
    // before it.
    if (!gThreadAssertionsEnabled.load(std::memory_order_acquire))
        return true;
    return pthread_equal(pthread_self(), inOwner.load(std::memory_order_acquire)) != 0;
}

}  // namespace UC
