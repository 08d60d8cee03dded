// User copies, memory, register access onto the SoC bus, and delays.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Board/Kernel/Kernel.h"
#include "Platform/Host/HostHooks.h"
#include "Platform/Kernel/rz_kernel.h"

namespace {

std::atomic<UC::Board::Kernel::BarrierListener> sBarrierListener{nullptr};

}  // namespace

void UC::Board::Kernel::SetBarrierListener(BarrierListener inListener)
{
    sBarrierListener.store(inListener, std::memory_order_release);
}

extern "C" {

// An opaque call: the compiler keeps every memory access on its side of it.
void rz_barrier(void)
{
    __asm__ __volatile__("" ::: "memory");
    const UC::Board::Kernel::BarrierListener listener = sBarrierListener.load(std::memory_order_acquire);
    if (listener)
        listener();
}

// User memory is this process's memory; a null address stands for one that cannot be reached.
unsigned long copy_to_user(void* to, const void* from, unsigned long n)
{
    if (!to || !from)
        return n;
    std::memcpy(to, from, n);
    return 0;
}

unsigned long copy_from_user(void* to, const void* from, unsigned long n)
{
    if (!to || !from)
        return n;
    std::memcpy(to, from, n);
    return 0;
}

void* kmalloc(size_t size, int flags)
{
    (void)flags;
    return std::malloc(size);
}

void kfree(const void* ptr)
{
    std::free(const_cast<void*>(ptr));
}

// A mapping is the physical address itself; only readl and writel use it.
void* ioremap(unsigned long phys, unsigned long size)
{
    (void)size;
    return reinterpret_cast<void*>(static_cast<uintptr_t>(phys));
}

void iounmap(void* addr)
{
    (void)addr;
}

uint32_t readl(const volatile void* addr)
{
    UC::Platform::Host::RegisterBus* bus = UC::Platform::Host::GetRegisterBus();
    return bus ? bus->Read32(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(addr))) : 0;
}

void writel(uint32_t value, volatile void* addr)
{
    UC::Platform::Host::RegisterBus* bus = UC::Platform::Host::GetRegisterBus();
    if (bus)
        bus->Write32(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(addr)), value);
}

// Busy waits take no virtual time: the simulated CPU is infinitely fast.
void udelay(unsigned long usecs)
{
    (void)usecs;
}

void mdelay(unsigned long msecs)
{
    (void)msecs;
}

}  // extern "C"
