// User copies, memory, register access onto the SoC bus, and delays.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Platform/Host/HostHooks.h"
#include "Platform/Kernel/rz_kernel.h"

extern "C" {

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
