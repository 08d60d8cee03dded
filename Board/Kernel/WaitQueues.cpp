// Wait queues on the platform condition variable, poll registration and signals.
#include <pthread.h>

#include <map>
#include <memory>
#include <set>

#include "Board/Kernel/Kernel.h"
#include "Board/Kernel/KernelInternal.h"
#include "Platform/Clock.h"
#include "Platform/Host/HostHooks.h"
#include "Platform/Kernel/rz_kernel.h"

namespace UC {
namespace Board {
namespace Kernel {
namespace Detail {

namespace {

struct WaitQueue
{
    Platform::CondVar cv;
};

// All under the CPU.
struct WaitState
{
    std::map<const wait_queue_head_t*, std::unique_ptr<WaitQueue>> queues;
    std::map<pthread_t, WaitQueue*> sleepers;
    std::set<pthread_t> signalled;
};

WaitState& Waits()
{
    static WaitState sWaits;
    return sWaits;
}

WaitQueue& Fresh(wait_queue_head_t* ioHead)
{
    std::unique_ptr<WaitQueue>& slot = Waits().queues[ioHead];
    slot.reset(new WaitQueue);
    ioHead->impl = slot.get();
    return *slot;
}

// Found by the head's address, so a head declared statically (or one whose queue was dropped)
// never follows a stale pointer.
WaitQueue& QueueOf(wait_queue_head_t* ioHead)
{
    auto it = Waits().queues.find(ioHead);
    return it != Waits().queues.end() ? *it->second : Fresh(ioHead);
}

}  // namespace

bool SignalPendingHere()
{
    return Waits().signalled.count(pthread_self()) != 0;
}

void TakeSignalHere()
{
    Waits().signalled.erase(pthread_self());
}

void ForgetModuleWaitQueues(const void* inObjectBase)
{
    auto& queues = Waits().queues;
    for (auto it = queues.begin(); it != queues.end();)
        it = InObject(it->first, inObjectBase) ? queues.erase(it) : std::next(it);
}

void ResetWaitQueues()
{
    CpuSection cpu;
    Waits().signalled.clear();
    Waits().queues.clear();
}

}  // namespace Detail

void SignalThread(pthread_t inThread)
{
    Detail::CpuSection cpu;
    Detail::WaitState& waits = Detail::Waits();
    // A thread outside the kernel takes the signal in user space: there is no sleep to end.
    auto sleeper = waits.sleepers.find(inThread);
    if (sleeper == waits.sleepers.end())
        return;
    waits.signalled.insert(inThread);
    sleeper->second->cv.NotifyAll();
}

}  // namespace Kernel
}  // namespace Board
}  // namespace UC

namespace Detail = UC::Board::Kernel::Detail;

extern "C" {

void init_waitqueue_head(wait_queue_head_t* wq)
{
    Detail::CpuSection cpu;
    Detail::Fresh(wq);
}

void wake_up_interruptible(wait_queue_head_t* wq)
{
    Detail::CpuSection cpu;
    Detail::QueueOf(wq).cv.NotifyAll();
    // Readiness for poll and select follows the wake-ups.
    UC::Platform::Host::NotifyDeviceReadiness();
}

void wake_up(wait_queue_head_t* wq)
{
    wake_up_interruptible(wq);
}

int rz_wait_queue_sleep(wait_queue_head_t* wq)
{
    Detail::CpuSection cpu;
    std::unique_lock<std::mutex>* lock = Detail::SleepLock();
    if (Detail::InInterrupt() || !lock) {
        printk(KERN_ERR "BUG: sleeping in interrupt context\n");
        return 1;
    }
    if (Detail::SignalPendingHere())
        return 1;
    Detail::WaitState& waits = Detail::Waits();
    Detail::WaitQueue& queue = Detail::QueueOf(wq);
    waits.sleepers[pthread_self()] = &queue;
    queue.cv.Wait(*lock);
    waits.sleepers.erase(pthread_self());
    return Detail::SignalPendingHere() ? 1 : 0;
}

int rz_signal_pending(void)
{
    Detail::CpuSection cpu;
    return Detail::SignalPendingHere() ? 1 : 0;
}

void poll_wait(struct file* filp, wait_queue_head_t* wq, poll_table* pt)
{
    (void)filp;
    (void)pt;
    Detail::CpuSection cpu;
    Detail::QueueOf(wq);
}

}  // extern "C"
